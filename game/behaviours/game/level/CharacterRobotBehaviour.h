#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/behaviours/game/character/SuitSlots.h"

namespace kestrel {

class GameObject;

// The player's giant robot beyond the finish line, built over several levels from the suit
// pieces the character unloads into it. The level builder places it with its frame and its
// eighteen suit slots; assembly and fighting come with the robot rules.
// Its eighteen suit slots are those of every figure that wears suits (SuitSlots).
class CharacterRobotBehaviour final : public Behaviour, public SuitSlots {
public:
    float Health = 1.0f;
    bool IsDead = false;
};

}  // namespace kestrel
