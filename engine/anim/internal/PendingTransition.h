#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace kestrel::anim {

// A transition as AnimatorControllerBuilder collects it: states and parameters by name, resolved
// when the controller is built.
struct PendingCondition {
    AnimatorConditionMode mode;
    std::string parameter;
    float threshold;
};

struct PendingTransition {
    std::string from;  // empty for any state
    std::string to;
    std::vector<PendingCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool toSelf = false;
};

}  // namespace kestrel::anim
