/*
 * Compares the easing curves with precomputed values and checks how they behave at their ends.
 * EvaluateEase takes elapsed time and duration and returns progress, which may leave the range 0
 * to 1 for the back and elastic curves.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace kestrel::test {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(EaseTest, PennerCurvesAtKnownPoints) {
    // InQuad at 0.5 is 0.5 squared, 0.25, and OutQuad mirrors it to 0.75. InExpo at 0 is listed
    // because its formula 2^(10(t-1)) alone would give about 0.001 there, not 0.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.0f, 0.0f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutExpo, 1.0f, 1.0f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.3f, 0.0054084f},
        {Ease::OutElastic, 0.5f, 0.9783663f},
        {Ease::InOutElastic, 0.25f, 0.0257967f},
        {Ease::InOutElastic, 0.75f, 1.0018578f},
        {Ease::OutElastic, 0.0f, 0.0f},
        {Ease::OutElastic, 1.0f, 1.0f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const EaseCase& c : cases) {
        // With a duration of 1, elapsed time equals the fraction t.
        EXPECT_NEAR(EvaluateEase(c.ease, c.t, 1.0f), c.expected, 2e-6f)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
        // The curve is the same whatever the duration (time and period scale together).
        EXPECT_NEAR(EvaluateEase(c.ease, c.t * 4.0f, 4.0f), c.expected, 2e-5f) << "ease " << static_cast<int>(c.ease);
    }
}

TEST(EaseTest, EndsAndZeroDuration) {
    // Relies on the enum running without gaps from 0 to InOutBounce; an ease added after that one
    // would not be covered.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_NEAR(EvaluateEase(ease, 0.0f, 2.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(EvaluateEase(ease, 2.0f, 2.0f), 1.0f, 1e-5f) << e;
        // With no duration the tween counts as finished, so the result is exactly 1 and no 0/0 can
        // arise.
        EXPECT_EQ(EvaluateEase(ease, 0.0f, 0.0f), 1.0f) << e;
    }
    // A larger overshoot pulls InBack further below zero.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.5f, 1.0f, 3.0f), EvaluateEase(Ease::InBack, 0.5f, 1.0f));
}

}  // namespace
}  // namespace kestrel::test
