#include <string>

#include <gtest/gtest.h>

#include "FinishRig.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace kestrel::testing {
namespace {

FinishRig::Options CompleteRobot() {
    return {.robotProgress = 1.0f, .testAttackSeconds = 0.4f, .testBossAttackSeconds = 0.4f};
}

struct MissingCase {
    const char* name;
    float robotProgress;
    bool withRobot;
};

class MissingFigureTest : public ::testing::TestWithParam<MissingCase> {};

// A level that lacks its robot, or its boss, still ends: won once, nothing taken from the profile.
TEST_P(MissingFigureTest, TheFinishWinsTheLevelOnce) {
    const MissingCase c = GetParam();
    FinishRig rig({.robotProgress = c.robotProgress});
    rig.character->InitReferences(rig.content, c.withRobot ? rig.robot : nullptr, rig.spot, nullptr, nullptr, nullptr);
    rig.character->InitiateGameEndSuccess();
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.completed > 0; }, 8.0f));
    rig.Seconds(4.0f);
    EXPECT_EQ(rig.completed, 1);
    EXPECT_EQ(rig.failed, 0);
    EXPECT_FALSE(rig.stick->gameObject()->activeSelf());
    EXPECT_EQ(rig.data().CurrentCharRobotIndex(), 0);
    EXPECT_EQ(rig.data().CurrentBossRobotIndex(), 0);
    if (c.robotProgress >= 1.0f) {
        // The complete robot waits for an arena with a boss.
        EXPECT_FLOAT_EQ(rig.data().RobotAssemblyProgress(), c.robotProgress);
        EXPECT_EQ(rig.PiecesOnCharacter(), FinishRig::kUnloadablePieces);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, MissingFigureTest,
                         ::testing::Values(MissingCase{"NoRobot", 0.0f, false},
                                           MissingCase{"CompleteRobotNoBoss", 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OddArenaTest, ACharacterGoneMidFightLeavesTheTapsAndTheBossClockHarmless) {
    FinishRig rig(CompleteRobot());
    ASSERT_TRUE(rig.RunToFight());
    rig.TapJoystick();
    Object::Destroy(rig.character->gameObject());
    rig.Frames(1);
    rig.TapJoystick();
    rig.Seconds(3.0f);
    EXPECT_EQ(rig.completed, 0);
    EXPECT_EQ(rig.failed, 0);
}

TEST(OddArenaTest, ANewGameLoadedMidFightRaisesNoResultAndLeavesFullSpeed) {
    FinishRig rig(CompleteRobot());
    ASSERT_TRUE(rig.RunToFight());
    // The last blow has just fallen: slow motion runs and the boss is about to fly.
    rig.boss->Health = 0.01f;
    rig.TapJoystick();
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.boss->IsDead; }, 1.0f));
    ASSERT_LT(Time::timeScale(), 1.0f);
    // As the loader does: every animation stops, then the old main scene goes.
    Tweens::KillAll();
    Object::Destroy(rig.content);
    Object::Destroy(rig.character->gameObject());
    Object::Destroy(rig.top->gameObject());
    rig.Frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    rig.Seconds(6.0f);
    EXPECT_EQ(rig.completed, 0);
    EXPECT_EQ(rig.failed, 0);
}

}  // namespace
}  // namespace kestrel::testing
