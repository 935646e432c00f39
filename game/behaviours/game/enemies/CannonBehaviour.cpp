/*
 * Plays the cannon's shot effect when the animation event of the matching name arrives; other
 * events are ignored.
 */
#include "game/behaviours/game/enemies/CannonBehaviour.h"

#include "engine/render/ParticleSystem.h"

namespace kestrel {

void CannonBehaviour::PlayShotEffect() {
    if (ParticleSystem* effect = shotEffect.Get()) effect->Play();
}

void CannonBehaviour::OnAnimationEvent(const std::string& eventName) {
    if (eventName == kShotEvent) PlayShotEffect();
}

}  // namespace kestrel
