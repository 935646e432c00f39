#include "game/behaviours/game/level/CharacterRobotBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace kestrel {

void CharacterRobotBehaviour::AddAssemblyProgress(float) {}

void CharacterRobotBehaviour::RestoreAssemblyProgress(bool) {}

void CharacterRobotBehaviour::PlayHitEffect() {}

Animator* CharacterRobotBehaviour::GetAnimator() const {
    return gameObject()->GetComponent<Animator>();
}

}  // namespace kestrel
