#pragma once

#include "engine/core/Math.h"

namespace kestrel {

class Transform;

// The endless idle turns of the level's pick-ups: a full turn every `seconds`, linear.
class LevelSpin {
public:
    static void AboutLocalY(Transform* transform, float seconds);
    // Turns by `degrees` about the world axes every `seconds`.
    static void AboutWorldAxes(Transform* transform, const Vec3& degrees, float seconds);
};

}  // namespace kestrel
