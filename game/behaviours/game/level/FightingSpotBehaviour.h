#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// Where the player's robot meets the boss in the final arena.
class FightingSpotBehaviour final : public Behaviour {};

}  // namespace kestrel
