#include "game/behaviours/game/level/BossRobotBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace kestrel {

void BossRobotBehaviour::PlayHitEffect() {}

void BossRobotBehaviour::PlayDyingEffect() {}

Animator* BossRobotBehaviour::GetAnimator() const {
    return gameObject()->GetComponent<Animator>();
}

}  // namespace kestrel
