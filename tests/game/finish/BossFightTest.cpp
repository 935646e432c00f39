/*
 * Plays the robot's fight against the boss in a rig with shortened attacks, and checks the tap
 * hint, the rhythm and strength of the hits, and both ways the fight can end. Each test builds its
 * own rig, runs it to the fight, and from there steers it with joystick taps and by holding an
 * animator in a chosen state. A fighter strikes only from its IdleFight stance, so holding it
 * elsewhere silences it. Health starts at 1, and tests overwrite it to make a single hit fatal or
 * the robot outlast many.
 */
#include <string>

#include <gtest/gtest.h>

#include "FinishRig.h"

namespace kestrel::testing {
namespace {

constexpr const char* kRobotAttacks[] = {"Punch", "Punch2", "Kick"};

// A tap may set any of the three attacks, so tests ask whether one is set and not which.
bool AnyRobotAttackSet(Animator* animator) {
    for (const char* attack : kRobotAttacks) {
        if (animator->GetBool(attack)) return true;
    }
    return false;
}

// Both attacks last 0.4 s by default. That is shorter than the boss's 0.6 s clock, so the boss is
// back in its stance for every tick.
FinishRig::Options FightOptions(int level = 1, float bossAttackSeconds = 0.4f) {
    return {.robotProgress = 1.0f,
            .currentLevel = level,
            .testAttackSeconds = 0.4f,
            .testBossAttackSeconds = bossAttackSeconds};
}

TEST(BossFightTest, TheFightOpensWithHudBarsAndTapsOnTheJoystick) {
    FinishRig rig(FightOptions());
    ASSERT_TRUE(rig.RunToFight());
    ASSERT_NE(rig.top->tapToFightContainer.Get(), nullptr);
    EXPECT_TRUE(rig.top->tapToFightContainer->activeSelf());
    EXPECT_TRUE(rig.top->healthBarsContainer->activeSelf());
    EXPECT_TRUE(rig.stick->gameObject()->activeInHierarchy());
    // The camera watches the arena from the loading spot.
    EXPECT_EQ(rig.camera->transform()->parent(), rig.spot->transform());
    rig.Seconds(0.5f);
    const Vec3 local = rig.camera->transform()->localPosition();
    // Back far enough that both robots stand whole in the picture.
    EXPECT_NEAR(glm::length(local - Vec3(14.28f, 5.3f, 8.72f)), 0.0f, 0.05f);
}

TEST(BossFightTest, TapsOutsideTheFightingStanceAreIgnoredButTheHintHidesAtOnce) {
    FinishRig rig(FightOptions());
    ASSERT_TRUE(rig.RunToFight());
    // The boss stays out of it.
    FinishRig::Hold(rig.bossAnimator(), "Dance");
    FinishRig::Hold(rig.robotAnimator(), "Kick");
    rig.TapJoystick();
    EXPECT_FALSE(rig.top->tapToFightContainer->activeSelf());
    EXPECT_FALSE(AnyRobotAttackSet(rig.robotAnimator()));
    // A robot's hit lands 0.7 s after the tap at the latest, so an untouched boss after 1.5 s
    // means that none was queued.
    rig.Seconds(1.5f);
    EXPECT_FLOAT_EQ(rig.boss->Health, 1.0f);

    FinishRig::Release(rig.robotAnimator());
    rig.TapJoystick();
    EXPECT_TRUE(AnyRobotAttackSet(rig.robotAnimator()));
    rig.Seconds(1.0f);
    // One tap takes between 0.15 and 0.3 of the health. The small margin absorbs float rounding.
    EXPECT_GE(rig.boss->Health, 1.0f - 0.3f - 1e-5f);
    EXPECT_LE(rig.boss->Health, 1.0f - 0.15f + 1e-5f);
    EXPECT_FLOAT_EQ(rig.robot->Health, 1.0f);
}

// Hits the robot took over `seconds`, counted by the frames its health went down.
int BossHitsOver(FinishRig& rig, float seconds) {
    int hits = 0;
    float last = rig.robot->Health;
    // Sixty frames make a second. Two hits landing in one frame would count as one.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
        rig.Frames(1);
        if (rig.robot->Health < last) ++hits;
        last = rig.robot->Health;
    }
    return hits;
}

struct CadenceCase {
    float bossAttackSeconds;
    int hitsInSixSeconds;
};

class BossCadenceTest : public ::testing::TestWithParam<CadenceCase> {};

TEST_P(BossCadenceTest, TheBossLosesItsTicksWhileItIsStillAttacking) {
    FinishRig rig(FightOptions(1, GetParam().bossAttackSeconds));
    ASSERT_TRUE(rig.RunToFight());
    // Ten hits of up to 0.1 could use up the usual health of 1 and end the fight before the count
    // is done.
    rig.robot->Health = 100.0f;
    FinishRig::Hold(rig.bossAnimator(), "Kick2");
    EXPECT_EQ(BossHitsOver(rig, 3.0f), 0);

    // Attacks shorter than the clock strike on every 0.6 s tick; longer ones lose every
    // other tick.
    FinishRig::Release(rig.bossAnimator());
    // Attacks of 0.4 s give 6 / 0.6 = 10 hits. Those of 0.8 s are still running at the next tick,
    // so strikes come every 1.2 s: 5 hits. One hit either way is allowed for those in flight at
    // the ends of the window.
    EXPECT_NEAR(BossHitsOver(rig, 6.0f), GetParam().hitsInSixSeconds, 1);
}

INSTANTIATE_TEST_SUITE_P(AttackLengths, BossCadenceTest,
                         ::testing::Values(CadenceCase{0.4f, 10}, CadenceCase{0.8f, 5}));

// Lets every boss hit under way land, then puts the boss back in its stance.
void SettleBoss(FinishRig& rig) {
    FinishRig::Hold(rig.bossAnimator(), "Dance");
    // Longer than the 0.5 s a hit may take to land, while the held state prevents new strikes.
    rig.Seconds(0.7f);
    FinishRig::Release(rig.bossAnimator());
}

struct BonusCase {
    int level;
    float bonus;
};

class LevelBonusTest : public ::testing::TestWithParam<BonusCase> {};

TEST_P(LevelBonusTest, EveryBossHitIsATenthStrongerFromLevelTwenty) {
    const BonusCase c = GetParam();
    EXPECT_FLOAT_EQ(CharacterBehaviour::BossHitBonus(c.level), c.bonus);

    FinishRig rig(FightOptions(c.level));
    ASSERT_TRUE(rig.RunToFight());
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.robot->Health < 1.0f; }, 2.0f));
    // Measured on the first frame the health drops, so it is one hit. The bonus is added to a base
    // of 0.05 to 0.1, which makes 0.15 to 0.2 from level 20.
    const float taken = 1.0f - rig.robot->Health;
    EXPECT_GE(taken, 0.05f + c.bonus - 1e-5f);
    EXPECT_LE(taken, 0.1f + c.bonus + 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelBonusTest,
                         ::testing::Values(BonusCase{1, 0.0f}, BonusCase{19, 0.0f}, BonusCase{20, 0.1f},
                                           BonusCase{39, 0.1f}, BonusCase{82, 0.1f}));

TEST(BossFightTest, WhenTheBossFallsFirstItsPendingHitAndLaterTapsDoNothing) {
    FinishRig rig(FightOptions());
    ASSERT_TRUE(rig.RunToFight());
    SettleBoss(rig);
    // Even the weakest hit takes more than 0.01, so whoever lands first wins.
    rig.robot->Health = 0.01f;
    rig.boss->Health = 0.01f;
    const std::string missionsBefore = rig.data().ActiveMissions();

    // The boss's clock restarts: its next strike comes in 0.6 s and lands 0.3 to 0.5 s later;
    // a tap now lands 0.5 or 0.7 s from now, before it.
    rig.character->RobotStartsFighting();
    // Counted from the restart, the tap comes at 0.15 s and lands at 0.65 or 0.85 s. The boss
    // strikes at 0.6 s and would land between 0.9 and 1.1 s, too late.
    rig.Seconds(0.15f);
    ASSERT_TRUE(rig.robotAnimator()->IsInState("IdleFight"));
    rig.TapJoystick();
    rig.Seconds(0.5f);
    EXPECT_FALSE(rig.bossAnimator()->IsInState("IdleFight")) << "the boss strikes too";
    rig.Seconds(0.3f);
    ASSERT_TRUE(rig.boss->IsDead);
    EXPECT_TRUE(rig.character->levelCompletedRaised());

    // Carries the fight past 1.1 s, the latest moment the fallen boss's hit could have landed.
    rig.Seconds(1.0f);
    EXPECT_FALSE(rig.robot->IsDead);
    EXPECT_FLOAT_EQ(rig.robot->Health, 0.01f);
    rig.TapJoystick();
    EXPECT_FALSE(AnyRobotAttackSet(rig.robotAnimator()));
    rig.Seconds(3.0f);
    EXPECT_EQ(rig.failed, 0);
    EXPECT_LE(rig.completed, 1);
    EXPECT_EQ(rig.data().CurrentBossRobotIndex(), 1);
    EXPECT_EQ(rig.data().CurrentCharRobotIndex(), 1);
    EXPECT_FLOAT_EQ(rig.data().RobotAssemblyProgress(), 0.0f);
    EXPECT_NE(rig.data().ActiveMissions(), missionsBefore);
    EXPECT_NE(rig.data().ActiveMissions().find("defeat_the_boss_1:1,"), std::string::npos);
    EXPECT_FALSE(rig.stick->gameObject()->activeSelf());
}

TEST(BossFightTest, WhenTheRobotFallsFirstTheLevelIsLostOnceASecondLater) {
    FinishRig rig(FightOptions());
    ASSERT_TRUE(rig.RunToFight());
    SettleBoss(rig);
    rig.robot->Health = 0.01f;
    rig.boss->Health = 0.01f;
    // Emptied so that any progress reported after the defeat would show.
    rig.data().SetActiveMissions("");

    // Tap just after the boss's strike: its hit (0.3 to 0.5 s) lands before the robot's.
    rig.character->RobotStartsFighting();
    rig.Seconds(0.6f);
    ASSERT_TRUE(rig.FramesUntil([&] { return !rig.bossAnimator()->IsInState("IdleFight"); }, 0.1f));
    // This delay decides the order. The boss's hit lands at most 0.5 s after its strike, the
    // robot's at least 0.5 s after the tap, so a tap 0.05 s later comes second.
    rig.Seconds(0.05f);
    rig.TapJoystick();
    ASSERT_TRUE(rig.FramesUntil([&] { return rig.robot->IsDead; }, 0.6f));
    EXPECT_TRUE(rig.character->levelCompletedRaised());
    EXPECT_EQ(rig.failed, 0);
    rig.Seconds(1.5f);
    EXPECT_FALSE(rig.boss->IsDead);
    EXPECT_FLOAT_EQ(rig.boss->Health, 0.01f);
    EXPECT_EQ(rig.failed, 1);
    EXPECT_EQ(rig.completed, 0);
    EXPECT_TRUE(rig.bossAnimator()->IsInState("Dance"));
    EXPECT_TRUE(rig.robotAnimator()->IsInState("Fall"));
    // A defeat moves on to the next robot and resets its assembly, but the same boss stays. A win
    // advances both.
    EXPECT_EQ(rig.data().CurrentCharRobotIndex(), 1);
    EXPECT_EQ(rig.data().CurrentBossRobotIndex(), 0);
    EXPECT_FLOAT_EQ(rig.data().RobotAssemblyProgress(), 0.0f);
    // A lost fight reports no mission progress.
    EXPECT_EQ(rig.data().ActiveMissions(), "");
    // Waits on to make sure that the failure is not reported a second time.
    rig.Seconds(3.0f);
    EXPECT_EQ(rig.failed, 1);
}

}  // namespace
}  // namespace kestrel::testing
