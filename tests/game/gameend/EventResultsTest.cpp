// The two event result screens on the rig's managers: the stage and lock bookkeeping, the
// count-ups, the multiplier that brings the whole amount to the multiplied figure, and the
// offers a screen leaves out.
#include <string>

#include "GameEndRig.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Image.h"
#include "game/behaviours/ui/screens/GameEndEventsUIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndSurvivalEventUIBehaviour.h"
#include "game/behaviours/ui/screens/ResultScreenSteps.h"
#include "game/content/screens/EventsResultContent.h"
#include "game/managers/AdPlacement.h"

namespace kestrel::testing {
namespace {

// Puts both event screens on one rig, although a test normally drives just one of them. The
// builders take only the canvas transform, so the top bar is assigned by hand before the first
// frame runs. The screen pointers own nothing and are valid as long as the rig's engine is.
struct EventResults {
    explicit EventResults(AdViewerMode mode = AdViewerMode::Watch) : rig(mode) {
        dontDie = EventsResultContent::BuildDontDie(rig.canvas->transform());
        dontDie->topUIBehaviour = rig.top;
        survival = EventsResultContent::BuildSurvival(rig.canvas->transform());
        survival->topUIBehaviour = rig.top;
        rig.Frames(1);
        // A video is loaded by the time a result shows.
        rig.Seconds(0.5f);
    }
    // The needle held where the dial reads `multiplier`.
    void HoldNeedleOn(MultiplierRewardButton* button, int multiplier) {
        // Searches in whole degrees from 0 and takes the first angle whose zone has the wanted
        // multiplier, so tests name a multiplier and not an angle. For x5 that is 0, for x3 it is
        // 20 and for x2 it is 67. Angles without a zone yield an empty optional and are passed
        // over.
        for (float angle = 0.0f; angle < 360.0f; angle += 1.0f) {
            const auto zone = MultiplierRewardButton::ZoneForAngle(angle);
            if (zone && zone->multiplier == multiplier) {
                // The swing has to be stopped before the angle is written, or the next frame would
                // move the arrow on. The frame after it lets the button read the new angle.
                Tweens::Kill(button);
                button->arrow->SetLocalEulerAngles(Vec3(0.0f, 0.0f, angle));
                rig.Frames(1);
                return;
            }
        }
        // FAIL returns from this helper alone; the calling test is marked as failed but keeps
        // running.
        FAIL() << "no zone for x" << multiplier;
    }
    // Expected texts come from the same formatter and style as the count-up, so comparisons turn
    // on the number reached and need no grouping rules written out here.
    static std::string Counted(int value) {
        return ResultScreenSteps::CountText(value, ResultScreenSteps::CountStyle::PlusFormatted);
    }

    GameEndRig rig;
    GameEndEventsUIBehaviour* dontDie = nullptr;
    GameEndSurvivalEventUIBehaviour* survival = nullptr;
};

// The level controller credited the prize before the screen opened; taking x m adds the rest,
// so the prize counts m times in all, paid with the ticket when one is held, else the video.
TEST(EventResultsTest, TheDontDieMultiplierBringsThePrizeToTheMultipliedAmount) {
    struct Case {
        const char* name;
        PrizeType type;
        int amount;
        int multiplier;
        int tickets;
    };
    // The rows cover both currencies, the three multipliers and both ways to pay. With no ticket
    // the watched video is used instead, and it then leaves the ticket count at 0.
    const Case cases[] = {
        {"coins x3 for a ticket", PrizeType::Coins, 300, 3, 2},
        {"gems x5 for a ticket", PrizeType::Gems, 40, 5, 1},
        {"coins x2 for a video", PrizeType::Coins, 1500, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventResults t;
        PlayerDataManager& data = t.rig.data();
        data.SetTotalCoins(1000);
        data.SetTotalGems(100);
        data.SetTotalTickets(c.tickets);
        data.SetEventDontDieCurrentStage(2);
        const bool gems = c.type == PrizeType::Gems;
        // The balance stands for one that already includes the prize. Opening the screen must not
        // add it again, which the sum after the payment would reveal.
        const int before = gems ? data.TotalGems() : data.TotalCoins();
        t.dontDie->ShowLevelCompleted(c.type, c.amount, "");
        ASSERT_TRUE(GameEndRig::Active(t.dontDie->multiplierRewardButton));
        EXPECT_FALSE(GameEndRig::Active(t.dontDie->getButton));
        EXPECT_EQ(t.dontDie->multiplierRewardButton->type(),
                  gems ? MultiplierButtonType::GemsOnly : MultiplierButtonType::CoinsOnly);
        EXPECT_EQ(GameEndRig::Active(t.dontDie->gemIcon), gems);
        EXPECT_EQ(GameEndRig::Active(t.dontDie->coinIcon), !gems);
        t.rig.Seconds(1.6f);
        EXPECT_EQ(GameEndRig::Text(t.dontDie->coinsCollectedLabel), EventResults::Counted(c.amount));

        t.HoldNeedleOn(t.dontDie->multiplierRewardButton.Get(), c.multiplier);
        GameEndRig::Click(t.dontDie->multiplierRewardButton->rewardButton);
        t.rig.Seconds(1.0f);  // a video plays for half a second
        const int whole = c.amount * c.multiplier;
        // Adds the whole amount less the part already credited: 1000 + 900 - 300 = 1600 for the
        // first row, 100 + 200 - 40 = 260 for the second and 1000 + 3000 - 1500 = 2500 for the
        // third.
        EXPECT_EQ(gems ? data.TotalGems() : data.TotalCoins(), before + whole - c.amount);
        // The other currency must keep its starting value, 1000 coins for a gem prize or 100 gems
        // for a coin prize.
        EXPECT_EQ(gems ? data.TotalCoins() : data.TotalGems(), gems ? 1000 : 100);
        EXPECT_EQ(data.TotalTickets(), c.tickets > 0 ? c.tickets - 1 : 0);
        t.rig.Seconds(1.0f);
        EXPECT_EQ(GameEndRig::Text(t.dontDie->coinsCollectedLabel), EventResults::Counted(whole));
        // The new game follows two seconds after the payment.
        const int games = t.rig.gamesStarted();
        // A video ends about 0.5 s after the click, so its new game is due near 2.5 s. The count
        // was taken at 2.0 s and this runs on to 3.2 s.
        t.rig.Seconds(1.2f);
        EXPECT_EQ(t.rig.gamesStarted(), games + 1);
    }
}

TEST(EventResultsTest, ADontDieWinBooksTheStageAndTheFifthClosesTheCycle) {
    {
        // The inner block ends this rig before the next is built. Rigs install their clock,
        // settings and services globally, and the destructor of one that lived longer would clear
        // what the next had installed.
        EventResults t;
        PlayerDataManager& data = t.rig.data();
        data.SetEventDontDieCurrentStage(3);
        data.SetEventDontDiePaid(true);
        t.dontDie->ShowLevelCompleted(PrizeType::Coins, 300, "");
        EXPECT_EQ(data.EventDontDieCurrentStage(), 4);
        EXPECT_TRUE(data.LastGameEndWasDontDieEvent());
        EXPECT_TRUE(data.EventDontDiePaid());
        EXPECT_TRUE(GameEndRig::Active(t.dontDie->ribbonSuccess));
        EXPECT_FALSE(GameEndRig::Active(t.dontDie->ribbonFail));
    }
    EventResults fifth;
    PlayerDataManager& done = fifth.rig.data();
    // Winning stage 5 wraps the stage to 0 instead of going on to 6. It also clears the paid flag,
    // which a win at stage 3 leaves set, and moves the prize index from 1 to 2 for the next cycle.
    done.SetEventDontDieCurrentStage(5);
    done.SetEventDontDiePaid(true);
    done.SetCurrentEventPrizeIndex(1);
    fifth.dontDie->ShowLevelCompleted(PrizeType::Gems, 1000, "");
    EXPECT_EQ(done.EventDontDieCurrentStage(), 0);
    EXPECT_FALSE(done.EventDontDiePaid());
    EXPECT_FALSE(done.LastGameEndWasDontDieEvent());
    EXPECT_EQ(done.CurrentEventPrizeIndex(), 2);
    // MinValue stands for a date not set, so any other value shows that the completion was
    // recorded.
    EXPECT_NE(done.EventDontDieCompletedDate(), DateTime::MinValue());
}

// No multiplier for an item, a zero prize, or a player with neither a ticket nor a video: the
// pulsing get button goes on instead.
TEST(EventResultsTest, TheDontDieScreenOffersTheGetButtonWhereNoMultiplierIsDue) {
    struct Case {
        const char* name;
        PrizeType type;
        int amount;
        AdViewerMode ads;
        int tickets;
    };
    // Each row takes away one condition for the offer. The first two hold tickets and have a
    // video, so only the kind or size of the prize can rule the multiplier out; the last has a
    // proper prize but neither ticket nor video.
    const Case cases[] = {
        {"item", PrizeType::Item, 0, AdViewerMode::Watch, 3},
        {"zero coins", PrizeType::Coins, 0, AdViewerMode::Watch, 3},
        {"no way to pay", PrizeType::Gems, 40, AdViewerMode::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventResults t(c.ads);
        t.rig.data().SetTotalTickets(c.tickets);
        t.rig.data().SetEventDontDieCurrentStage(1);
        const int coins = t.rig.data().TotalCoins();
        t.dontDie->ShowLevelCompleted(c.type, c.amount, "");
        EXPECT_FALSE(GameEndRig::Active(t.dontDie->multiplierRewardButton));
        EXPECT_TRUE(GameEndRig::Active(t.dontDie->getButton));
        // A win without a multiplier goes on through the get button; the continue button belongs
        // to a lost stage.
        EXPECT_FALSE(GameEndRig::Active(t.dontDie->continueButton));
        EXPECT_EQ(GameEndRig::Active(t.dontDie->itemContainer), c.type == PrizeType::Item);
        EXPECT_EQ(GameEndRig::Active(t.dontDie->coinsCollectedContainer), c.type != PrizeType::Item);
        const int games = t.rig.gamesStarted();
        GameEndRig::Click(t.dontDie->getButton);
        // The second click comes before a frame has run and must not start a second game.
        GameEndRig::Click(t.dontDie->getButton);
        t.rig.Frames(2);
        EXPECT_EQ(t.rig.gamesStarted(), games + 1);
        EXPECT_EQ(t.rig.data().TotalCoins(), coins);
    }
}

TEST(EventResultsTest, ALostStageKeepsTheStageAndAsksForANewEntry) {
    EventResults t;
    PlayerDataManager& data = t.rig.data();
    data.SetEventDontDieCurrentStage(3);
    data.SetEventDontDiePaid(true);
    // Losing keeps stage 3, so the player tries the same stage again, but clears the paid flag, so
    // the entry has to be paid once more.
    t.dontDie->ShowLevelFailed();
    EXPECT_EQ(data.EventDontDieCurrentStage(), 3);
    EXPECT_FALSE(data.EventDontDiePaid());
    EXPECT_TRUE(data.LastGameEndWasFailedDontDieEvent());
    EXPECT_TRUE(GameEndRig::Active(t.dontDie->ribbonFail));
    EXPECT_FALSE(GameEndRig::Active(t.dontDie->ribbonSuccess));
    EXPECT_FALSE(GameEndRig::Active(t.dontDie->coinsCollectedContainer));
    EXPECT_FALSE(GameEndRig::Active(t.dontDie->multiplierRewardButton));
    EXPECT_FALSE(GameEndRig::Active(t.dontDie->getButton));
    ASSERT_TRUE(GameEndRig::Active(t.dontDie->continueButton));
    const int games = t.rig.gamesStarted();
    GameEndRig::Click(t.dontDie->continueButton);
    t.rig.Frames(2);
    EXPECT_EQ(t.rig.gamesStarted(), games + 1);
}

// The run's coins and gems were credited when it ended; the screen counts them up with the
// kills, and x m brings both to m times the run's amounts.
TEST(EventResultsTest, TheSurvivalScreenCountsTheRunUpAndMultipliesBothAmounts) {
    EventResults t;
    PlayerDataManager& data = t.rig.data();
    data.SetEventEndlessSurvivalPaid(true);
    data.SetTotalTickets(1);
    data.SetTotalCoins(5000);
    data.SetTotalGems(200);
    // The arguments are gems, coins and kills, in that order. Opening the screen is enough to
    // close the run: the paid flag is cleared and the completion date set before a button is
    // pressed.
    t.survival->ShowLevelCompleted(65, 1234, 87);
    EXPECT_FALSE(data.EventEndlessSurvivalPaid());
    EXPECT_NE(data.EventEndlessSurvivalCompletedDate(), DateTime::MinValue());
    ASSERT_TRUE(GameEndRig::Active(t.survival->multiplierRewardButton));
    EXPECT_EQ(t.survival->multiplierRewardButton->type(), MultiplierButtonType::GemsAndCoins);
    EXPECT_FALSE(GameEndRig::Active(t.survival->getButton));
    t.rig.Seconds(0.5f);
    // Half a second in, the count must still be under way; this tells an animated label from one
    // set to its final text at once.
    EXPECT_NE(GameEndRig::Text(t.survival->coinsCollectedLabel), EventResults::Counted(1234));
    t.rig.Seconds(1.1f);
    EXPECT_EQ(GameEndRig::Text(t.survival->coinsCollectedLabel), EventResults::Counted(1234));
    EXPECT_EQ(GameEndRig::Text(t.survival->gemsCollectedLabel), EventResults::Counted(65));
    // Kills are shown as a bare number, without the plus sign that the rewards carry.
    EXPECT_EQ(GameEndRig::Text(t.survival->enemiesKilledLabel), "87");

    t.HoldNeedleOn(t.survival->multiplierRewardButton.Get(), 5);
    GameEndRig::Click(t.survival->multiplierRewardButton->rewardButton);
    // The run's own amounts are already in the balances, so x5 adds four times each: 5000 + 4936 =
    // 9936 coins and 200 + 260 = 460 gems. A ticket pays within the click itself, so no frame is
    // needed before these checks.
    EXPECT_EQ(data.TotalCoins(), 5000 + 1234 * 4);
    EXPECT_EQ(data.TotalGems(), 200 + 65 * 4);
    EXPECT_EQ(data.TotalTickets(), 0);
    t.rig.Seconds(1.6f);
    // The labels show five times the run, 6170 coins and 325 gems, and not the surplus that was
    // paid.
    EXPECT_EQ(GameEndRig::Text(t.survival->coinsCollectedLabel), EventResults::Counted(1234 * 5));
    EXPECT_EQ(GameEndRig::Text(t.survival->gemsCollectedLabel), EventResults::Counted(65 * 5));
}

// A run without coins offers no multiplier, even with gems; nor does one with no way to pay.
TEST(EventResultsTest, ASurvivalRunWithoutCoinsOrPaymentGoesStraightToTheGetButton) {
    struct Case {
        const char* name;
        int coins;
        AdViewerMode ads;
        int tickets;
    };
    // Both runs bring 30 gems. The first has tickets and a video but no coins to multiply; the
    // second has 90 coins but no means of paying.
    const Case cases[] = {{"no coins", 0, AdViewerMode::Watch, 2}, {"no way to pay", 90, AdViewerMode::None, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventResults t(c.ads);
        t.rig.data().SetTotalTickets(c.tickets);
        t.survival->ShowLevelCompleted(30, c.coins, 4);
        EXPECT_FALSE(GameEndRig::Active(t.survival->multiplierRewardButton));
        ASSERT_TRUE(GameEndRig::Active(t.survival->getButton));
        const int games = t.rig.gamesStarted();
        GameEndRig::Click(t.survival->getButton);
        t.rig.Frames(2);
        EXPECT_EQ(t.rig.gamesStarted(), games + 1);
    }
}

// A declined video pays nothing and goes on at once.
TEST(EventResultsTest, ADeclinedVideoPaysNothing) {
    EventResults t(AdViewerMode::Cancel);
    PlayerDataManager& data = t.rig.data();
    data.SetTotalTickets(0);
    data.SetTotalCoins(700);
    // The 700 coins are taken to include the prize of 300, so the balance has to stay at 700
    // through both the opening and the refusal.
    t.dontDie->ShowLevelCompleted(PrizeType::Coins, 300, "");
    ASSERT_TRUE(GameEndRig::Active(t.dontDie->multiplierRewardButton));
    const int games = t.rig.gamesStarted();
    GameEndRig::Click(t.dontDie->multiplierRewardButton->rewardButton);
    // One second covers the simulated video but not the 2 s wait that follows a payment, so a new
    // game by now shows that the wait was skipped.
    t.rig.Seconds(1.0f);
    EXPECT_EQ(data.TotalCoins(), 700);
    EXPECT_EQ(t.rig.gamesStarted(), games + 1);
}

TEST(EventResultsTest, PrizeModelsStandByTheirDepartment) {
    using Pose = GameEndEventsUIBehaviour::ItemPose;
    struct Case {
        const char* id;
        float scale;
        float lift;
        bool lowerEffect;
    };
    // One id for each kind of prize model, and "other" for an id that matches none and keeps scale
    // 1 with no lift. Only the legs lower the effect and only the element is raised, by 0.2.
    const Case cases[] = {
        {"body_3", 0.8f, 0.0f, false},   {"hands_12", 0.8f, 0.0f, false},  {"legs_4", 0.65f, 0.0f, true},
        {"helmet_7", 1.5f, 0.0f, false}, {"element_2", 3.0f, 0.2f, false}, {"other", 1.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        // PoseFor is static and works from the id alone, so no rig or screen is needed.
        const Pose pose = GameEndEventsUIBehaviour::PoseFor(c.id);
        EXPECT_FLOAT_EQ(pose.scale, c.scale) << c.id;
        EXPECT_FLOAT_EQ(pose.modelOffset.y, c.lift) << c.id;
        EXPECT_EQ(pose.lowerEffect, c.lowerEffect) << c.id;
    }
}

}  // namespace
}  // namespace kestrel::testing
