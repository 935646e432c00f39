/*
 * Checks the fight part of the top HUD: the assembly bar, the two health bars with their
 * portraits, and the tap hint. A bar shows its value by sliding its fill sideways, so the tests
 * note where the empty fill stands and compare later positions with it, scaling layout lengths to
 * the screen by Pixels. Updates take a flag that chooses between a jump and an eased change; for
 * eased ones the tests look once on the way and once after the end. Showing a bar again must start
 * from its empty fill and full opacity, whatever state it was left in.
 */
#include <string>

#include "HudRig.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace kestrel::hudtest {
namespace {

using FightBarsTest = HudRig;

// Percentages are cut down, not rounded, so 0.999 shows 99%. Values outside 0 to 1 are held at the
// ends.
TEST_F(FightBarsTest, TheAssemblyBarShowsTheWholePercentageAndSlidesItsFill) {
    struct Case {
        float progress;
        int percentage;
    };
    // Below zero and above one (a fast-assembly profile) stay on the bar.
    const Case cases[] = {{0.0f, 0}, {0.25f, 25}, {0.5f, 50}, {0.999f, 99}, {1.0f, 100}, {1.3f, 100}, {-0.2f, 0}};
    // Boots the HUD anew for each width at 16:9, so 720 wide is 1280 high. The empty position is
    // measured again each time, since it depends on the width.
    for (int width : {1080, 720}) {
        Boot(width, width * 16 / 9);
        ASSERT_EQ(Screen::width(), width);
        top->ShowAssemblyBar();
        const float empty = X(top->assemblyBarFill);
        for (const Case& c : cases) {
            profile().SetRobotAssemblyProgress(c.progress);
            top->UpdateAssemblyBar(false);
            EXPECT_EQ(top->currentAssemblyPercentage(), c.percentage) << c.progress;
            EXPECT_EQ(top->assemblyBarLabel->text(), std::to_string(c.percentage) + "%") << c.progress;
            // The fill follows the whole percentage shown, not the raw progress: at 0.999 it
            // stands at 99 hundredths of 635.
            EXPECT_NEAR(X(top->assemblyBarFill), empty + c.percentage / 100.0f * Pixels(635.0f), 0.01f)
                << c.progress << " at width " << width;
        }
    }
}

TEST_F(FightBarsTest, TheAssemblyBarCountsUpQuicklyAndAShowAgainStartsFromEmpty) {
    const float empty = X(top->assemblyBarFill);
    profile().SetRobotAssemblyProgress(0.2f);
    top->ShowAssemblyBar();
    EXPECT_TRUE(top->assemblyBarContainer->activeSelf());
    // A fifth of the bar's full travel: 0.2 of 635 is 127.
    EXPECT_NEAR(X(top->assemblyBarFill), empty + Pixels(127.0f), 0.01f);

    profile().SetRobotAssemblyProgress(0.6f);
    top->UpdateAssemblyBar(true);
    Frames(6);
    // Six frames in, the count must have left 20 and not yet reached 60, which shows that it runs
    // and does not jump.
    EXPECT_GT(top->currentAssemblyPercentage(), 20);
    EXPECT_LT(top->currentAssemblyPercentage(), 60);
    Seconds(0.2f);
    EXPECT_EQ(top->currentAssemblyPercentage(), 60);
    EXPECT_EQ(top->assemblyBarLabel->text(), "60%");

    // Shown a second time, the bar measures from the empty fill, not from where it stood.
    const float sixty = X(top->assemblyBarFill);
    top->ShowAssemblyBar();
    // Measured from where it stood, the fill would have moved by another 0.6 of 635, which is 381.
    EXPECT_NEAR(X(top->assemblyBarFill), sixty, 0.01f);
}

TEST_F(FightBarsTest, HidingABarFadesItThenTakesItAwayAndShowingItBringsItBackOpaque) {
    top->ShowAssemblyBar();
    top->HideAssemblyBar();
    // The two waits of 0.15 s bracket the fade: after the first it is still running, after the
    // second the container is off.
    Seconds(0.15f);
    EXPECT_TRUE(top->assemblyBarContainer->activeSelf());
    const float midway = top->assemblyBarLabel->color().a;
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 1.0f);
    Seconds(0.15f);
    EXPECT_FALSE(top->assemblyBarContainer->activeSelf());
    EXPECT_FLOAT_EQ(top->assemblyBarLabel->color().a, 0.0f);

    top->ShowAssemblyBar();
    EXPECT_TRUE(top->assemblyBarContainer->activeSelf());
    EXPECT_FLOAT_EQ(top->assemblyBarLabel->color().a, 1.0f);
    // Longer than the fade, so a hide left over from before would have taken the bar away by now.
    Seconds(0.5f);
    EXPECT_TRUE(top->assemblyBarContainer->activeSelf());

    top->ShowHealthBars();
    top->HideHealthBar();
    Seconds(0.3f);
    EXPECT_FALSE(top->healthBarsContainer->activeSelf());
    EXPECT_FLOAT_EQ(top->charRobotAvatar->color().a, 0.0f);
}

TEST_F(FightBarsTest, TheHealthBarsFillFromOppositeSides) {
    // Both empty positions are read before the first show, as the layout gives them, and serve as
    // the zero point for the whole test.
    const float charEmpty = X(top->charBarFill);
    const float bossEmpty = X(top->bossBarFill);
    top->ShowHealthBars();
    EXPECT_TRUE(top->healthBarsContainer->activeSelf());
    EXPECT_FLOAT_EQ(top->currentCharHealthPercentage(), 1.0f);
    EXPECT_NEAR(X(top->charBarFill), charEmpty + Pixels(300.0f), 0.01f);
    // The boss's fill grows towards negative x, the character's towards positive x. At health 0.25
    // the boss's fill stands 75 left of empty, and at 0.4 the character's stands 120 right of it.
    EXPECT_NEAR(X(top->bossBarFill), bossEmpty - Pixels(300.0f), 0.01f);

    top->UpdateCharHealthBar(0.4f, false);
    top->UpdateBossHealthBar(0.25f, false);
    EXPECT_NEAR(X(top->charBarFill), charEmpty + 0.4f * Pixels(300.0f), 0.01f);
    EXPECT_NEAR(X(top->bossBarFill), bossEmpty - 0.25f * Pixels(300.0f), 0.01f);

    // Animated, the fill eases to the new health in 0.2 s.
    top->UpdateBossHealthBar(0.05f, true);
    Frames(3);
    EXPECT_LT(top->currentBossHealthPercentage(), 0.25f);
    EXPECT_GT(top->currentBossHealthPercentage(), 0.05f);
    Seconds(0.2f);
    EXPECT_NEAR(X(top->bossBarFill), bossEmpty - 0.05f * Pixels(300.0f), 0.01f);

    // The last hit takes a robot's health below zero: the bar just shows empty.
    top->UpdateCharHealthBar(-0.07f, true);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(top->currentCharHealthPercentage(), 0.0f);
    EXPECT_NEAR(X(top->charBarFill), charEmpty, 0.01f);

    // A fresh show starts both bars full again from the layout's empty fills.
    top->ShowHealthBars();
    // Before this show the bars stood at 0 and 0.05, so a show that kept the old health or
    // measured from the old position would fail here.
    EXPECT_NEAR(X(top->charBarFill), charEmpty + Pixels(300.0f), 0.01f);
    EXPECT_NEAR(X(top->bossBarFill), bossEmpty - Pixels(300.0f), 0.01f);
}

TEST_F(FightBarsTest, TheRobotPortraitsTakeTheSpritesTheRobotsGive) {
    top->SetCharRobotAvatar("helmet_7_icon");
    top->SetBossRobotAvatar("helmet_12_icon");
    EXPECT_EQ(top->charRobotAvatar->sprite(), "helmet_7_icon");
    EXPECT_EQ(top->bossRobotAvatar->sprite(), "helmet_12_icon");
}

// One pulse lasts 0.4 s: up to 1.2 in the first half and back to 1 in the second. The first check,
// at 0.1 s, falls halfway up, near 1.1.
TEST_F(FightBarsTest, TheTapHintPulsesItsHandUntilItIsHidden) {
    Transform* hand = top->tapToFightHand->transform();
    top->ShowTapToFight();
    EXPECT_TRUE(top->tapToFightContainer->activeSelf());
    Seconds(0.1f);
    EXPECT_GT(hand->localScale().x, 1.05f);
    EXPECT_LT(hand->localScale().x, 1.15f);
    Seconds(0.1f);
    EXPECT_NEAR(hand->localScale().x, 1.2f, 0.01f);
    Seconds(0.2f);
    EXPECT_NEAR(hand->localScale().x, 1.0f, 0.01f);
    // It goes on for as long as the hint shows.
    Seconds(3.1f);
    EXPECT_TRUE(Tweens::IsTweening(hand));
    // By now 3.5 s have passed, eight pulses and 0.3 s, so the hand is halfway down again and
    // clear of its resting size.
    EXPECT_GT(hand->localScale().x, 1.05f);

    top->HideTapToFight();
    EXPECT_FALSE(top->tapToFightContainer->activeSelf());
    Frames(1);
    EXPECT_FALSE(Tweens::IsTweening(hand));
    // Hiding must also reset the scale, or the hand would keep the size it had when the pulse
    // stopped.
    EXPECT_FLOAT_EQ(hand->localScale().x, 1.0f);

    // Every tap of the fight hides it again; a second hide is harmless.
    top->HideTapToFight();
    top->ShowTapToFight();
    // After two hides in a row, a show must still start the pulse afresh.
    Seconds(0.1f);
    EXPECT_GT(hand->localScale().x, 1.05f);
}

}  // namespace
}  // namespace kestrel::hudtest
