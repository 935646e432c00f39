/*
 * Covers a boss that is destroyed during the slow motion or has no hip body. The dying effect
 * changes the global time scale and physics step, so each test lets enough time pass and checks
 * that full speed is back and how often the level was won.
 */
#include <string>

#include <gtest/gtest.h>

#include "RobotRig.h"
#include "engine/tween/Tweens.h"

namespace kestrel::testing {
namespace {

struct GoneCase {
    // Also the suffix of the test's name, so letters and digits only.
    const char* name;
    float afterSeconds;  // real time from the last blow to the boss going
    bool killAll;        // as a new game's load does first
};

class BossGoneInSlowMotionTest : public ::testing::TestWithParam<GoneCase> {};

TEST_P(BossGoneInSlowMotionTest, TheGameComesBackToFullSpeed) {
    const GoneCase c = GetParam();
    RobotRig rig;
    rig.Floor();
    BossRobotBehaviour* boss = rig.Boss();
    // Read before the effect changes the step and while the boss still exists.
    const float defaultStep = boss->DefaultFixedDeltaTime();
    boss->IsDead = true;
    boss->PlayDyingEffect();
    rig.Seconds(c.afterSeconds);
    // Without slow motion at this moment the case would prove nothing.
    ASSERT_LT(Time::timeScale(), 1.0f);
    if (c.killAll) Tweens::KillAll();
    Object::Destroy(boss->gameObject());
    rig.Seconds(4.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), defaultStep);
    EXPECT_EQ(rig.levelCompleted, 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, BossGoneInSlowMotionTest,
                         ::testing::Values(GoneCase{"BeforeTheImpulse", 0.0f, false},
                                           GoneCase{"NewGameDuringTheRecovery", 1.2f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BossOddCases, ABossWithoutAHipBodyStillEndsTheLevelOnce) {
    RobotRig rig;
    rig.Floor();
    BossRobotBehaviour* boss = rig.Boss();
    boss->hipsRigidbody = nullptr;
    boss->IsDead = true;
    boss->PlayDyingEffect();
    // The win must fall between 3.5 and 7.5 seconds after the blow.
    rig.Seconds(3.5f);
    EXPECT_EQ(rig.levelCompleted, 0);
    rig.Seconds(4.0f);
    EXPECT_EQ(rig.levelCompleted, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace kestrel::testing
