/*
 * Plays the classic result screen through wins, failures and multiplier offers, and checks both
 * the stored balances and what the labels show. Each test builds its own GameEndRig, opens the
 * screen, then advances simulated frames to let count-ups, videos and delays pass. Balances are
 * read as soon as a payment is due, labels after the count has had time to finish. A started game
 * is the sign that the screen has gone on: the rig begins at 1, so 2 means one continuation.
 */
#include <string>
#include <vector>

#include <fmt/format.h>

#include <gtest/gtest.h>

#include "GameEndRig.h"
#include "engine/core/Time.h"
#include "game/behaviours/ui/screens/ResultScreenSteps.h"

namespace kestrel::testing {
namespace {

TEST(ClassicResult, GemsAreAQuarterOfTheCoinsAndNoCoinsMeansNoMultiplier) {
    struct Case {
        int coins;
        int gems;
    };
    // Gems are the coins divided by four and rounded down: 3 gives 0, 4 gives 1 and 103 gives 25.
    // They reach the profile as the screen opens, before a frame has run, so a starting total of
    // 10 becomes 35 in the last case.
    for (const Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{103, 25}}) {
        SCOPED_TRACE(c.coins);
        GameEndRig rig;
        ASSERT_TRUE(rig.videoReady());
        rig.data().SetTotalGems(10);
        rig.screen->ShowLevelCompleted(c.coins, 1.0f, {});
        EXPECT_EQ(rig.screen->gemsCollected(), c.gems);
        EXPECT_EQ(rig.data().TotalGems(), 10 + c.gems);
        EXPECT_TRUE(GameEndRig::Active(rig.screen->gemsCollectedContainer));
        EXPECT_FALSE(GameEndRig::Active(rig.screen->multiplierContainer));
        // A video is ready, so only a win without coins goes without the multiplier.
        EXPECT_EQ(GameEndRig::Active(rig.screen->multiplierRewardButton), c.coins > 0);
        EXPECT_EQ(GameEndRig::Active(rig.screen->continueButton), c.coins == 0);
        // The labels count up over time, so the text is compared after 1.6 s, when the final
        // figure stands.
        rig.Seconds(1.6f);
        EXPECT_EQ(GameEndRig::Text(rig.screen->gemsCollectedLabel), fmt::format("+{}", c.gems));
        EXPECT_EQ(GameEndRig::Text(rig.screen->coinsCollectedLabel2), fmt::format("+{}", c.coins));
        EXPECT_EQ(rig.top->currentGemsNumber(), 10 + c.gems);
    }
}

TEST(ClassicResult, WithoutVideoOrTicketsOnlyContinueIsOffered) {
    for (int tickets : {0, 1}) {
        SCOPED_TRACE(tickets);
        GameEndRig rig(AdViewerMode::None);
        rig.data().SetTotalTickets(tickets);
        rig.screen->ShowLevelCompleted(100, 1.0f, {});
        EXPECT_EQ(GameEndRig::Active(rig.screen->multiplierRewardButton), tickets > 0);
        EXPECT_EQ(GameEndRig::Active(rig.screen->continueButton), tickets == 0);
    }
}

TEST(ClassicResult, LevelMultiplierLayoutShowsTheMultiplierWithOneDecimal) {
    GameEndRig rig;
    // Taken before the screen opens, because the multiplier layout moves this container 216 units
    // to the left of where it was built.
    const Vec3 layout = rig.screen->coinsCollectedMultiplierContainer->transform()->localPosition();
    rig.screen->ShowLevelCompleted(30, 1.5f, {});
    EXPECT_EQ(GameEndRig::Text(rig.screen->multiplierLabel), "x1.5");
    EXPECT_TRUE(GameEndRig::Active(rig.screen->multiplierContainer));
    EXPECT_TRUE(GameEndRig::Active(rig.screen->gemsCollectedMultiplierContainer));
    EXPECT_TRUE(GameEndRig::Active(rig.screen->coinsCollectedMultiplierContainer));
    EXPECT_FALSE(GameEndRig::Active(rig.screen->coinsCollectedContainer));
    EXPECT_FALSE(GameEndRig::Active(rig.screen->gemsCollectedContainer));
    const Vec3 moved = rig.screen->coinsCollectedMultiplierContainer->transform()->localPosition();
    EXPECT_NEAR(moved.x, layout.x - 216.0f, 1e-3f);
    EXPECT_NEAR(moved.y, layout.y, 1e-3f);
    EXPECT_TRUE(rig.screen->bossFightCompleted());
    // Gems are paid with a level multiplier too.
    EXPECT_EQ(rig.screen->gemsCollected(), 7);
}

TEST(ClassicResult, WholeLevelMultiplierKeepsItsDecimal) {
    GameEndRig rig;
    rig.screen->ShowLevelCompleted(30, 2.0f, {});
    EXPECT_EQ(GameEndRig::Text(rig.screen->multiplierLabel), "x2.0");
}

TEST(ClassicResult, CollectedItemsAreUnlockedOnceAndKnownOnesSkipped) {
    GameEndRig rig;
    const std::string before = rig.data().UnlockedItems();
    // Counted beforehand so that unlock events sent while the rig was being set up do not disturb
    // the comparison.
    const std::size_t sentBefore = GameEndRig::Sent("skin_unlock").size();
    // body_1 is already unlocked and the second body_9 is a repeat, so two of the four entries
    // remain. The unlocked list grows by plain concatenation, while the list of new items puts a
    // comma after each id, the last one included.
    rig.screen->ShowLevelCompleted(5, 1.0f, {"body_9", "body_1", "body_9", "helmet_12"});
    EXPECT_EQ(rig.data().UnlockedItems(), before + "body_9helmet_12");
    EXPECT_EQ(rig.data().NewItems(), "body_9,helmet_12,");
    const std::vector<AnalyticsRecord> sent = GameEndRig::Sent("skin_unlock");
    ASSERT_EQ(sent.size(), sentBefore + 2);
    EXPECT_EQ(sent.back().parameters["skin_name"], "helmet_12");
    EXPECT_EQ(sent.back().parameters["skin_rarity"], "rare");
    EXPECT_EQ(sent.back().parameters["unlock_type"], "random_achievement");
}

TEST(ClassicResult, TripleWithTicketPaysTheSurplusAndCountsUp) {
    GameEndRig rig;
    rig.data().SetTotalCoins(100);
    rig.data().SetTotalTickets(2);
    rig.screen->ShowLevelCompleted(100, 1.0f, {});
    ASSERT_EQ(rig.screen->gemsCollected(), 25);
    const int gems = rig.data().TotalGems();
    // At 40 degrees the dial reads x3, so the small labels promise 3 * 100 = 300 coins and 3 * 25
    // = 75 gems.
    rig.HoldNeedleAt(40.0f);
    ASSERT_EQ(rig.multiplier()->currentMultiplier(), 3);
    EXPECT_EQ(GameEndRig::Text(rig.multiplier()->coinsCollectedLabelSmallLabel), "+300");
    EXPECT_EQ(GameEndRig::Text(rig.multiplier()->gemsCollectedLabelSmallLabel), "+75");

    GameEndRig::Click(rig.multiplier()->rewardButton);
    EXPECT_EQ(rig.data().TotalTickets(), 1);
    EXPECT_EQ(rig.top->currentTicketsNumber(), 1);
    // The surplus alone is paid. The 100 coins were in the balance before the screen opened, so x3
    // adds 200; the 25 gems were credited on opening, so x3 adds 50.
    EXPECT_EQ(rig.data().TotalCoins(), 300);
    EXPECT_EQ(rig.data().TotalGems(), gems + 50);
    EXPECT_FALSE(rig.multiplier()->isNeedleSwinging());
    EXPECT_TRUE(rig.ads->overlay().showing == false);

    rig.Seconds(1.6f);
    EXPECT_EQ(GameEndRig::Text(rig.screen->coinsCollectedLabel), "+300");
    EXPECT_EQ(GameEndRig::Text(rig.screen->coinsCollectedLabel2), "+300");
    EXPECT_EQ(GameEndRig::Text(rig.screen->gemsCollectedLabel), "+75");
    EXPECT_EQ(rig.top->currentCoinsNumber(), 300);
    // The new game waits 2 s after the payment: not yet started at 1.6 s, started at 2.1 s.
    EXPECT_EQ(rig.gamesStarted(), 1);
    rig.Seconds(0.5f);
    EXPECT_EQ(rig.gamesStarted(), 2);
}

TEST(ClassicResult, MultiplierPaymentByVideoOrNothing) {
    struct Case {
        const char* name;
        AdViewerMode mode;
        bool paid;
        float waitingAt;  // seconds after the click
        float continuedBy;
    };
    // A watched video (0.5 s) pays, then waits 2 s; a declined one goes on at once.
    for (const Case c : {Case{"watched", AdViewerMode::Watch, true, 2.3f, 2.7f},
                         Case{"declined", AdViewerMode::Cancel, false, 0.0f, 0.2f}}) {
        SCOPED_TRACE(c.name);
        GameEndRig rig(c.mode);
        rig.data().SetTotalCoins(40);
        rig.screen->ShowLevelCompleted(40, 1.0f, {});
        const int gems = rig.data().TotalGems();
        rig.HoldNeedleAt(0.0f);
        ASSERT_EQ(rig.multiplier()->currentMultiplier(), 5);
        GameEndRig::Click(rig.multiplier()->rewardButton);
        EXPECT_EQ(rig.data().TotalTickets(), 0);
        // The two times bracket the moment the screen goes on. For the watched video that is 0.5 +
        // 2 = 2.5 s after the click, between 2.3 and 2.7; for the declined one it falls within the
        // first 0.2 s.
        rig.Seconds(c.waitingAt);
        EXPECT_EQ(rig.gamesStarted(), 1);
        rig.Seconds(c.continuedBy - c.waitingAt);
        // At x5 the surplus is four times the amount: 40 + 160 = 200 coins, and four times the 10
        // gems already credited. A declined video leaves both balances as they were.
        EXPECT_EQ(rig.data().TotalCoins(), c.paid ? 200 : 40);
        EXPECT_EQ(rig.data().TotalGems(), c.paid ? gems + 40 : gems);
        EXPECT_EQ(rig.gamesStarted(), 2);
        const std::vector<AnalyticsRecord> started = GameEndRig::Sent("video_ads_started");
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started.back().parameters["placement"], "gameend_success_get_x3_battle");
    }
}

TEST(ClassicResult, PaymentWithoutTicketOrVideoContinuesAtOnceUnpaid) {
    GameEndRig rig(AdViewerMode::None);
    bool paid = false;
    int continued = 0;
    // No frame is run after this call, so the continuation has to be called before it returns,
    // without the 2 s delay that follows a payment.
    ResultScreenSteps::PayForMultiplier(
        rig.screen, rig.top, "gameend_success_get_x3_battle", 2.0f, [&] { paid = true; }, [&] { ++continued; });
    EXPECT_FALSE(paid);
    EXPECT_EQ(continued, 1);
}

TEST(ClassicResult, PaymentDelayRunsOnRealTime) {
    GameEndRig rig;
    rig.data().SetTotalTickets(1);
    int continued = 0;
    // At a quarter speed, the 2.1 s run below would be about half a second of scaled time, so a
    // delay on scaled time would not have ended by the last check.
    Time::SetTimeScale(0.25f);
    ResultScreenSteps::PayForMultiplier(
        rig.screen, rig.top, "gameend_success_get_x3_battle", 2.0f, [] {}, [&] { ++continued; });
    rig.Seconds(1.9f);
    EXPECT_EQ(continued, 0);
    rig.Seconds(0.2f);
    EXPECT_EQ(continued, 1);
    // Set through a static call that the rig's destructor does not undo, so it is put back by
    // hand.
    Time::SetTimeScale(1.0f);
}

TEST(ClassicResult, NoThanksContinuesOnceAndOnlyAfterItShows) {
    GameEndRig rig;
    rig.data().SetCurrentLevel(2);
    rig.screen->ShowLevelCompleted(20, 1.0f, {});
    MultiplierRewardButton* button = rig.multiplier();
    ASSERT_TRUE(GameEndRig::Active(button->noThanksButton));
    // The button is already visible but not yet interactable, so this early click must leave the
    // game count at 1.
    GameEndRig::Click(button->noThanksButton);
    EXPECT_EQ(rig.gamesStarted(), 1);
    rig.Seconds(2.4f);
    ASSERT_TRUE(button->noThanksButton->interactable());
    EXPECT_NEAR(button->noThanksButton->GetComponentInChildren<Label>(true)->color().a, 0.48f, 1e-3f);
    // The first of these three clicks continues; the repeat and the late reward click must neither
    // start another game nor pay.
    GameEndRig::Click(button->noThanksButton);
    GameEndRig::Click(button->noThanksButton);
    GameEndRig::Click(button->rewardButton);
    EXPECT_EQ(rig.gamesStarted(), 2);
    EXPECT_EQ(rig.data().TotalCoins(), 0);
}

TEST(ClassicResult, FailureOffersOnlyContinue) {
    GameEndRig rig;
    rig.data().SetCurrentLevel(4);
    // A lost level goes on through the continue button, with no multiplier and no coin display,
    // even though the rig has a video to offer.
    rig.screen->ShowLevelFailed();
    EXPECT_TRUE(GameEndRig::Active(rig.screen->ribbonFail));
    EXPECT_FALSE(GameEndRig::Active(rig.screen->ribbonSuccess));
    EXPECT_FALSE(GameEndRig::Active(rig.screen->coinsCollectedContainer));
    EXPECT_FALSE(GameEndRig::Active(rig.screen->multiplierRewardButton));
    ASSERT_TRUE(GameEndRig::Active(rig.screen->continueButton));
    rig.Seconds(0.6f);
    GameEndRig::Click(rig.screen->continueButton);
    EXPECT_EQ(rig.gamesStarted(), 2);
    EXPECT_FALSE(GameEndRig::Active(rig.screen->newItemContainer));
}

}  // namespace
}  // namespace kestrel::testing
