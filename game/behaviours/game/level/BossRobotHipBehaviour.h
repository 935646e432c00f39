#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// On the boss's hip body, the part that flies when the boss is knocked out; the pads, the body-fall zone and
// the far door react to it.
class BossRobotHipBehaviour final : public Behaviour {};

}  // namespace kestrel
