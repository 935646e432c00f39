#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/behaviours/game/character/SuitSlots.h"

namespace kestrel {

class Animator;
class GameObject;

// The player's giant robot beyond the finish line, built over several levels from the suit
// pieces the character unloads into it. The level builder places it with its frame and its
// eighteen suit slots (SuitSlots, shared with every figure that wears suits).
class CharacterRobotBehaviour final : public Behaviour, public SuitSlots {
public:
    float Health = 1.0f;
    bool IsDead = false;

    // Called once per suit piece that reaches the robot.
    void AddAssemblyProgress(float progress);
    // Shows the assembly groups the stored progress allows.
    void RestoreAssemblyProgress(bool withSfx);
    void PlayHitEffect();

    bool IsFullyAssembled() const { return _isFullyAssembled; }
    Animator* GetAnimator() const;

private:
    bool _isFullyAssembled = false;
};

}  // namespace kestrel
