// The reward screens in the booted game: the missions popup's claim and window, the chest
// round from the router to the result, and the VIP daily reward's items.
#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/behaviours/ui/AdOverlayUIBehaviour.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/MissionUIItem.h"
#include "game/behaviours/ui/MissionsPopupBehaviour.h"
#include "game/behaviours/ui/screens/ChestScreenUIBehaviour.h"
#include "game/behaviours/ui/screens/ChestSlotUIBehaviour.h"
#include "game/behaviours/ui/screens/VipMembershipRewardPopupUiBehaviour.h"
#include "game/managers/AdsManager.h"

namespace kestrel::lobbytest {
namespace {

class RewardScreensTest : public LobbyGame {
protected:
    MissionsPopupBehaviour* Missions() const {
        return GameObject::Find("MissionsPopup")->GetComponent<MissionsPopupBehaviour>();
    }
    // Rows count from 0 while the scene names count from 1, so Row(0) is the object Mission1.
    MissionUIItem* Row(int i) const { return Missions()->missionItems[static_cast<std::size_t>(i)].Get(); }
    static std::string LabelText(const Ref<Label>& label) { return label != nullptr ? label->text() : ""; }
    static bool Shown(const Ref<GameObject>& go) { return go != nullptr && go->activeSelf(); }
};

TEST_F(RewardScreensTest, AClaimPaysTheRowAndReplacesOnlyItsMission) {
    // Each entry is an id, a colon and the progress, closed by a comma, in row order. Rows 0 and 3
    // have met their targets (900 of 250 and 1 of 1), while row 1 stands at 2 of 5, which gives
    // the 40 %. The string is stored before Launch, so that the boot loads these missions.
    SettingsStore::Current().SetString(
        "ActiveMissions",
        "collect_coins_250:900,complete_levels_5:2,defeat_enemies_600:10,defeat_the_boss_1:1,destroy_walls_5:4,");
    Launch(1);
    ASSERT_TRUE(Tap("Lobby/MainButtons/MissionsButton"));
    engine->TickFrames(2);
    // Past its target: 100 % and the stored progress kept until paid.
    EXPECT_EQ(LabelText(Row(1)->progressValue), "40%");
    EXPECT_EQ(LabelText(Row(0)->progressValue), "100%");
    EXPECT_FLOAT_EQ(Row(0)->progressBar->value(), 100.0f);
    EXPECT_TRUE(Row(0)->IsGetButtonEnabled());
    EXPECT_FALSE(Row(1)->IsGetButtonEnabled());
    EXPECT_TRUE(Row(1)->getButton->gameObject()->activeSelf()) << "a disabled button stays in view";

    const int gems = Profile().TotalGems();
    // The claim pays and stores a new mission at once, but the row keeps the paid one on show,
    // with a checkmark instead of its button, until the popup is opened again. Row 3 stays
    // claimable.
    ASSERT_TRUE(Tap("MissionsPopup/Popup/Panel/Mission1/GetButton"));
    EXPECT_EQ(Profile().TotalGems(), gems + 20);  // collect_coins_250 pays 20 gems
    EXPECT_TRUE(Shown(Row(0)->checkmarkIcon));
    EXPECT_FALSE(Row(0)->getButton->gameObject()->activeSelf());
    EXPECT_TRUE(Row(3)->IsGetButtonEnabled());
    // Fifteen gem icons burst from the button and are gone once faded.
    const auto flying = [] {
        int n = 0;
        Transform* panel = GameObject::Find("MissionsPopup/Popup/Panel")->transform();
        for (std::size_t i = 0; i < panel->childCount(); ++i)
            n += panel->GetChild(i)->gameObject()->name() == "FlyingIcon" ? 1 : 0;
        return n;
    };
    EXPECT_EQ(flying(), 15);
    engine->TickSeconds(1.6f);
    EXPECT_EQ(flying(), 0);

    const std::vector<MissionBook::ActiveMission> stored = MissionBook::ReadEntries(Profile().ActiveMissions());
    ASSERT_EQ(stored.size(), 5u);
    // The new mission starts at 0, so the 650 coins collected beyond the target are not carried
    // over. It also differs from all five missions held before, which keeps duplicates out of the
    // list.
    EXPECT_NE(stored[0].id, "collect_coins_250");
    EXPECT_EQ(stored[0].progress, 0);
    for (const char* held : {"complete_levels_5", "defeat_enemies_600", "defeat_the_boss_1", "destroy_walls_5"})
        EXPECT_NE(stored[0].id, held);
    // Everything after the first comma, the four other entries, has to be unchanged to the
    // character.
    EXPECT_EQ(Profile().ActiveMissions().substr(Profile().ActiveMissions().find(',') + 1),
              "complete_levels_5:2,defeat_enemies_600:10,defeat_the_boss_1:1,destroy_walls_5:4,");

    // Reopened, the row shows its new mission.
    ASSERT_TRUE(Tap("MissionsPopup/Popup/Panel/CloseButton"));
    ASSERT_TRUE(Tap("Lobby/MainButtons/MissionsButton"));
    EXPECT_EQ(Row(0)->Id(), stored[0].id);
    EXPECT_FALSE(Shown(Row(0)->checkmarkIcon));
}

TEST_F(RewardScreensTest, TheTimeLimitedRowCountsDownAndIsReplacedAtThirtyMinutes) {
    SettingsStore::Current().SetString(
        "ActiveMissions",
        "collect_coins_500:10,complete_levels_5:2,defeat_enemies_600:10,defeat_the_boss_1:0,destroy_walls_5:4,");
    Launch(1);
    ASSERT_TRUE(Tap("Lobby/MainButtons/MissionsButton"));
    engine->TickFrames(2);
    // The start of the window is stored in the profile as UTC time, and the countdown is measured
    // from it, so moving the wall clock is enough to make the time run.
    const DateTime started = Profile().MissionTimerStart();
    EXPECT_EQ(started, Clock::Current().UtcNow());
    EXPECT_EQ(LabelText(Row(0)->timeLimitLabel), "30 minutes left");

    // With 29 of the 30 minutes gone one is left, and the label changes to the singular. The 50
    // frames give the row time to refresh.
    WallClock().Set(started + TimeSpan::FromMinutes(29), 0);
    engine->TickFrames(50);
    EXPECT_EQ(LabelText(Row(0)->timeLimitLabel), "1 minute left");
    EXPECT_FALSE(Row(0)->IsTimerElapsed());

    // Exactly 30 minutes already count as elapsed. The row gets its cross and loses its button,
    // the stored mission is replaced by one at progress 0, and the start goes back to MinValue, so
    // no window is running until the missions are loaded again.
    WallClock().Set(started + TimeSpan::FromMinutes(30), 0);
    engine->TickFrames(50);
    EXPECT_EQ(LabelText(Row(0)->timeLimitLabel), "0 minutes left");
    EXPECT_TRUE(Row(0)->IsTimerElapsed());
    EXPECT_TRUE(Shown(Row(0)->xIcon));
    EXPECT_FALSE(Row(0)->getButton->gameObject()->activeSelf());
    EXPECT_EQ(Profile().MissionTimerStart(), DateTime::MinValue());
    const std::vector<MissionBook::ActiveMission> stored = MissionBook::ReadEntries(Profile().ActiveMissions());
    EXPECT_NE(stored[0].id, "collect_coins_500");
    EXPECT_EQ(stored[0].progress, 0);
    EXPECT_EQ(stored[1], (MissionBook::ActiveMission{"complete_levels_5", 2}));

    // The next load gives the new mission a fresh window.
    Missions()->Initialize();
    EXPECT_EQ(Profile().MissionTimerStart(), Clock::Current().UtcNow());
    EXPECT_FALSE(Shown(Row(0)->xIcon));
}

class ChestRoundScreenTest : public RewardScreensTest {
protected:
    // The keys are set after the launch but before the level ends, because the router has to find
    // all three when the level is completed: it then sends the player to the chests first and to
    // the result later. The 0.6 s let the screen open.
    ChestScreenUIBehaviour* OpenRound() {
        Launch(1);
        ChestScreenUIBehaviour* chests = ScreenOf<ChestScreenUIBehaviour>();
        Profile().SetKeysCollected(3);
        Router()->ProcessLevelCompletedClassic(40, 1.0f, {});
        engine->TickSeconds(0.6f);
        return chests;
    }
    // Taps the chest and lets its shake end.
    void OpenChest(ChestScreenUIBehaviour* screen, int chest) {
        // Calls the handler directly instead of tapping, with chests numbered from 0 to 8. Each
        // opening costs a key.
        screen->chests[static_cast<std::size_t>(chest)]->OnChestButtonClicked();
        engine->TickSeconds(0.6f);
    }
};

TEST_F(ChestRoundScreenTest, NineChestsPayTheTopPrizeAtItsIndexThenTheResultFollows) {
    ChestScreenUIBehaviour* screen = OpenRound();
    ASSERT_TRUE(screen->isOpen());
    EXPECT_EQ(Router()->lastRequest(), "ChestScreen");
    // A copy, because the id is still needed after the relaunch at the end of the test.
    const std::string prize = screen->round().topPrizeItemId();
    ASSERT_FALSE(prize.empty());
    EXPECT_FALSE(Profile().IsUnlocked(prize));
    // Nine chests need nine keys: three come from the level and three from each of two tickets, so
    // none may be left at the end.
    Profile().SetTotalTickets(2);
    for (int chest = 0; chest < 9; ++chest) {
        // The keys run out before the fourth and the seventh chest, numbers 3 and 6 here, and the
        // key display gives way to the offer. With a ticket in hand the keys arrive at once,
        // without a video.
        if (chest == 3 || chest == 6) {
            EXPECT_TRUE(Active("Screens/ChestScreen/GetKeysButton"));
            EXPECT_TRUE(Active("Screens/ChestScreen/NoThanksButton"));
            EXPECT_FALSE(Active("Screens/ChestScreen/Keys"));
            screen->OnGetKeysButtonClicked();  // a ticket each time
            EXPECT_EQ(Profile().KeysCollected(), 3);
        }
        EXPECT_EQ(Profile().IsUnlocked(prize), false) << "before chest " << chest + 1;
        OpenChest(screen, chest);
        EXPECT_EQ(Profile().IsUnlocked(prize), chest >= screen->round().topPrizeIndex());
    }
    EXPECT_EQ(Profile().TotalTickets(), 0);
    EXPECT_NE(Profile().NewItems().find(prize + ","), std::string::npos);
    // The screen waits a second, then fades out while the result comes.
    EXPECT_EQ(Router()->lastRequest(), "ChestScreen");
    // OpenChest has already let 0.6 s pass since the ninth tap, so these two steps place the
    // change of screen between 1.5 and 1.7 s after it.
    engine->TickSeconds(0.9f);
    EXPECT_EQ(Router()->lastRequest(), "ChestScreen");
    engine->TickSeconds(0.2f);
    EXPECT_EQ(Router()->lastRequest(), "LevelCompletedClassic");
    EXPECT_EQ(Profile().KeysCollected(), 0);
    engine->TickSeconds(0.6f);
    EXPECT_FALSE(screen->isOpen());

    // The next lobby's garage table shows the prize, marked new (the first Epic item is a body).
    Launch(1);
    bool newOnTable = false;
    for (DraggableSuitBehaviour* suit : FindObjectsOfType<DraggableSuitBehaviour>())
        newOnTable = newOnTable || (suit->id == prize && suit->IsNewLabelActive());
    EXPECT_TRUE(newOnTable) << prize;
}

TEST_F(ChestRoundScreenTest, LeavingAfterThreeChestsNeverPaysTheItem) {
    ChestScreenUIBehaviour* screen = OpenRound();
    const std::string prize = screen->round().topPrizeItemId();
    const int coins = Profile().TotalCoins(), gems = Profile().TotalGems();
    // The last chest, number 8, is among the three, yet the item has to stay locked: picking that
    // chest early does not bring the prize.
    for (int chest : {0, 4, 8}) OpenChest(screen, chest);
    // A fourth tap without a key does nothing.
    OpenChest(screen, 1);
    EXPECT_EQ(screen->NumberOfOpenedChests(), 3);
    // A chest may pay in coins or in gems, so the test asks only for their sum to grow.
    EXPECT_GT(Profile().TotalCoins() + Profile().TotalGems(), coins + gems);
    // Declining leads to the result at once, without the one-second wait that follows a full
    // round.
    ASSERT_TRUE(Tap("Screens/ChestScreen/NoThanksButton"));
    EXPECT_EQ(Router()->lastRequest(), "LevelCompletedClassic");
    engine->TickSeconds(0.6f);
    EXPECT_FALSE(screen->isOpen());
    EXPECT_FALSE(Profile().IsUnlocked(prize));
    EXPECT_EQ(Profile().KeysCollected(), 0);
}

TEST_F(ChestRoundScreenTest, AWatchedVideoGivesThreeMoreKeysAndAClosedOneNone) {
    ChestScreenUIBehaviour* screen = OpenRound();
    // With no ticket to spend, the offer has to go through a rewarded video.
    Profile().SetTotalTickets(0);
    for (int chest : {0, 1, 2}) OpenChest(screen, chest);
    ASSERT_TRUE(Active("Screens/ChestScreen/GetKeysButton"));
    // A video takes some frames to become ready. The loop gives up after 600, so one that never
    // loads fails the ASSERT instead of hanging the test.
    for (int i = 0; i < 600 && !GameManager::Ads().IsRewardedVideoReady(); ++i) engine->TickFrames(1);
    ASSERT_TRUE(GameManager::Ads().IsRewardedVideoReady());
    AdOverlayUIBehaviour* overlay = GameManager::Ads().videoOverlay.Get();
    ASSERT_NE(overlay, nullptr);

    // Closed early: no keys, and the offer can be pressed again.
    screen->OnGetKeysButtonClicked();
    EXPECT_TRUE(screen->rewardedVideoInProgress());
    // After one second the video is showing but not finished, so closing it now has to count as
    // not watched.
    engine->TickSeconds(1.0f);
    ASSERT_TRUE(overlay->isShowing());
    overlay->closeButton->Click();
    engine->TickFrames(2);
    EXPECT_FALSE(screen->rewardedVideoInProgress());
    EXPECT_EQ(Profile().KeysCollected(), 0);
    EXPECT_TRUE(screen->getKeysRewardButton->interactable());

    // Watched to the end: three keys.
    for (int i = 0; i < 600 && !GameManager::Ads().IsRewardedVideoReady(); ++i) engine->TickFrames(1);
    screen->OnGetKeysButtonClicked();
    // Six seconds see the video to its end. The overlay may still be open then, waiting to be
    // closed, so the button is clicked only if it is showing.
    engine->TickSeconds(6.0f);
    if (overlay->isShowing()) overlay->closeButton->Click();
    engine->TickFrames(2);
    EXPECT_EQ(Profile().KeysCollected(), 3);
    EXPECT_TRUE(Active("Screens/ChestScreen/Keys/Key3"));
    const std::vector<AnalyticsRecord> videos = Sent("video_ads_watch");
    ASSERT_FALSE(videos.empty());
    EXPECT_EQ(videos.back().parameters["placement"], "chests_get_keys_reward");
}

class VipRewardScreenTest : public RewardScreensTest {
protected:
    // Stores the dates that decide the reward and launches: the first session fixes which day of
    // the cycle today is, the last payment which days are still owed. The payment date replaces
    // the one from SetUp, which would leave nothing due. The popup opens by itself after the
    // launch, hence the 2.1 s.
    VipMembershipRewardPopupUiBehaviour* OpenOn(DateTime firstSession, DateTime lastPaid) {
        // Not the first session, or the boot would date the cycle from today.
        SetDate("LastSessionDate", lastPaid);
        SetDate("FirstEverSessionDate", firstSession);
        SetDate("LastVipRewardEarnedDate", lastPaid);
        Launch(1);
        engine->TickSeconds(2.1f);
        return ScreenOf<VipMembershipRewardPopupUiBehaviour>();
    }
};

TEST_F(VipRewardScreenTest, WithOneItemTheArrowsAndTheSwitcherAreHidden) {
    // Paid on day 2, today is day 3: 1000 coins and one item.
    VipMembershipRewardPopupUiBehaviour* popup = OpenOn(DateTime::FromCalendar(2026, 2, 27, 9, 0, 0),
                                                        DateTime::FromCalendar(2026, 2, 28, 20, 0, 0));
    ASSERT_TRUE(popup->isOpen());
    // Coins together with items use the DoubleBonus panel, which has a coin label of its own,
    // coinsBonusLabel2. A single item leaves nothing to switch between.
    EXPECT_TRUE(Active("Screens/VipRewardPopup/Panel/DoubleBonus"));
    EXPECT_FALSE(Active("Screens/VipRewardPopup/Panel/SingleBonus"));
    EXPECT_EQ(LabelText(popup->itemsBonusLabel), "+1");
    EXPECT_EQ(LabelText(popup->coinsBonusLabel2), "+1000");
    EXPECT_FALSE(popup->leftArrowButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->rightArrowButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->itemsSwitcherLabel->gameObject()->activeSelf());
}

TEST_F(VipRewardScreenTest, ADayEightReturnPaysSevenDaysAndFourItemsNewInTheGarage) {
    // February 22 is day 1 and has been paid. On March 1, day 8, days 2 to 8 are owed, which makes
    // 7 x 1000 coins.
    VipMembershipRewardPopupUiBehaviour* popup = OpenOn(DateTime::FromCalendar(2026, 2, 22, 9, 0, 0),
                                                        DateTime::FromCalendar(2026, 2, 22, 9, 5, 0));
    ASSERT_TRUE(popup->isOpen());
    ASSERT_EQ(popup->bonusItems().size(), 4u);
    EXPECT_EQ(LabelText(popup->coinsBonusLabel2), "+7000");
    EXPECT_EQ(LabelText(popup->itemsSwitcherLabel), "1/4");
    // The switcher wraps around: left from 1 leads to 4, and two steps right from there pass 1 and
    // end at 2.
    ASSERT_TRUE(Tap("Screens/VipRewardPopup/Panel/DoubleBonus/LeftArrowButton"));
    EXPECT_EQ(LabelText(popup->itemsSwitcherLabel), "4/4");
    ASSERT_TRUE(Tap("Screens/VipRewardPopup/Panel/DoubleBonus/RightArrowButton"));
    ASSERT_TRUE(Tap("Screens/VipRewardPopup/Panel/DoubleBonus/RightArrowButton"));
    EXPECT_EQ(LabelText(popup->itemsSwitcherLabel), "2/4");

    // The items are copied before the claim, since the popup closes with it and the relaunch below
    // replaces the scene.
    const std::vector<std::pair<std::string, std::string>> items = popup->bonusItems();
    const int coins = Profile().TotalCoins();
    ASSERT_TRUE(Tap("Screens/VipRewardPopup/Panel/GetButton"));
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(Profile().TotalCoins(), coins + 7000);
    EXPECT_EQ(Profile().LastVipRewardEarnedDate(), Clock::Current().Now());
    for (const auto& [id, icon] : items) {
        EXPECT_TRUE(Profile().IsUnlocked(id)) << id;
        EXPECT_NE(Profile().NewItems().find(id + ","), std::string::npos) << id;
    }
    // The next lobby of the day offers nothing, and the garage table marks the items new.
    Launch(1);
    engine->TickSeconds(2.1f);
    EXPECT_FALSE(ScreenOf<VipMembershipRewardPopupUiBehaviour>()->isOpen());
    int newOnTable = 0;
    for (DraggableSuitBehaviour* suit : FindObjectsOfType<DraggableSuitBehaviour>()) {
        // Only suits lying on the table are found, so the test asks for at least one of the four,
        // not for all of them.
        for (const auto& [id, icon] : items) newOnTable += suit->id == id && suit->IsNewLabelActive() ? 1 : 0;
    }
    EXPECT_GE(newOnTable, 1) << "the four VIP items are body items, the table's first department";
}

TEST_F(VipRewardScreenTest, TakenAtOneMinuteToMidnightItIsDueAgainAtOneMinutePast) {
    // The clock is set before OpenOn, so that the boot already runs on March 2. Only two minutes
    // have passed since the last payment, but the reward goes by calendar date, not by 24 hours:
    // one new day is owed, which is 1000 coins.
    WallClock().Set(DateTime::FromCalendar(2026, 3, 2, 0, 1, 0), 0);
    VipMembershipRewardPopupUiBehaviour* popup = OpenOn(DateTime::FromCalendar(2026, 2, 27, 9, 0, 0),
                                                        DateTime::FromCalendar(2026, 3, 1, 23, 59, 0));
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->bonusCoins(), 1000);
}

}  // namespace
}  // namespace kestrel::lobbytest
