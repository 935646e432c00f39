/*
 * Maps elapsed time to eased progress with one closed formula per curve. EvaluateEase picks the
 * formula, and the bounce and elastic helpers above it hold the parts several curves share. In
 * most cases t is first rescaled by d, so the formulas work on 0 to 1, or on 0 to 2 for the InOut
 * curves, which switch halves at 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace kestrel {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

float OutBounce(float t, float d) {
    if ((t /= d) < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float InBounce(float t, float d) { return 1.0f - OutBounce(d - t, d); }

float InOutBounce(float t, float d) {
    // Each half runs a full bounce at double speed and half height. Both give 0.5 at the middle,
    // so there is no jump.
    if (t < d * 0.5f) return InBounce(t * 2.0f, d) * 0.5f;
    return OutBounce(t * 2.0f - d, d) * 0.5f + 0.5f;
}

// Phase shift of the Elastic curves; an amplitude below 1 is raised to 1.
float ElasticShift(float& amplitude, float period) {
    // The amplitude is a reference, so the caller's curve uses the raised value too. Below 1, asin
    // would get an argument above 1 and return NaN; at exactly 1 the general formula also gives
    // period / 4.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

}  // namespace

// Does not clamp t. Callers should keep it within 0 to d, as the Circ curves would otherwise take
// the root of a negative number.
float EvaluateEase(Ease ease, float t, float d, float s, float period) {
    // Written as a negation so that a NaN duration also gives 1.
    if (!(d > 0.0f)) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t / d;
        case Ease::InSine: return -std::cos(t / d * kHalfPi) + 1.0f;
        case Ease::OutSine: return std::sin(t / d * kHalfPi);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t / d) - 1.0f);
        case Ease::InQuad: t /= d; return t * t;
        case Ease::OutQuad: t /= d; return -t * (t - 2.0f);
        case Ease::InOutQuad:
            // t now runs from 0 to 2. At three quarters of d it is 1.5, then 0.5 after the shift,
            // which gives 0.875.
            t /= d * 0.5f;
            if (t < 1.0f) return 0.5f * t * t;
            t -= 1.0f;
            return -0.5f * (t * (t - 2.0f) - 1.0f);
        case Ease::InCubic: t /= d; return t * t * t;
        case Ease::OutCubic: t = t / d - 1.0f; return t * t * t + 1.0f;
        case Ease::InOutCubic:
            t /= d * 0.5f;
            if (t < 1.0f) return 0.5f * t * t * t;
            // Shifts the second half to -1..0, so the cubic rises from 0.5 at the middle to 1 at
            // the end.
            t -= 2.0f;
            return 0.5f * (t * t * t + 2.0f);
        case Ease::InQuart: t /= d; return t * t * t * t;
        case Ease::OutQuart: t = t / d - 1.0f; return -(t * t * t * t - 1.0f);
        case Ease::InOutQuart:
            t /= d * 0.5f;
            if (t < 1.0f) return 0.5f * t * t * t * t;
            t -= 2.0f;
            // An even power loses the sign of t, so this half is negated, unlike the cubic and
            // quintic ones.
            return -0.5f * (t * t * t * t - 2.0f);
        case Ease::InQuint: t /= d; return t * t * t * t * t;
        case Ease::OutQuint: t = t / d - 1.0f; return t * t * t * t * t + 1.0f;
        case Ease::InOutQuint:
            t /= d * 0.5f;
            if (t < 1.0f) return 0.5f * t * t * t * t * t;
            t -= 2.0f;
            return 0.5f * (t * t * t * t * t + 2.0f);
        // The power alone would start at 2^-10, about 0.001, so the exact 0 is returned
        // separately. OutExpo does the same for its end.
        case Ease::InExpo: return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t / d - 1.0f));
        case Ease::OutExpo: return t == d ? 1.0f : -std::pow(2.0f, -10.0f * t / d) + 1.0f;
        case Ease::InOutExpo:
            if (t == 0.0f) return 0.0f;
            if (t == d) return 1.0f;
            t /= d * 0.5f;
            if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
            t -= 1.0f;
            return 0.5f * (-std::pow(2.0f, -10.0f * t) + 2.0f);
        case Ease::InCirc: t /= d; return -(std::sqrt(1.0f - t * t) - 1.0f);
        case Ease::OutCirc: t = t / d - 1.0f; return std::sqrt(1.0f - t * t);
        case Ease::InOutCirc:
            t /= d * 0.5f;
            if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
            t -= 2.0f;
            return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
        case Ease::InElastic: {
            if (t == 0.0f) return 0.0f;
            t /= d;
            if (t == 1.0f) return 1.0f;
            // The default period scales with the duration: 0.6 s for a tween of 2 s.
            if (period == 0.0f) period = d * 0.3f;
            const float shift = ElasticShift(s, period);
            // The envelope peaks at t = 0, the end of the tween, where the shift makes the sine
            // term equal 1 / s and the result 1.
            t -= 1.0f;
            return -(s * std::pow(2.0f, 10.0f * t) * std::sin((t * d - shift) * kTwoPi / period));
        }
        case Ease::OutElastic: {
            if (t == 0.0f) return 0.0f;
            t /= d;
            if (t == 1.0f) return 1.0f;
            if (period == 0.0f) period = d * 0.3f;
            const float shift = ElasticShift(s, period);
            return s * std::pow(2.0f, -10.0f * t) * std::sin((t * d - shift) * kTwoPi / period) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t == 0.0f) return 0.0f;
            t /= d * 0.5f;
            if (t == 2.0f) return 1.0f;
            if (period == 0.0f) period = d * (0.3f * 1.5f);
            const float shift = ElasticShift(s, period);
            t -= 1.0f;
            // Both halves give 0.5 where they meet, at t = 0.
            if (t < 0.0f) return -0.5f * (s * std::pow(2.0f, 10.0f * t) * std::sin((t * d - shift) * kTwoPi / period));
            return s * std::pow(2.0f, -10.0f * t) * std::sin((t * d - shift) * kTwoPi / period) * 0.5f + 1.0f;
        }
        // Negative while t is below s / (s + 1), about 0.63 with the default s; halfway it is
        // about -0.09.
        case Ease::InBack: t /= d; return t * t * ((s + 1.0f) * t - s);
        case Ease::OutBack: t = t / d - 1.0f; return t * t * ((s + 1.0f) * t + s) + 1.0f;
        case Ease::InOutBack:
            // Each half has only half the height, so s is enlarged to keep the overshoot visible:
            // 1.70158 becomes about 2.595.
            s *= 1.525f;
            t /= d * 0.5f;
            if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
            t -= 2.0f;
            return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
        case Ease::InBounce: return InBounce(t, d);
        case Ease::OutBounce: return OutBounce(t, d);
        case Ease::InOutBounce: return InOutBounce(t, d);
    }
    // Reached only by a value that is none of the enumerators; it is treated as Linear.
    return t / d;
}

}  // namespace kestrel
