/*
 * Checks what the lobby's router opens after a level ends and which rewards and hints a lobby
 * offers on the way in. Tests write settings first, boot a lobby with Launch, then call the
 * router, raise bus events or press buttons, and move time on by hand with TickSeconds. Delays are
 * checked on both sides where it matters: one tick stops just short of the expected moment and the
 * next passes it, so opening too early fails as surely as opening too late. The VIP day rule is
 * checked as a plain static function, without a lobby.
 */
#include <functional>
#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "game/behaviours/ui/screens/CallToActionUIBehaviour.h"
#include "game/behaviours/ui/screens/ChestScreenUIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndEventsUIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndPvpUIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndSurvivalEventUIBehaviour.h"
#include "game/behaviours/ui/screens/GemsWelcomeBonusPopupUIBehaviour.h"
#include "game/behaviours/ui/screens/VipMembershipRewardPopupUiBehaviour.h"
#include "game/configs/CountryConfigs.h"

namespace kestrel::lobbytest {
namespace {

class RouterTest : public LobbyGame {};

// Every result opens half a second after the end on real time, so a stopped game clock (the
// slow motion of a finish) does not hold it back.
TEST_F(RouterTest, ResultsOpenHalfASecondOfRealTimeAfterTheEnd) {
    Launch(1);
    struct Case {
        const char* name;
        std::function<void(UIBehaviour&)> report;
        std::function<bool()> shown;
    };
    // The "pvp won" lambda captures this by reference, so it has to be declared before the table
    // and outlive every call made in the loop.
    const CountryConfigs countries;
    // Five rows are judged by whether a screen is open. The classic loss is judged by the router's
    // last request instead, so no earlier row may leave that same request behind.
    const Case cases[] = {
        {"pvp lost", [](UIBehaviour& r) { r.ProcessLevelFailedPvp(); },
         [] { return ScreenOf<GameEndPvpUIBehaviour>()->isOpen(); }},
        {"pvp won", [&](UIBehaviour& r) { r.ProcessLevelCompletedPvp(12, "flag_de", countries, "Ann\nBob"); },
         [] { return ScreenOf<GameEndPvpUIBehaviour>()->isOpen(); }},
        {"event lost", [](UIBehaviour& r) { r.ProcessLevelFailedEventsMode(); },
         [] { return ScreenOf<GameEndEventsUIBehaviour>()->isOpen(); }},
        {"event won", [](UIBehaviour& r) { r.ProcessLevelCompletedDontDieEventMode(PrizeType::Gems, 40, ""); },
         [] { return ScreenOf<GameEndEventsUIBehaviour>()->isOpen(); }},
        {"survival", [](UIBehaviour& r) { r.ProcessLevelCompletedSurvivalEventMode(5, 300, 17); },
         [] { return ScreenOf<GameEndSurvivalEventUIBehaviour>()->isOpen(); }},
        {"classic lost", [](UIBehaviour& r) { r.ProcessLevelFailedClassic(); },
         [this] { return Router()->lastRequest() == "LevelFailedClassic"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two pvp rows share one screen and so do the two event rows. Without closing them
        // here, "pvp won" would find the screen still open from "pvp lost" and fail the check at
        // 0.45 s.
        ScreenOf<GameEndPvpUIBehaviour>()->gameObject()->SetActive(false);
        ScreenOf<GameEndEventsUIBehaviour>()->gameObject()->SetActive(false);
        ScreenOf<GameEndSurvivalEventUIBehaviour>()->gameObject()->SetActive(false);
        Router()->ProcessLevelStarted();
        Time::SetTimeScale(0.0f);
        c.report(*Router());
        // 0.45 s and then 0.1 s more put the two checks at 0.45 s and 0.55 s, either side of the
        // half second.
        engine->TickSeconds(0.45f);
        EXPECT_FALSE(c.shown());
        engine->TickSeconds(0.1f);
        EXPECT_TRUE(c.shown());
        // The checks above are EXPECTs, which do not leave the loop on failure, so the scale is
        // put back before the next row starts its level.
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(RouterTest, AWonLevelWithThreeKeysOpensTheChestsFirstAndTheResultWhenTheyClose) {
    Launch(1);
    ChestScreenUIBehaviour* chests = ScreenOf<ChestScreenUIBehaviour>();
    // Two keys when the level is reported; the level's own key is counted before the step runs,
    // and the step reads the count when it runs.
    Profile().SetKeysCollected(2);
    Router()->ProcessLevelCompletedClassic(40, 1.0f, {});
    Profile().SetKeysCollected(3);
    // 0.6 s carries the router past its half second. By then the count is three, so the chests
    // take the place of the result.
    engine->TickSeconds(0.6f);
    EXPECT_TRUE(chests->isOpen());
    EXPECT_EQ(Router()->lastRequest(), "ChestScreen");

    // Leaving at once: the result follows as the chests fade out.
    chests->OnNoThanksButtonClicked();
    // No tick lies between the press and these checks: the result is requested and the three keys
    // are spent at once, while the chest screen needs time to close.
    EXPECT_EQ(Router()->lastRequest(), "LevelCompletedClassic");
    EXPECT_EQ(Profile().KeysCollected(), 0);
    engine->TickSeconds(0.6f);
    EXPECT_FALSE(chests->isOpen());
}

TEST_F(RouterTest, ChestsNeverOpenAfterALossNorWithFewerThanThreeKeys) {
    Launch(1);
    ChestScreenUIBehaviour* chests = ScreenOf<ChestScreenUIBehaviour>();
    // Five keys are more than the chests need, so only the loss can be what keeps them shut. The
    // count must still be five afterwards, because a loss spends nothing.
    Profile().SetKeysCollected(5);
    Router()->ProcessLevelFailedClassic();
    engine->TickSeconds(0.6f);
    EXPECT_FALSE(chests->isOpen());
    EXPECT_EQ(Router()->lastRequest(), "LevelFailedClassic");
    EXPECT_EQ(Profile().KeysCollected(), 5);

    // One key short, and this time nothing raises the count before the delayed step runs, so the
    // result comes straight away and both keys are kept.
    Profile().SetKeysCollected(2);
    Router()->ProcessLevelCompletedClassic(40, 1.0f, {});
    engine->TickSeconds(0.6f);
    EXPECT_FALSE(chests->isOpen());
    EXPECT_EQ(Router()->lastRequest(), "LevelCompletedClassic");
    EXPECT_EQ(Profile().KeysCollected(), 2);
}

TEST(VipRewardRuleTest, TheRewardIsDueOnceALocalCalendarDayHasBegun) {
    struct Case {
        const char* name;
        DateTime last;
        DateTime now;
        bool due;
    };
    // The rule compares calendar days, not elapsed hours. From 08:00:00 to 23:59:59 is almost
    // sixteen hours and still not due, while 23:59 to midnight is one minute and is due. A default
    // DateTime counts as never taken, and a last date later than now is not due.
    const Case cases[] = {
        {"never taken", DateTime(), DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), true},
        {"taken this morning", DateTime::FromCalendar(2026, 3, 1, 8, 0, 0),
         DateTime::FromCalendar(2026, 3, 1, 23, 59, 59), false},
        {"taken at 23:59, now midnight", DateTime::FromCalendar(2026, 3, 1, 23, 59, 0),
         DateTime::FromCalendar(2026, 3, 2, 0, 0, 0), true},
        {"taken a week ago", DateTime::FromCalendar(2026, 2, 22, 12, 0, 0), DateTime::FromCalendar(2026, 3, 1, 9, 0, 0),
         true},
        {"taken 'tomorrow' (clock set back)", DateTime::FromCalendar(2026, 3, 2, 9, 0, 0),
         DateTime::FromCalendar(2026, 3, 1, 9, 0, 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(UIBehaviour::IsVipRewardDue(c.last, c.now), c.due) << c.name;
}

TEST_F(RouterTest, AFreshInstallIsOfferedTheVipRewardAtItsFirstLobby) {
    // Without a stored date the reward counts as never taken, so it is due whatever the clock
    // says.
    SettingsStore::Current().DeleteKey("LastVipRewardEarnedDate");
    Launch(1);
    VipMembershipRewardPopupUiBehaviour* popup = ScreenOf<VipMembershipRewardPopupUiBehaviour>();
    engine->TickSeconds(2.1f);
    EXPECT_TRUE(popup->isOpen());
    // Day 1 of the cycle: 1000 coins and a VIP item; taking it stores the date.
    EXPECT_EQ(popup->bonusCoins(), 1000);
    EXPECT_EQ(popup->bonusItems().size(), 1u);
    popup->OnGetButtonClicked();
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(Profile().LastVipRewardEarnedDate(), Clock::Current().Now());
    EXPECT_EQ(Profile().TotalCoins(), 1000);
    // The stored date is now today's, so asking again and waiting out the full delay must leave
    // the popup closed.
    Router()->ShowVipProposalOrRewardIfNeeded();
    engine->TickSeconds(2.1f);
    EXPECT_FALSE(popup->isOpen()) << "not again the same day";
}

TEST_F(RouterTest, TheVipPopupOpensTwoRealSecondsLaterOnTheLocalCalendar) {
    // 23:30 UTC is already 00:30 of the next day at UTC+1.
    WallClock().Set(DateTime::FromCalendar(2026, 3, 1, 23, 30, 0), 60);
    // The stored date is compared with local time: 00:10 and 00:30 both fall on 2 March, so
    // nothing is due.
    SetDate("LastVipRewardEarnedDate", DateTime::FromCalendar(2026, 3, 2, 0, 10, 0));
    Launch(1);
    VipMembershipRewardPopupUiBehaviour* popup = ScreenOf<VipMembershipRewardPopupUiBehaviour>();
    engine->TickSeconds(3.0f);
    EXPECT_FALSE(popup->isOpen()) << "taken earlier on the same local day";

    // Taken at 23:59 local the day before: due again since local midnight.
    Profile().SetLastVipRewardEarnedDate(DateTime::FromCalendar(2026, 3, 1, 23, 59, 0));
    // With the reward taken on 1 March local time, only the local calendar makes it due: in UTC it
    // is still 1 March. The stopped game clock shows that the two seconds run on real time.
    Time::SetTimeScale(0.0f);
    Router()->ShowVipProposalOrRewardIfNeeded();
    engine->TickSeconds(1.9f);
    EXPECT_FALSE(popup->isOpen());
    engine->TickSeconds(0.2f);
    EXPECT_TRUE(popup->isOpen());
}

TEST_F(RouterTest, TheVipPopupWaitsForTheNextLobbyWhenTheLevelHasBegun) {
    SettingsStore::Current().DeleteKey("LastVipRewardEarnedDate");
    Launch(1);
    // The reward is due and its delay is already running, so the start of the level is the only
    // thing that can hold the popup back. Three seconds is well past the two it would need.
    Bus().RaiseSuitEngaged();
    engine->TickSeconds(3.0f);
    EXPECT_FALSE(ScreenOf<VipMembershipRewardPopupUiBehaviour>()->isOpen());
}

TEST_F(RouterTest, TheWelcomeBonusIsOfferedFromLevelFifteenUntilTaken) {
    struct Case {
        int level;
        bool received;
        bool offered;
    };
    // Each row writes its settings before its own Launch, since the offer is decided while the
    // lobby starts; the check follows without a tick. The rows cover one level below the limit,
    // the limit itself, far above it, and the limit with the bonus already taken.
    for (const Case c : {Case{14, false, false}, Case{15, false, true}, Case{40, false, true}, Case{15, true, false}}) {
        SCOPED_TRACE(c.level);
        SetInt("CurrentLevel", c.level);
        SetInt("GemsWelcomeBonusReceived", c.received ? 1 : 0);
        Launch(c.level);
        EXPECT_EQ(ScreenOf<GemsWelcomeBonusPopupUIBehaviour>()->isOpen(), c.offered);
    }
}

TEST_F(RouterTest, TakingTheWelcomeBonusPaysOnceAndRefreshesTheGemsBar) {
    SetInt("CurrentLevel", 15);
    SetInt("TotalGems", 20);
    Launch(15);
    ASSERT_TRUE(ScreenOf<GemsWelcomeBonusPopupUIBehaviour>()->isOpen());
    // The close button is also what takes the bonus: 20 gems and 1000 more make 1020.
    ASSERT_TRUE(Tap("Screens/GemsWelcomeBonus/Panel/CloseButton"));
    EXPECT_FALSE(ScreenOf<GemsWelcomeBonusPopupUIBehaviour>()->isOpen());
    EXPECT_EQ(Profile().TotalGems(), 1020);
    EXPECT_TRUE(Profile().GemsWelcomeBonusReceived());
    EXPECT_EQ(Playing(AudioId::UpgradeSuccess), 1);

    // The settings are not written again, so this lobby works from what the first one stored. The
    // offer must stay shut and the gems must stay at 1020.
    Launch(15);
    EXPECT_FALSE(ScreenOf<GemsWelcomeBonusPopupUIBehaviour>()->isOpen());
    EXPECT_EQ(Profile().TotalGems(), 1020);
}

TEST_F(RouterTest, AGameStartSwapsTheGarageHintForTheStartHintUntilTheFirstMove) {
    Launch(1);
    CallToActionUIBehaviour* hints = ScreenOf<CallToActionUIBehaviour>();
    // A fresh profile has never pressed a garage item.
    EXPECT_TRUE(hints->callToActionStoreHand->gameObject()->activeSelf());
    Router()->HideCallToActionStore();
    EXPECT_TRUE(Profile().StoreTutorialShown());
    EXPECT_FALSE(hints->callToActionStoreHand->gameObject()->activeSelf());
    // Passing false ends a temporary hiding, which would bring the hand back if the hint were
    // still wanted. Here it must stay hidden, because the tutorial is already marked as shown.
    hints->TemporaryHideCallToActionStore(false);
    EXPECT_FALSE(hints->callToActionStoreHand->gameObject()->activeSelf()) << "done for good";

    Router()->ProcessLevelStarted();
    EXPECT_TRUE(hints->callToActionGameStartContainer->gameObject()->activeSelf());
    Bus().RaiseMovementStarted();
    EXPECT_FALSE(hints->callToActionGameStartContainer->gameObject()->activeSelf());
}

}  // namespace
}  // namespace kestrel::lobbytest
