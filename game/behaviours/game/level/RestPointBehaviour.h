#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// A waypoint of the PvP arena: the bots roam from one to another.
class RestPointBehaviour final : public Behaviour {};

}  // namespace kestrel
