#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/behaviours/game/character/SuitSlots.h"

namespace kestrel {

class GameObject;
class Rigidbody;

// The boss robot in the final arena. The level builder places it with its hip body (which
// carries BossRobotHipBehaviour and flies when the boss is knocked out) and its eighteen suit
// slots; its suit, ragdoll and flight come with the boss rules.
// Its eighteen suit slots are those of every figure that wears suits (SuitSlots).
class BossRobotBehaviour final : public Behaviour, public SuitSlots {
public:
    Ref<Rigidbody> hipsRigidbody;

    float Health = 1.0f;
    bool IsDead = false;
};

}  // namespace kestrel
