/*
 * Checks the shortcuts that animate transforms and colours. The punch and shake builders are
 * called directly, since their offsets and durations can be inspected without a tween; the other
 * tests create a shortcut, step the engine and read the component back. Rotations and directions
 * are compared with a small tolerance. The shake builder draws from the running engine's random
 * numbers, so an engine has to exist whenever it is called.
 */
#include "TweenTestSupport.h"
#include "engine/core/Random.h"
#include "engine/tween/WaypointTweener.h"

namespace kestrel::test {
namespace {

TEST(PunchShakeTest, SegmentCountsAndShapes) {
    Engine engine(5);
    std::vector<Vec3> offsets;
    std::vector<float> durations;
    // The segment count is vibrato times duration, cut to a whole number and never below 2: 9 x
    // 0.5 = 4.5 gives 4, while 3 x 0.3 = 0.9 gives 2.
    const struct {
        int vibrato;
        float duration;
        std::size_t segments;
    } counts[] = {{10, 0.2f, 2}, {10, 0.5f, 5}, {3, 0.3f, 2}, {9, 0.5f, 4}, {0, 1.0f, 2}};
    for (const auto& c : counts) {
        // Both builders replace what the two vectors held, so the same pair serves every case.
        WaypointTweener::BuildPunch({0.2f, 0.2f, 0.2f}, c.duration, c.vibrato, 1.0f, offsets, durations);
        EXPECT_EQ(offsets.size(), c.segments) << c.vibrato << " x " << c.duration;
        WaypointTweener::BuildShake(c.duration, Vec3(1.0f), c.vibrato, 90.0f, false, true, offsets, durations);
        EXPECT_EQ(offsets.size(), c.segments) << c.vibrato << " x " << c.duration;
    }

    // Punch: +p, then swings clamped to the shrinking strength, the last back at 0; segment i
    // lasts in proportion to i + 1, all adding up to the duration.
    WaypointTweener::BuildPunch({0, 1, 0}, 0.4f, 10, 0.5f, offsets, durations);
    ASSERT_EQ(offsets.size(), 4u);
    ExpectVec3Near(offsets[0], {0, 1, 0});
    ExpectVec3Near(offsets[1], {0, -0.375f, 0});  // strength 0.75 x elasticity 0.5
    // The strength loses a quarter per segment: 1, 0.75, 0.5. Only swings to the far side are
    // scaled by the elasticity, so this one keeps its full 0.5.
    ExpectVec3Near(offsets[2], {0, 0.5f, 0});
    ExpectVec3Near(offsets[3], {0, 0, 0});
    // The weights 1 + 2 + 3 + 4 = 10 share 0.4 s, which gives 0.04 s to the first segment and 0.16
    // s to the last.
    EXPECT_NEAR(durations[0], 0.04f, 1e-6f);
    EXPECT_NEAR(durations[3], 0.16f, 1e-6f);

    // Shake: magnitudes fade out to 0, equal durations without fade-out.
    WaypointTweener::BuildShake(1.0f, Vec3(2.0f), 5, 90.0f, false, true, offsets, durations);
    ASSERT_EQ(offsets.size(), 5u);
    // Each of the five segments loses a fifth of the strength, 0.4. The last would be at 0.4 but
    // is set to 0, so that the shake ends at its base.
    const float magnitudes[] = {2.0f, 1.6f, 1.2f, 0.8f, 0.0f};
    for (std::size_t i = 0; i < offsets.size(); ++i) EXPECT_NEAR(glm::length(offsets[i]), magnitudes[i], 1e-4f) << i;
    WaypointTweener::BuildShake(1.0f, Vec3(2.0f), 5, 90.0f, false, false, offsets, durations);
    // Without fade-out the fourth offset keeps the full strength, where it had 0.8 before.
    EXPECT_NEAR(glm::length(offsets[3]), 2.0f, 1e-4f);
    for (float d : durations) EXPECT_NEAR(d, 0.2f, 1e-6f);
}

TEST(PunchShakeTest, ShakesDrawFromTheEngineRandom) {
    std::vector<Vec3> a, b;
    std::vector<float> durations;
    {
        Engine engine(11);
        WaypointTweener::BuildShake(0.5f, Vec3(1.0f), 10, 90.0f, false, true, a, durations);
    }
    // The first engine is gone by now, so the same seed starts the same series of random numbers
    // again.
    Engine engine(11);
    WaypointTweener::BuildShake(0.5f, Vec3(1.0f), 10, 90.0f, false, true, b, durations);
    // A tolerance of 0 asks for equal values, not close ones.
    for (std::size_t i = 0; i < a.size(); ++i) ExpectVec3Near(a[i], b[i], 0.0f);
}

TEST_F(TweenTest, PunchAndShakeComeBackToTheBase) {
    Transform* t = MakeTransform();
    t->SetLocalScale({1, 1, 1});
    t->SetLocalPosition({0, 2, 0});
    t->SetLocalEulerAngles({10, 0, 0});
    // The ease set on the whole punch must not shape its segments; the limits checked after the
    // loop depend on that.
    Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.5f).SetEase(Ease::InBounce);
    Tweens::ShakePosition(t, 0.5f, 0.3f, 10, 90.0f, true);
    Tweens::ShakeRotation(t, 0.5f, 90.0f, 3, 90.0f, true);
    float largest = 0.0f;
    // Thirty frames of a sixtieth make up the 0.5 s of the longest tweens. One more follows the
    // loop, in case rounding leaves the sum just short.
    for (int i = 0; i < 30; ++i) {
        engine.Tick(1.0f / 60.0f);
        largest = std::max(largest, t->localScale().x);
    }
    // Swings stay within the punch: the forced OutQuad segments never overshoot.
    EXPECT_LE(largest, 1.2f + 1e-5f);
    // The lower limit shows that the scale really swung out, since a punch doing nothing would
    // pass the upper one.
    EXPECT_GT(largest, 1.1f);
    engine.Tick(1.0f / 60.0f);
    ExpectVec3Near(t->localScale(), {1, 1, 1});
    ExpectVec3Near(t->localPosition(), {0, 2, 0});
    ExpectVec3Near(t->localEulerAngles(), {10, 0, 0}, 1e-3f);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, FastRotationTakesTheShortestWayLocalAxisAddSpins) {
    Transform* fast = MakeTransform("fast");
    Transform* beyond = MakeTransform("beyond");
    Transform* spin = MakeTransform("spin");
    Transform* relative = MakeTransform("relative");
    Tweens::LocalRotate(fast, {0, 360, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::LocalRotate(beyond, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Tweens::LocalRotate(spin, {0, 360, 0}, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear).SetLoops(-1);
    relative->SetLocalEulerAngles({0, 90, 0});
    Tweens::LocalRotate(relative, {0, 360, 0}, 1.0f, RotateMode::FastBeyond360).SetRelative().SetEase(Ease::Linear);
    // Half-way, Fast has not turned at all, because 360 degrees is the orientation it started
    // from. The two full turns stand at 180, and the relative one at 90 + 180 = 270.
    Quarters(2);
    ExpectVec3Near(fast->localEulerAngles(), {0, 0, 0}, 1e-3f);
    ExpectVec3Near(beyond->localEulerAngles(), {0, 180, 0}, 1e-3f);
    ExpectVec3Near(spin->localEulerAngles(), {0, 180, 0}, 1e-3f);
    ExpectVec3Near(relative->localEulerAngles(), {0, 270, 0}, 1e-3f);
    Quarters(3);
    // After 1.25 s the spin has made 1.25 turns, 450 degrees, which reads as 90. Its second loop
    // carries on without a jump.
    ExpectVec3Near(spin->localEulerAngles(), {0, 90, 0}, 1e-3f);

    // From 350 to 10 goes forward through 0, not back through 180.
    Transform* wrap = MakeTransform("wrap");
    wrap->SetEulerAngles({0, 350, 0});
    Tweens::Rotate(wrap, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    // Half of the 20 degrees forward: 350 + 10 = 360, the same as 0.
    Quarters(2);
    EXPECT_NEAR(wrap->eulerAngles().y, 0.0f, 1e-3f);
}

// The order of the product matters here. With the starting rotation on the left, forward ends up
// along the y axis; with the turn on the left it would lie along x.
TEST_F(TweenTest, LocalAxisAddTurnsAboutTheObjectsOwnAxes) {
    Transform* t = MakeTransform();
    t->SetLocalEulerAngles({0, 0, 90});
    Tweens::LocalRotate(t, {0, 90, 0}, 0.5f, RotateMode::LocalAxisAdd);
    Quarters(2);
    // Rolled onto its side, a turn about its own up axis tips the nose the other way.
    ExpectVec3Near(t->forward(), EulerToQuat({0, 0, 90}) * EulerToQuat({0, 90, 0}) * Vec3(0, 0, 1));
}

TEST_F(TweenTest, PathReachesItsEndThroughTheWaypoints) {
    Transform* t = MakeTransform();
    t->SetPosition({0, 0, 0});
    const std::vector<Vec3> waypoints{{2, 1, 0}, {4, 0, 0}};
    Tweens::Path(t, waypoints, 1.0f).SetEase(Ease::Linear);
    // The position is sampled once per frame, so the waypoint itself may be stepped over. The path
    // is about 4.5 long, which makes a step about 0.075, and the nearest sample lies within
    // roughly half of that.
    float nearest = 1e9f;
    float previousX = 0.0f;
    std::vector<float> steps;
    for (int i = 0; i < 60; ++i) {
        engine.Tick(1.0f / 60.0f);
        nearest = std::min(nearest, glm::distance(t->position(), waypoints[0]));
        steps.push_back(t->position().x - previousX);
        previousX = t->position().x;
    }
    ExpectVec3Near(t->position(), {4, 0, 0});
    EXPECT_LT(nearest, 0.05f);
    // Constant speed: every frame covers about the same distance along the curve.
    Transform* probe = MakeTransform("probe");
    Tweener& path = Tweens::Path(probe, waypoints, 1.0f).SetEase(Ease::Linear);
    // Negative until there is a first distance to compare with.
    float lastDistance = -1.0f;
    Vec3 previous = probe->position();
    for (int i = 0; i < 10; ++i) {
        // Goto writes the position at once, so the path can be sampled at even times without
        // running frames.
        path.Goto(0.1f * static_cast<float>(i + 1));
        const float distance = glm::distance(probe->position(), previous);
        previous = probe->position();
        if (lastDistance >= 0.0f) {
            // These are straight distances between points on a curve, a little shorter where it
            // bends, hence the wide tolerance.
            EXPECT_NEAR(distance, lastDistance, 0.02f) << i;
        }
        lastDistance = distance;
    }

    // Starting on the first waypoint does not add a zero-length leg.
    Transform* onStart = MakeTransform("on start");
    onStart->SetPosition({1, 1, 1});
    Tweens::LocalPath(onStart, {{1, 1, 1}, {3, 1, 1}}, 0.5f, PathType::Linear).SetEase(Ease::Linear);
    // Half of the 0.5 s along the 2 units from x = 1 to x = 3 gives x = 2.
    Quarters(1);
    ExpectVec3Near(onStart->localPosition(), {2, 1, 1});
}

TEST_F(TweenTest, LookAtWithAnAxisConstraintOnlyYaws) {
    Transform* t = MakeTransform();
    t->SetPosition({0, 0, 0});
    // The point lies as far up as it lies sideways. With the constraint the height is ignored, so
    // forward ends level along x and not tilted by 45 degrees.
    Tweens::LookAt(t, {5, 5, 0}, 0.5f, AxisConstraint::Y);
    Quarters(2);
    ExpectVec3Near(t->forward(), {1, 0, 0});
}

TEST_F(TweenTest, FadeChangesAlphaOnlyColorToAllChannels) {
    FakeGraphic* image = GameObject::Create("image")->AddComponent<FakeGraphic>();
    FakeGraphic* label = GameObject::Create("label")->AddComponent<FakeGraphic>();
    image->SetColor({1, 0.5f, 0.25f, 1});
    // Colours are read and written whole, so the fade has to fetch the current one at each step.
    // Holding on to the colour from its start would undo the red written by the tween below.
    Tweens::Fade(image, 0.0f, 0.5f).SetEase(Ease::Linear);
    // Another tween changing the colour meanwhile keeps its channels.
    Tweens::To([image] { return image->color().r; },
               [image](float r) {
                   Color c = image->color();
                   c.r = r;
                   image->SetColor(c);
               },
               0.0f, 0.5f)
        .SetEase(Ease::Linear);
    Tweens::ColorTo(label, Color(0, 0, 0, 0), 0.5f).SetEase(Ease::Linear);
    // Half-way, alpha and red have each gone from 1 to 0.5. Green was 0.5 from the start and has
    // not been touched.
    Quarters(1);
    EXPECT_NEAR(image->color().a, 0.5f, 1e-5f);
    EXPECT_NEAR(image->color().r, 0.5f, 1e-5f);
    EXPECT_NEAR(image->color().g, 0.5f, 1e-5f);
    ExpectVec3Near(Vec3(label->color()), {0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(label->color().a, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace kestrel::test
