/*
 * Drives the PvP result screen through won and lost rounds and checks the board, the coin
 * multiplier, the continue button and the layout. PvpResult builds the screen on a GameEndRig and
 * loads the countries and names that ShowLevelCompleted takes. A test sets tickets and coins in
 * the rig's data first, then shows the result, then advances the rig's time: the new place is
 * stored at once, while the labels follow only after their animation.
 */
#include <string>

#include "../gameend/GameEndRig.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRect.h"
#include "game/behaviours/ui/FlagUIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndPvpUIBehaviour.h"
#include "game/behaviours/ui/screens/LeaderboardRowUIBehaviour.h"
#include "game/configs/ConfigLoader.h"
#include "game/content/screens/GameEndPvpContent.h"

namespace kestrel::testing {
namespace {

// The result screen on the rig's managers, with the shipped countries and names.
struct PvpResult {
    // The mode goes to the rig, which decides whether a video can pay for the multiplier. The top
    // UI is attached before the first frame runs.
    explicit PvpResult(AdViewerMode mode = AdViewerMode::Watch) : rig(mode) {
        screen = GameEndPvpContent::Build(rig.canvas->transform());
        screen->topUIBehaviour = rig.top;
        rig.Frames(1);
        countries = ConfigLoader::Load<CountryConfigs>().value();
        names = ConfigLoader::LoadText(GameConfigs::kPlayerNamesFile).value();
    }
    static std::string Text(const Ref<Label>& label) { return GameEndRig::Text(label); }
    LeaderboardRowUIBehaviour* Row(int i) const { return screen->orderedRows()[static_cast<std::size_t>(i)]; }
    // The needle held where the dial reads `multiplier`.
    void HoldNeedleOn(int multiplier) {
        // Tries whole degrees from 0 to 359 and stops at the first whose zone pays the wanted
        // multiplier. The running tween is killed before the angle is set, or it could turn the
        // needle on; the frame afterwards lets the button take up the new angle.
        for (float angle = 0.0f; angle < 360.0f; angle += 1.0f) {
            const auto zone = MultiplierRewardButton::ZoneForAngle(angle);
            if (zone && zone->multiplier == multiplier) {
                Tweens::Kill(screen->multiplierRewardButton.Get());
                screen->multiplierRewardButton->arrow->SetLocalEulerAngles(Vec3(0.0f, 0.0f, angle));
                rig.Frames(1);
                return;
            }
        }
        FAIL() << "no zone for x" << multiplier;
    }

    GameEndRig rig;
    GameEndPvpUIBehaviour* screen = nullptr;
    CountryConfigs countries;
    std::string names;
};

TEST(PvpResultTest, PlacesFollowTheBoardAndAreNotClamped) {
    struct Case {
        int stored, rows, draw, top, target;
    };
    // The top place is the stored one less (rows - 4), and the target lies 18 + draw below the
    // top. For 7625 with 30 rows and draw 3 that gives 7625 - 26 = 7599 and 7599 + 21 = 7620. A
    // stored 10 gives -16 and, with draw 1, 3: places run on past 1 into negative numbers.
    const Case cases[] = {
        {7625, 30, 0, 7599, 7617}, {7625, 30, 3, 7599, 7620}, {7625, 22, 2, 7607, 7627},
        {10, 30, 1, -16, 3},       {-40, 30, 0, -66, -48},
    };
    for (const Case& c : cases) {
        const auto places = GameEndPvpUIBehaviour::PlacesFor(c.stored, c.rows, c.draw);
        EXPECT_EQ(places.topScrollablePlace, c.top) << c.stored;
        EXPECT_EQ(places.target, c.target) << c.stored;
    }
}

TEST(PvpResultTest, ThirtyRowsAtTheStartingPlaceScrollTheWinnerUpTheBoard) {
    PvpResult t;
    ASSERT_EQ(t.rig.data().CurrentLeaderboardPlace(), 7625);
    t.rig.data().SetTotalTickets(0);
    t.screen->ShowLevelCompleted(40, "flag_us", t.countries, t.names);
    ASSERT_EQ(t.screen->orderedRows().size(), 30u);
    EXPECT_EQ(PvpResult::Text(t.Row(0)->placeLabel), "#7599");
    EXPECT_EQ(PvpResult::Text(t.Row(29)->placeLabel), "#7628");
    EXPECT_EQ(PvpResult::Text(t.screen->playerRow->placeLabel), "#7625");
    EXPECT_EQ(PvpResult::Text(t.screen->playerRow->playerNameLabel), "You");
    EXPECT_EQ(PvpResult::Text(t.screen->playerRow->collectedCoinsLabel), "+0");
    EXPECT_EQ(t.screen->playerRow->countryFlagImage->flagSprite(), "flag_us");
    for (int i = 0; i < 30; ++i) {
        const std::string name = PvpResult::Text(t.Row(i)->playerNameLabel);
        EXPECT_FALSE(name.empty());
        EXPECT_LE(ConfigLoader::Utf16Length(name), 10);
        EXPECT_FALSE(t.Row(i)->countryFlagImage->isNeutral()) << i;
    }
    // Stored at once; the board shows it after its 4 s climb.
    const int target = t.rig.data().CurrentLeaderboardPlace();
    // The top place 7599 plus 18 to 21, depending on the draw.
    EXPECT_GE(target, 7617);
    EXPECT_LE(target, 7620);
    t.rig.Seconds(0.5f + 4.0f + 0.1f);
    EXPECT_EQ(PvpResult::Text(t.screen->playerRow->placeLabel), "#" + std::to_string(target));
    EXPECT_EQ(PvpResult::Text(t.screen->playerRow->collectedCoinsLabel), "+40");
    // The row of the target place stands level with the player's row.
    const int row = target - t.screen->topScrollablePlace();
    EXPECT_GE(row, 18);
    EXPECT_LE(row, 21);
    // The rows are 100 apart and the player's row sits at the middle of the viewport.
    const auto* playerRect = t.screen->playerRow->GetComponent<RectTransform>();
    const float playerY = playerRect->anchoredPosition().y;
    EXPECT_NEAR(-playerY, playerRect->transform()->parent()->GetComponent<RectTransform>()->size().y * 0.5f, 0.5f);
    // A row's centre lies (row + 0.5) * 100 below the top of the content, 1850 for row 18. The
    // content has to rise by that much less the player row's own depth: with playerY at -400 the
    // scroll would be 1450.
    EXPECT_NEAR(t.screen->ScrollFor(row), playerY + (row + 0.5f) * 100.0f, 0.5f);
    EXPECT_NEAR(t.screen->leaderboardScrollableContainer->anchoredPosition().y, t.screen->ScrollFor(row), 0.5f);
    EXPECT_NE(t.rig.data().PvPTimerStart(), DateTime());
}

// The single ticket pays for the multiplier. Doubling 40 coins adds 80 to the 40 already credited,
// which makes 120, and the place becomes 7602, the fourth row of a board that starts at 7599.
TEST(PvpResultTest, FortyCoinsDoubledAddEightyAndLiftThePlayerToTheFourthRow) {
    PvpResult t;
    t.rig.data().SetTotalCoins(40);  // credited during the round
    t.rig.data().SetTotalTickets(1);
    t.screen->ShowLevelCompleted(40, "flag_gb", t.countries, t.names);
    EXPECT_TRUE(GameEndRig::Active(t.screen->multiplierRewardButton));
    EXPECT_FALSE(t.screen->closeButton->gameObject()->activeSelf());
    // Taken after the board's climb.
    t.rig.Seconds(4.6f);
    t.HoldNeedleOn(2);
    ASSERT_EQ(t.screen->multiplierRewardButton->currentMultiplier(), 2);
    ASSERT_TRUE(t.screen->multiplierRewardButton->rewardButton->interactable());
    GameEndRig::Click(t.screen->multiplierRewardButton->rewardButton);
    EXPECT_EQ(t.rig.data().TotalTickets(), 0);
    EXPECT_EQ(t.rig.data().TotalCoins(), 120);
    EXPECT_EQ(t.rig.data().CurrentLeaderboardPlace(), 7602);
    t.rig.Seconds(2.1f);
    EXPECT_EQ(PvpResult::Text(t.screen->playerRow->collectedCoinsLabel), "+80");
    EXPECT_EQ(PvpResult::Text(t.screen->playerRow->placeLabel), "#7602");
    // The count starts at 1 on this rig. It is still 1 at 2.1 s after the click, when the labels
    // are final, and 2 at 2.6 s, so the next game waits until the player has seen the result.
    EXPECT_EQ(t.rig.gamesStarted(), 1);
    t.rig.Seconds(0.5f);
    EXPECT_EQ(t.rig.gamesStarted(), 2);
}

// The two runs remove the offer for different reasons: with 0 coins there is nothing to multiply,
// and with 12 coins there is neither a ticket nor a video to pay with. Continue starts the next
// game without any wait.
TEST(PvpResultTest, NoCoinsOrNoWayToPayOffersOnlyContinue) {
    for (int coins : {0, 12}) {
        PvpResult t(coins > 0 ? AdViewerMode::None : AdViewerMode::Watch);
        t.rig.data().SetTotalTickets(0);
        ASSERT_TRUE(coins == 0 || !t.rig.videoReady());
        t.screen->ShowLevelCompleted(coins, "flag_zz", t.countries, t.names);
        EXPECT_FALSE(GameEndRig::Active(t.screen->multiplierRewardButton)) << coins;
        EXPECT_TRUE(GameEndRig::Active(t.screen->closeButton)) << coins;
        // A flag id no country has shows the neutral flag.
        EXPECT_TRUE(t.screen->playerRow->countryFlagImage->isNeutral());
        GameEndRig::Click(t.screen->closeButton);
        EXPECT_EQ(t.rig.gamesStarted(), 2);
    }
}

// A default DateTime stands for a cooldown that has not started. Losing starts it just as winning
// does, but the stored place stays at 7625.
TEST(PvpResultTest, ALostRoundStartsTheCooldownWithoutTheBoard) {
    PvpResult t;
    ASSERT_EQ(t.rig.data().PvPTimerStart(), DateTime());
    t.screen->ShowLevelFailed();
    EXPECT_NE(t.rig.data().PvPTimerStart(), DateTime());
    EXPECT_TRUE(GameEndRig::Active(t.screen->ribbonFail));
    EXPECT_FALSE(GameEndRig::Active(t.screen->ribbonSuccess));
    EXPECT_FALSE(GameEndRig::Active(t.screen->leaderboardContainer));
    EXPECT_FALSE(GameEndRig::Active(t.screen->multiplierRewardButton));
    EXPECT_TRUE(GameEndRig::Active(t.screen->closeButton));
    EXPECT_EQ(t.rig.data().CurrentLeaderboardPlace(), 7625);
}

}  // namespace
}  // namespace kestrel::testing

namespace kestrel::testing {
namespace {

// The result at the phone, tall-phone and tablet shapes: the ribbon, the board, the multiplier
// and the continue button inside the screen below the notch inset, none over another.
TEST(PvpResultLayoutTest, FitsThePhoneTallPhoneAndTabletShapes) {
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{1080, 1920}, Shape{1080, 2340}, Shape{1536, 2048}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Screen::SetSize(shape.width, shape.height);
        // With a ticket the multiplier is on offer; with no ticket and no video it is not. Both
        // arrangements have to fit.
        for (bool withMultiplier : {true, false}) {
            PvpResult t(withMultiplier ? AdViewerMode::Watch : AdViewerMode::None);
            t.rig.data().SetTotalTickets(withMultiplier ? 1 : 0);
            t.screen->ShowLevelCompleted(40, "flag_us", t.countries, t.names);
            t.rig.Frames(2);
            const float scale = static_cast<float>(shape.width) / 1080.0f;
            // The inset of 90 scales with the width. At 1536 x 2048 it becomes 128, so nothing may
            // reach above 1920.
            const float top = static_cast<float>(shape.height) - 90.0f * scale;
            std::vector<std::pair<std::string, UIRect>> shown;
            // Checks one part against the screen edges and keeps its rectangle for the pair check
            // below. Hidden parts are left out, since they cannot cover anything.
            auto take = [&](const std::string& name, GameObject* go) {
                auto* rect = go->GetComponent<RectTransform>();
                ASSERT_NE(rect, nullptr) << name;
                if (!rect->gameObject()->activeInHierarchy()) return;
                const UIRect r = rect->screenRect();
                EXPECT_GE(r.x, -0.5f) << name;
                EXPECT_GE(r.y, -0.5f) << name;
                EXPECT_LE(r.xMax(), static_cast<float>(shape.width) + 0.5f) << name;
                EXPECT_LE(r.yMax(), top + 0.5f) << name;
                shown.emplace_back(name, r);
            };
            take("ribbon", t.screen->ribbonSuccess.Get());
            take("board", t.screen->leaderboardContainer.Get());
            take("multiplier", t.screen->multiplierRewardButton->gameObject());
            take("continue", t.screen->closeButton->gameObject());
            for (std::size_t i = 0; i < shown.size(); ++i) {
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    const UIRect& a = shown[i].second;
                    const UIRect& b = shown[j].second;
                    // The comparisons are strict, so parts that share an edge do not overlap: one
                    // ending at 200 and another starting at 200 pass.
                    const bool overlap = a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
                    EXPECT_FALSE(overlap) << shown[i].first << " over " << shown[j].first;
                }
            }
        }
    }
    // The screen size is static and would carry over into later tests in the same process.
    Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace kestrel::testing
