#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// Marks a suit slot of the boss robot.
class BossRobotSlotBehaviour final : public Behaviour {};

}  // namespace kestrel
