/*
 * Piecewise-linear lookup over keys, once for colours and once for floats. The scan stops at the
 * first key at or past t, so keys must be in ascending order; outside their range the end values
 * hold.
 */
#include "engine/render/ParticleSystemSettings.h"

namespace kestrel {

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Colors::White;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            const float span = keys[i].first - keys[i - 1].first;
            const float f = span > 0.0f ? (t - keys[i - 1].first) / span : 1.0f;
            return glm::mix(keys[i - 1].second, keys[i].second, f);
        }
    }
    return keys.back().second;
}

float FloatCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().first) return keys.front().second;
    // Keys (0.2, 1) and (0.6, 3) at t = 0.3 give f = 0.25 and so 1.5.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            const float span = keys[i].first - keys[i - 1].first;
            const float f = span > 0.0f ? (t - keys[i - 1].first) / span : 1.0f;
            return Mathf::LerpUnclamped(keys[i - 1].second, keys[i].second, f);
        }
    }
    return keys.back().second;
}

}  // namespace kestrel
