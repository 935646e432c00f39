#pragma once

#include <cstddef>
#include <vector>

#include "engine/tween/TweenHandle.h"

namespace kestrel {

// Slow motion of a hit. The physics step always follows the time scale, so contacts stay as
// fine-grained in slow motion as at full speed.
class SlowMotion {
public:
    static constexpr float kDownSeconds = 0.1f;
    static constexpr float kHoldSeconds = 0.3f;
    static constexpr float kUpSeconds = 0.2f;
    // Handles a list of reactions needs at most at once (reserve this much up front).
    static constexpr std::size_t kHandlesAtOnce = 8;

    // Sets the time scale and the physics step to `defaultFixedDeltaTime` times the scale.
    static void SetTimeScale(float scale, float defaultFixedDeltaTime);
    // Eases the time scale down to `factor` over 0.1 s and, 0.3 s after the start, back up
    // to 1 over 0.2 s (game time). Both animations are added to `tweens` so that the next
    // attack can kill them.
    static void React(float factor, float defaultFixedDeltaTime, std::vector<TweenHandle>& tweens);
    // Kills the animations in `tweens`, clears the list and returns to full speed.
    static void Reset(float defaultFixedDeltaTime, std::vector<TweenHandle>& tweens);
};

}  // namespace kestrel
