/*
 * Checks which analytics events leave the game, what they are called and which parameters they
 * carry, and how level, ad and revenue data is kept between them. A typical test activates the
 * manager in a GameRig, calls a reporting method, lets simulated time pass through engine ticks
 * and reads the records back with GameRig::Sent or GameRig::Logged. Activation has to come first
 * because earlier events are lost, and ticks matter where a service starts late or repeats are
 * held back. State that outlives an event is prepared and read through rig.data(); the restart
 * tests build their own rigs to control what a new run finds.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AdsTestRig.h"
#include "engine/core/Time.h"
#include "engine/services/EventAnalytics.h"
#include "engine/services/InstallAttribution.h"
#include "engine/services/LocalRevenueAnalytics.h"
#include "engine/services/LocalSocialService.h"
#include "engine/services/SocialService.h"
#include "game/managers/AdPlacement.h"
#include "game/managers/AdType.h"
#include "game/managers/LevelResult.h"

namespace kestrel {
namespace {

using testing::GameRig;
using Keys = std::vector<std::string>;

// Google Test constructs the fixture anew for each TEST_F, so each test gets its own rig. Its
// manager is still inactive at that point, which lets a test prepare stored data or swap a service
// before it calls Activate().
class AnalyticsManagerTest : public ::testing::Test {
protected:
    // What the ad manager does once the ad service has started.
    void Activate() { rig.analytics().Activate(); }
    // Fixes the ad type and the result, so the throttling tests vary just the placement and the
    // moment of the call.
    void NotAvailable(const char* placement) {
        rig.analytics().VideoAdsAvailable(AdType::Rewarded, placement, "not_available");
    }

    GameRig rig;
};

TEST_F(AnalyticsManagerTest, EventsBeforeActivationAreDroppedNotQueued) {
    EXPECT_FALSE(rig.analytics().enabled());
    rig.analytics().RateUs(5);
    rig.analytics().LevelFinish(1, 1, 1, 10.0f, 0.5f, 0, LevelResult::Win, GameMode::Battle);
    Activate();
    // Two frames give a queue, if there were one, the chance to flush the two early events before
    // the log is checked.
    rig.engine.TickFrames(2);
    EXPECT_TRUE(SentAnalyticsEvents().empty());
    rig.analytics().RateUs(4);
    // Exactly one record with the value 4 shows that the earlier rating of 5 was not held back and
    // delivered along with this one.
    ASSERT_EQ(GameRig::Sent("rate_us").size(), 1u);
    EXPECT_EQ(GameRig::Sent("rate_us")[0].parameters,
              (AnalyticsParameters{{"show_reason", "new_version"}, {"rate_result", 4}}));
}

TEST_F(AnalyticsManagerTest, ActivationStartsTheServicesAndAttributionFollowsAfterOneAndAHalfSeconds) {
    Activate();
    EXPECT_TRUE(rig.analytics().isInitialized());
    EXPECT_TRUE(Services::eventAnalytics().isStarted());
    rig.engine.TickFrames(2);
    EXPECT_TRUE(Services::social().isInitialized());
    EXPECT_EQ(GameRig::Logged("social", "activate_app").size(), 1u);
    EXPECT_TRUE(rig.analytics().revenueAnalyticsReady());

    // Two frames plus 1.3 s stay below the 1.5 s delay; the further 0.3 s carries the clock to a
    // little over 1.6 s. The two checks thus bracket the delay without depending on the exact
    // frame in which attribution starts.
    rig.engine.TickSeconds(1.3f);
    EXPECT_FALSE(Services::installAttribution().isStarted());
    rig.engine.TickSeconds(0.3f);
    EXPECT_TRUE(Services::installAttribution().isStarted());
    const auto customer = GameRig::Logged("attribution", "set_customer_user_id");
    // ASSERT rather than EXPECT: it leaves the test at once, so the index below is not applied to
    // an empty list.
    ASSERT_EQ(customer.size(), 1u);
    EXPECT_EQ(customer[0].parameters["customer_user_id"], rig.data().UniqueUserId());
    EXPECT_EQ(GameRig::Logged("attribution", "start_ad_revenue")[0].parameters["debug_logging"], false);

    // Activated again (the object switched off and on): nothing starts twice.
    rig.analytics().SetEnabled(false);
    Activate();
    // Longer than the 1.5 s delay, so a second attribution start scheduled by the repeated
    // activation would have shown up in the counts below.
    rig.engine.TickSeconds(2.0f);
    EXPECT_EQ(GameRig::Logged("social", "initialize").size(), 1u);
    EXPECT_EQ(GameRig::Logged("attribution", "start").size(), 1u);
}

TEST_F(AnalyticsManagerTest, TheSocialServiceCoveringTheGameStopsTheGameClock) {
    Activate();
    rig.engine.TickFrames(2);
    // A cast to a reference throws std::bad_cast if another implementation is installed, so the
    // test fails here and does not go on with an invalid object.
    auto& social = dynamic_cast<LocalSocialService&>(Services::social());
    // False means the game is hidden behind the service's window: the time scale drops to 0. True
    // gives the game back and restores 1.
    social.SimulateVisibilityChange(false);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    social.SimulateVisibilityChange(true);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AnalyticsManagerTest, LevelEventsAreNamedByModeAndCarryTheirParametersInOrder) {
    Activate();
    struct Case {
        GameMode mode;
        const char* start;
        const char* finish;
    };
    const Case cases[] = {
        {GameMode::Battle, "level_start", "level_finish"},
        {GameMode::PvP, "level_start_pvp", "level_finish_pvp"},
        {GameMode::EventsSurvival, "level_start_events_survival", "level_finish_events_survival"},
        {GameMode::EventsDontDie, "level_start_events_dont_die", "level_finish_events_dont_die"},
    };
    for (const Case& c : cases) {
        rig.analytics().LevelStarted(3, 7, 3, 1, c.mode);
        // The progress argument is a fraction and the event carries a percentage, so 1.0 is
        // expected as 100 below.
        rig.analytics().LevelFinish(3, 7, 3, 20.0f, 1.0f, 1, LevelResult::Lose, c.mode);
        const auto started = GameRig::Sent(c.start);
        const auto finished = GameRig::Sent(c.finish);
        ASSERT_EQ(started.size(), 1u) << c.start;
        ASSERT_EQ(finished.size(), 1u) << c.finish;
        // Comparing the dumped text checks the order of the keys as well as the values. For the
        // finish event the key list does the same, with level_loop behind result, time and
        // progress.
        EXPECT_EQ(started[0].parameters.dump(), R"({"level_name":3,"level_count":7,"level_number":3,"level_loop":1})");
        EXPECT_EQ(GameRig::Keys(finished[0].parameters),
                  (Keys{"level_name", "level_count", "level_number", "result", "time", "progress", "level_loop"}));
        EXPECT_EQ(finished[0].parameters["result"], "lose");
        EXPECT_EQ(finished[0].parameters["progress"], 100);
    }
    // Instant events are flushed at once: nothing waits in the buffer.
    EXPECT_EQ(GameRig::Logged("event_analytics", "level_finish").size(), 1u);
    EXPECT_EQ(rig.data().LastLevelStartParams(), R"({"level_name":3,"level_count":7,"level_number":3,"level_loop":1})");
}

TEST_F(AnalyticsManagerTest, TimeAndProgressRoundHalvesToEven) {
    Activate();
    struct Case {
        float time;
        float progress;
        int sentTime;
        int sentProgress;
    };
    // Ties go to the even neighbour: 12.5 s becomes 12 but 13.5 s becomes 14, and 0.125 is 12.5
    // percent and becomes 12 while 0.375 is 37.5 percent and becomes 38. Both fractions are exact
    // in binary, so they are real ties. The remaining values round to the nearest whole number,
    // 59.51 to 60 for example.
    const Case cases[] = {
        {12.5f, 0.456f, 12, 46},
        {13.5f, 0.125f, 14, 12},
        {0.4f, 0.375f, 0, 38},
        {59.51f, 0.0f, 60, 0},
    };
    for (const Case& c : cases) {
        rig.analytics().LevelFinish(1, 1, 1, c.time, c.progress, 0, LevelResult::Win, GameMode::Battle);
        // Records pile up over the loop, so back() is the one that belongs to this case.
        const AnalyticsParameters p = GameRig::Sent("level_finish").back().parameters;
        EXPECT_EQ(p["time"], c.sentTime) << c.time;
        EXPECT_EQ(p["progress"], c.sentProgress) << c.progress;
    }
}

TEST_F(AnalyticsManagerTest, StageAndVideoEventsCarryTheLevelStartParametersAfterTheirOwn) {
    Activate();
    // No level has been started yet, so the appended parameters are the defaults: level_name is
    // the text "new_player" instead of a number, and level_loop is 0.
    rig.analytics().VideoAdsWatch(AdType::Rewarded, AdPlacement::ShopRewardCoins, "watched");
    const AnalyticsParameters first = GameRig::Sent("video_ads_watch")[0].parameters;
    EXPECT_EQ(GameRig::Keys(first), (Keys{"ad_type", "placement", "result", "connection", "level_name", "level_count",
                                          "level_number", "level_loop"}));
    EXPECT_EQ(first["level_name"], "new_player");
    EXPECT_EQ(first["level_loop"], 0);

    // Replaces the defaults; the stage events below must now carry 5, 9, 5 and 0 although they are
    // not given these values themselves.
    rig.analytics().LevelStarted(5, 9, 5, 0, GameMode::EventsSurvival);
    rig.analytics().StageStartEventsSurvival(2, 4);
    rig.analytics().StageFinishEventsSurvival(2, 4, LevelResult::Win);
    const AnalyticsParameters start = GameRig::Sent("stage_start_events_survival")[0].parameters;
    // The stage name is derived from the number, 2 giving "wave_2". The stage's own three keys
    // come first and the four level keys are appended unchanged.
    EXPECT_EQ(start.dump(), R"({"stage_number":2,"stage_name":"wave_2","stage_count":4,)"
                            R"("level_name":5,"level_count":9,"level_number":5,"level_loop":0})");
    const AnalyticsParameters finish = GameRig::Sent("stage_finish_events_survival")[0].parameters;
    EXPECT_EQ(GameRig::Keys(finish), (Keys{"stage_number", "stage_name", "stage_count", "result", "level_name",
                                           "level_count", "level_number", "level_loop"}));
    EXPECT_EQ(finish["result"], "win");
}

// For the coins placement the calls fall at 0, 5, 9, 11 and 17 s, and those at 0 and 11 s go out.
// Dropped calls must not extend the window: if the one at 9 s did, the call at 11 s would be just
// 2 s late and vanish. The same holds for the success at 5 s, which would leave 6 s.
TEST_F(AnalyticsManagerTest, NotAvailableIsSentAtMostOncePerTenSecondsPerPlacement) {
    Activate();
    const char* coins = AdPlacement::ShopRewardCoins;
    NotAvailable(coins);
    rig.engine.TickSeconds(5.0f);
    NotAvailable(coins);                                                    // 5 s later: dropped
    NotAvailable(AdPlacement::ChestsGetKeysReward);                         // another placement has its own window
    rig.analytics().VideoAdsAvailable(AdType::Rewarded, coins, "success");  // always sent, does not reset
    rig.engine.TickSeconds(4.0f);
    NotAvailable(coins);  // 9 s after the first: still dropped
    rig.engine.TickSeconds(2.0f);
    NotAvailable(coins);  // 11 s: sent, a new window starts
    rig.engine.TickSeconds(6.0f);
    NotAvailable(coins);  // 6 s into the new window: dropped

    std::vector<std::string> sent;
    // Joining placement and result into one string per record lets a single comparison check
    // count, order and content together.
    for (const AnalyticsRecord& r : GameRig::Sent("video_ads_available")) {
        sent.push_back(r.parameters["placement"].get<std::string>() + ":" + r.parameters["result"].get<std::string>());
    }
    const std::string c = coins;
    EXPECT_EQ(sent, (std::vector<std::string>{c + ":not_available", "chests_get_keys_reward:not_available",
                                              c + ":success", c + ":not_available"}));
}

// Pins the edge of the window: a repeat after 10 s is still dropped and one after 11 s goes out.
// The dropped call at 10 s must leave the window's start alone, otherwise the next one would come
// just 1 s into a new window.
TEST_F(AnalyticsManagerTest, ElevenSecondsApartSendsTwoAndTenDoesNot) {
    Activate();
    NotAvailable("a");
    rig.engine.TickSeconds(10.0f);
    NotAvailable("a");
    EXPECT_EQ(GameRig::Sent("video_ads_available").size(), 1u);
    rig.engine.TickSeconds(1.0f);
    NotAvailable("a");
    EXPECT_EQ(GameRig::Sent("video_ads_available").size(), 2u);
}

TEST_F(AnalyticsManagerTest, SkinUnlockNamesTypeRarityAndUnlockSource) {
    Activate();
    struct Case {
        const char* id;
        ShopItemType rarity;
        // Four flags of the same type are passed by position, so their order here follows the
        // order of the arguments to UnlockedItem.
        bool subscription, event, tickets, gameEnd;
        const char* type;
        const char* rarityName;
        const char* unlock;
    };
    // Several flags are set at once to show which source wins. With all four set, a Rare item
    // counts as an achievement and a Vip item as a game end reward. Without gameEnd, the event
    // goes before the subscription. With neither, an Epic item is bought with currency even though
    // tickets is true, while a Vip item depends on that flag: tickets or ads. The type is the id's
    // text before the underscore, or the whole id if it has none.
    const Case cases[] = {
        {"element_12", ShopItemType::Rare, true, true, true, true, "element", "rare", "random_achievement"},
        {"body_9", ShopItemType::Vip, true, true, true, true, "body", "vip", "random_game_end_reward"},
        {"hands_4", ShopItemType::Vip, true, true, false, false, "hands", "vip", "random_events_dont_die_prize"},
        {"legs_2", ShopItemType::Epic, true, false, true, false, "legs", "epic", "random_subscription"},
        {"helmet_7", ShopItemType::Epic, false, false, true, false, "helmet", "epic", "specific_currency"},
        {"body_10", ShopItemType::Vip, false, false, true, false, "body", "vip", "specific_tickets"},
        {"body_11", ShopItemType::Vip, false, false, false, false, "body", "vip", "specific_ads"},
        {"nounderscore", ShopItemType::Vip, false, false, false, false, "nounderscore", "vip", "specific_ads"},
    };
    for (const Case& c : cases) {
        rig.analytics().UnlockedItem(c.id, c.rarity, c.subscription, c.event, c.tickets, c.gameEnd);
        const AnalyticsParameters p = GameRig::Sent("skin_unlock").back().parameters;
        EXPECT_EQ(
            p,
            (AnalyticsParameters{
                {"skin_type", c.type}, {"skin_name", c.id}, {"skin_rarity", c.rarityName}, {"unlock_type", c.unlock}}))
            << c.id;
    }
}

TEST_F(AnalyticsManagerTest, TheTwelfthAdReportsTheSummedRevenueAndResetsTheCounters) {
    Activate();
    // Lets the 1.5 s attribution delay run out before the ads are reported.
    rig.engine.TickSeconds(2.0f);
    // Eleven ads stay below the limit of twelve, so they are counted and summed but no purchase
    // reaches the social service.
    for (int i = 0; i < 11; ++i) rig.analytics().RevenuePaid("reward", "unit", "USD", "Net", 0.0004 / 1.2, "DE");
    EXPECT_EQ(rig.data().AmountOfAds(), 11);
    EXPECT_TRUE(GameRig::Logged("social", "purchase").empty());
    rig.analytics().RevenuePaid("reward", "unit", "USD", "Net", 0.0004 / 1.2, "DE");  // sum 0.004

    const auto purchases = GameRig::Logged("social", "purchase");
    ASSERT_EQ(purchases.size(), 1u);
    // The sum of 0.004 would round to 0 cents, so the one cent minimum applies and 0.01 is
    // reported.
    EXPECT_NEAR(purchases[0].parameters["value"].get<double>(), 0.01, 1e-6);
    EXPECT_EQ(purchases[0].parameters["currency"], "USD");
    EXPECT_EQ(purchases[0].parameters["content_id"], "Net");
    EXPECT_EQ(rig.data().AmountOfAds(), 0);
    EXPECT_EQ(rig.data().TotalRevenue(), 0.0f);
    // Attribution and revenue analytics receive each ad singly; summing over twelve ads concerns
    // the social service alone.
    EXPECT_EQ(GameRig::Logged("attribution", "ad_revenue").size(), 12u);
    EXPECT_EQ(GameRig::Logged("revenue_analytics", "purchase").size(), 12u);
    EXPECT_EQ(GameRig::Keys(GameRig::Logged("revenue_analytics", "purchase")[0].parameters),
              (Keys{"adUnitIdentifier", "currency", "networkName", "value", "location"}));
}

// In cents the ties are 12.5, which goes to 12, and 37.5, which goes to 38; 123.45 becomes 123 and
// 1.6 becomes 2. Totals of 0 and 0.4 cents are lifted to 1. The function is static, so the test
// needs no rig.
TEST(AnalyticsRevenueTest, ReportValueRoundsToCentsHalvesToEvenAndIsAtLeastOneCent) {
    const std::pair<float, double> cases[] = {{0.004f, 0.01}, {0.0f, 0.01},    {0.125f, 0.12},
                                              {0.375f, 0.38}, {1.2345f, 1.23}, {0.016f, 0.02}};
    for (const auto& [total, reported] : cases) {
        EXPECT_DOUBLE_EQ(AnalyticsManager::RevenueReportValue(total), reported) << total;
    }
}

// The limit has to be tested as "at least twelve". The stored count goes from 15 to 16 here, and a
// test for equality would never match again. The report covers the stored 0.5 plus the new 0.25,
// and the count starts over at 0.
TEST_F(AnalyticsManagerTest, ACountAlreadyPastTwelveReportsOnTheNextAd) {
    rig.data().SetAmountOfAds(15);
    rig.data().SetTotalRevenue(0.5f);
    Activate();
    rig.analytics().RevenuePaid("reward", "unit", "USD", "Net", 0.25, "DE");
    const auto purchases = GameRig::Logged("social", "purchase");
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_NEAR(purchases[0].parameters["value"].get<double>(), 0.75, 1e-6);
    EXPECT_EQ(rig.data().AmountOfAds(), 0);
}

TEST_F(AnalyticsManagerTest, UnavailableRevenueAnalyticsGetsNothingWhileTheOthersStillDo) {
    // The test keeps a share of the log because the service itself is handed over to Services, and
    // it must be installed before Activate() to be the one that gets started.
    auto revenueLog = std::make_shared<AnalyticsLog>();
    Services::Install(std::make_unique<LocalRevenueAnalytics>(revenueLog, false));
    Activate();
    rig.engine.TickSeconds(2.0f);
    EXPECT_FALSE(rig.analytics().revenueAnalyticsReady());
    rig.analytics().RevenuePaid("reward", "unit", "USD", "Net", 0.01, "DE");
    // The dependency check is the sole entry, so no purchase was passed on after it failed.
    // Attribution still gets the ad, and the ad still counts towards the twelve.
    ASSERT_EQ(revenueLog->records().size(), 1u);
    EXPECT_EQ(revenueLog->records()[0].event, "check_dependencies");
    EXPECT_EQ(GameRig::Logged("attribution", "ad_revenue").size(), 1u);
    EXPECT_EQ(rig.data().AmountOfAds(), 1);
}

TEST(AnalyticsRestartTest, TheLevelStartParametersSurviveARestart) {
    {
        // The inner scope destroys the first rig before the second one is built, as the end of a
        // run would. What the second finds can then come from the store alone, which keepStore
        // leaves in place.
        GameRig first;
        first.analytics().Activate();
        first.analytics().LevelStarted(4, 11, 4, 2, GameMode::Battle);
    }
    GameRig::Options options;
    options.keepStore = true;
    GameRig second(options);
    second.analytics().Activate();
    second.analytics().VideoAdsWatch(AdType::Rewarded, "p", "canceled");
    const AnalyticsParameters p = GameRig::Sent("video_ads_watch")[0].parameters;
    EXPECT_EQ(p["level_name"], 4);
    EXPECT_EQ(p["level_count"], 11);
    EXPECT_EQ(p["level_loop"], 2);
}

TEST(AnalyticsRestartTest, StoredParametersThatAreNoJsonObjectKeepTheDefaults) {
    // The first two texts fail to parse. The other four are valid JSON but an array, a number, a
    // string and null, so checking for parse errors would not be enough.
    for (const char* stored : {"not json", "{\"level_name\":", "[1,2]", "5", "\"text\"", "null"}) {
        SCOPED_TRACE(stored);
        GameRig rig;
        // Written before Activate(), as an earlier run would have left it. The defaults must then
        // reach outgoing events too, not just the getter.
        rig.data().SetLastLevelStartParams(stored);
        rig.analytics().Activate();
        EXPECT_EQ(rig.analytics().LastLevelStartParams(), AnalyticsManager::DefaultLevelStartParams());
        rig.analytics().StageStartEventsSurvival(1, 1);
        EXPECT_EQ(GameRig::Sent("stage_start_events_survival")[0].parameters["level_name"], "new_player");
    }
}

}  // namespace
}  // namespace kestrel
