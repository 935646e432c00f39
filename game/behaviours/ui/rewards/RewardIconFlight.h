#pragma once

#include <string>

#include "engine/core/Math.h"

namespace kestrel {

class Transform;

// The flight of fifteen reward icons that shows a payment: they burst from where the reward was
// taken and either fade out there or fly on into the HUD's matching icon.
class RewardIconFlight {
public:
    static constexpr int kIconCount = 15;
    static constexpr float kBurstSeconds = 0.5f;

    // Icons of `sprite` under `parent`, burst from `from`, faded out over 1 s from 0.5 s on.
    static void Burst(const std::string& sprite, Transform* parent, const Transform* from, const Vec2& size);
    // Icons burst from `from`, then each sent on after 0.5 to 0.8 s along a curve into
    // `destination` in 0.3 s; the destination punches as they land.
    static void ToTarget(const std::string& sprite, Transform* parent, const Transform* from, Transform* destination,
                         const Vec2& size);
};

}  // namespace kestrel
