/*
 * Checks transform maths, the engine's clock and the random generator against values worked out by
 * hand. The transform tests fix the rotation conventions and what reparenting preserves, then make
 * sure that bad numbers leave a transform unchanged. The time tests drive the engine with chosen
 * frame lengths and count fixed steps or read the clock. The random test needs no engine and runs
 * two generators side by side.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kestrel::test {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CoreTest : public ::testing::Test {
protected:
    Engine engine{7};
};

TEST_F(CoreTest, EulerConventions) {
    Transform* cam = GameObject::Create("cam")->transform();
    cam->SetEulerAngles({40, 0, 0});
    const float s = std::sin(40 * Mathf::Deg2Rad), c = std::cos(40 * Mathf::Deg2Rad);
    // A positive X angle tilts forward towards negative Y: at 40 degrees it is about (0, -0.643,
    // 0.766).
    ExpectNear(cam->forward(), {0, -s, c});  // pitches down the track
    cam->SetEulerAngles({0, 90, 0});
    ExpectNear(cam->forward(), {1, 0, 0});
    cam->SetEulerAngles({0, 0, 90});
    ExpectNear(cam->right(), {0, 1, 0});
    // Z first, then X, then Y.
    const Vec3 e{30, 50, 70};
    cam->SetEulerAngles(e);
    ExpectNear(cam->eulerAngles(), e, 1e-3f);
    // A quaternion product applies its rightmost factor first, so this order turns about Z, then
    // X, then Y.
    Quat manual = EulerToQuat({0, 50, 0}) * EulerToQuat({30, 0, 0}) * EulerToQuat({0, 0, 70});
    ExpectNear(cam->rotation() * Vec3(1, 2, 3), manual * Vec3(1, 2, 3));
    cam->SetEulerAngles({-10, -20, 0});
    // Angles are read back in the range from 0 to 360, so -10 becomes 350 and -20 becomes 340.
    ExpectNear(cam->eulerAngles(), {350, 340, 0}, 1e-3f);
}

TEST_F(CoreTest, HierarchyAndReparenting) {
    Transform* parent = GameObject::Create("p")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* child = GameObject::Create("c", parent)->transform();
    child->SetLocalPosition({0, 0, 1});
    // The local offset of 1 along Z is doubled by the scale, turned onto X by the 90 degree yaw
    // and added to 10, giving 12.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});

    Transform* other = GameObject::Create("o")->transform();
    other->SetPosition({0, 5, 0});
    // Passing true keeps the world position, so the local one becomes (12, 0, 0) - (0, 5, 0) =
    // (12, -5, 0). Passing false below keeps the local values and lets the world position change.
    child->SetParent(other, true);
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->localPosition(), {12, -5, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    child->SetParent(parent, false);
    ExpectNear(child->localPosition(), {12, -5, 0});
    EXPECT_EQ(parent->GetChild(0), child);
    parent->SetParent(child);  // would make a cycle: refused
    EXPECT_EQ(parent->parent(), nullptr);
    // Moving the parent moves the cached child.
    parent->SetPosition({0, 0, 0});
    parent->SetEulerAngles({0, 0, 0});
    parent->SetLocalScale({1, 1, 1});
    ExpectNear(child->position(), {12, -5, 0});
    child->LookAt(Vec3(12, -5, 10));
    ExpectNear(child->forward(), {0, 0, 1});
}

TEST_F(CoreTest, NonFiniteValuesAreIgnored) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetPosition({1, 2, 3});
    t->SetPosition({NAN, 0, 0});
    // One bad component rejects the whole vector; the valid ones are not applied.
    t->SetLocalScale({INFINITY, 1, 1});
    ExpectNear(t->position(), {1, 2, 3});
    ExpectNear(t->localScale(), {1, 1, 1});
}

class FixedCounter : public Behaviour {
public:
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
};

TEST_F(CoreTest, FixedStepsFollowScaledTime) {
    auto* counter = GameObject::Create("f")->AddComponent<FixedCounter>();
    // FixedUpdate is not called before Start, so an empty tick gets Start out of the way first.
    engine.Tick(0.0f);  // Start
    engine.TickSeconds(1.0f);
    // Steps of 0.02 s give 50 per second, or 25 at half speed. One step of slack covers the
    // remainder carried between frames.
    EXPECT_NEAR(counter->fixed, 50, 1);
    counter->fixed = 0;
    Time::SetTimeScale(0.5f);
    engine.TickSeconds(1.0f);
    EXPECT_NEAR(counter->fixed, 25, 1);
    counter->fixed = 0;
    Time::SetTimeScale(0.0f);
    engine.TickSeconds(1.0f);
    EXPECT_EQ(counter->fixed, 0);
    Time::SetTimeScale(1.0f);
    // A long hitch is clamped to maximumDeltaTime, at most 8 steps a tick.
    counter->fixed = 0;
    const float before = Time::time();
    engine.Tick(5.0f);
    EXPECT_NEAR(Time::time() - before, 1.0f / 3.0f, 1e-4f);
    // The clamped third of a second would hold 16 whole steps, so the cap of 8 is what limits the
    // count here.
    EXPECT_LE(counter->fixed, 8);
    EXPECT_EQ(Time::frameCount(), static_cast<int>(engine.time().frameCount));
}

TEST_F(CoreTest, TimeScaleChangeAppliesFromTheNextFrame) {
    engine.Tick(0.1f);
    Time::SetTimeScale(2.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(-1.0f);  // ignored
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
}

TEST(RandomTest, RangesAndSeeds) {
    Rng a(42), b(42);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.Range(3, 6);
        EXPECT_EQ(v, b.Range(3, 6));
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        sawMin |= v == 3;
        const float f = a.Range(1.0f, 2.0f);
        // The result is dropped on purpose: b must draw as often as a, or their integers would
        // stop matching.
        b.Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMin);
    // The upper bound of an integer range is excluded, so this range is empty and returns its
    // lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
    Rng c(43);
    EXPECT_NE(Rng(42).NextUInt(), c.NextUInt());
}

}  // namespace
}  // namespace kestrel::test
