#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/behaviours/game/character/SuitSlots.h"

namespace kestrel {

class Animator;
class GameObject;
class Rigidbody;

// The boss robot in the final arena. The level builder places it with its hip body (which
// carries BossRobotHipBehaviour and flies when the boss is knocked out) and its eighteen suit
// slots (SuitSlots).
class BossRobotBehaviour final : public Behaviour, public SuitSlots {
public:
    Ref<Rigidbody> hipsRigidbody;

    float Health = 1.0f;
    bool IsDead = false;

    void PlayHitEffect();
    // The player's last hit: slow motion, the ragdoll and the knock-out impulse.
    void PlayDyingEffect();

    Animator* GetAnimator() const;
};

}  // namespace kestrel
