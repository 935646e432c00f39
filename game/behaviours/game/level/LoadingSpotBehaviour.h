#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// Where the character stands to unload its suit into the player's robot.
class LoadingSpotBehaviour final : public Behaviour {};

}  // namespace kestrel
