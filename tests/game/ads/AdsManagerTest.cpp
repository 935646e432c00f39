/*
 * Checks the ads manager step by step against a fake ad service whose notifications the tests
 * raise by hand. The usual path is that the rig starts the game, the service reports that it has
 * started, a load succeeds and a video is shown. Hiding the video, or failing to display it, then
 * answers the caller and requests the next load. Notifications are handled before the raising call
 * returns, so many checks follow without a tick, while the retries depend on the clock. Answers
 * are collected in vectors, which reveals a missing or repeated callback as well as a wrong value.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AdsTestRig.h"
#include "engine/core/SceneManager.h"
#include "engine/services/LocalConsent.h"
#include "game/managers/AdPlacement.h"

namespace kestrel {
namespace {

using testing::FakeAdMediation;
using testing::GameRig;

// One frame at 60 frames per second. A retry goes out while a frame is ticked, so a measured wait
// may be late by about this much.
constexpr double kFrame = 1.0 / 60.0;

// Records how often and with what a closed callback was called.
struct Answers {
    std::vector<bool> values;
    AdsManager::ClosedCallback Callback() {
        // The callback keeps a pointer to this object, so the object must stay in place until the
        // video has ended.
        return [this](bool earned) { values.push_back(earned); };
    }
};

// Starts each test with a fresh game on the fake service and with consent given. Start-up has
// already asked the service to initialise, but the service has not reported back; the helpers move
// on from there.
class AdsManagerTest : public ::testing::Test {
protected:
    // The service has started and the first rewarded load was requested.
    void Initialise() {
        // The report alone leads to the first load request, which the manager makes inside this
        // call.
        rig.fake->ReportInitialized();
        ASSERT_TRUE(rig.ads().IsSdkInitialized());
    }
    // A video is loaded and ready to show.
    void InitialiseWithVideo() {
        Initialise();
        // Has to follow Initialise, whose load request supplies the unit id that the success is
        // reported for.
        rig.fake->LoadSucceeds();
        ASSERT_TRUE(rig.ads().IsRewardedVideoReady());
    }
    // Ticks until the game asks for another load; returns the seconds waited.
    double SecondsUntilNextLoad() {
        // The count taken before ticking tells a new request from earlier ones. Call this right
        // after a failure, as the wait is measured from the current time.
        const std::size_t before = rig.fake->loadTimes.size();
        const double from = rig.engine.time().unscaledTime;
        // Gives up after 7200 frames, about 120 s and well past the longest delay of 64 s. The -1
        // returned then cannot be mistaken for a wait.
        for (int i = 0; i < 60 * 120 && rig.fake->loadTimes.size() == before; ++i) rig.engine.TickFrames(1);
        if (rig.fake->loadTimes.size() == before) return -1.0;
        return rig.fake->loadTimes.back() - from;
    }

    GameRig rig;
};

TEST_F(AdsManagerTest, StartsTheServiceOnceConsentIsGivenAndWaitsForItsReport) {
    // By the end of the rig's constructor the consent has been run and the service has been asked
    // to start, so no tick is needed here.
    EXPECT_EQ(rig.consent->runs(), 1);
    // The consent dialog speaks the chosen locale.
    EXPECT_FALSE(rig.consent->lastTexts().accept.empty());
    EXPECT_EQ(rig.fake->initializeCalls, 1);
    EXPECT_EQ(rig.fake->sdkKey, testing::TestServiceConfig().adsSdkKey.Reveal());
    EXPECT_EQ(rig.fake->userId, rig.data().UniqueUserId());
    EXPECT_EQ(rig.fake->ageRestricted, std::optional<bool>(false));
    EXPECT_EQ(rig.ads().rewardedAdUnitId(), "0123456789abcdef");

    // Nothing more until the service reports.
    rig.engine.TickFrames(10);
    // Asking the service to start is not enough: loading and analytics both wait for its report.
    EXPECT_FALSE(rig.ads().IsInitialized());
    EXPECT_TRUE(rig.fake->loadUnits.empty());
    EXPECT_FALSE(rig.analytics().enabled());

    int initialisedEvents = 0;
    // The owner and the name identify the handler for its removal below. It refers to a local
    // counter, while the rig is a fixture member and outlives the test body, so it must not stay
    // registered.
    rig.events().AdServiceInitialized.Add(this, "count", [&] { ++initialisedEvents; });
    rig.fake->ReportInitialized();
    EXPECT_TRUE(rig.ads().IsInitialized());
    EXPECT_TRUE(rig.ads().isInitializationContinued());
    EXPECT_EQ(initialisedEvents, 1);
    EXPECT_EQ(rig.fake->consent, std::optional<bool>(true));
    EXPECT_EQ(rig.fake->loadUnits, std::vector<std::string>{"0123456789abcdef"});
    EXPECT_TRUE(rig.analytics().enabled());
    EXPECT_TRUE(rig.analytics().isInitialized());
    rig.events().AdServiceInitialized.Remove(this, "count");

    // The set-up runs once, whatever calls it again.
    rig.ads().ContinueInitialization(false);
    // A repeated call with the opposite consent changes nothing: the consent passed on stays true
    // and no second load is requested.
    EXPECT_EQ(rig.fake->consent, std::optional<bool>(true));
    EXPECT_EQ(rig.fake->loadUnits.size(), 1u);
}

// A declined consent does not stop the ads: the service still initialises and is told that there
// is no consent.
TEST(AdsManagerConsentTest, PassesADeclinedConsentOn) {
    GameRig::Options options;
    options.consents = false;
    GameRig rig(options);
    rig.fake->ReportInitialized();
    EXPECT_EQ(rig.fake->consent, std::optional<bool>(false));
    EXPECT_TRUE(rig.ads().IsInitialized());
}

// While the dialog is open the service must not be started. Three seconds pass here without a
// start, so no timeout of that length answers for the player.
TEST(AdsManagerConsentTest, TheServiceStartsOnlyAfterThePlayerAnswers) {
    GameRig::Options options;
    options.askPlayer = true;
    GameRig rig(options);
    rig.engine.TickSeconds(3.0f);
    ASSERT_TRUE(rig.localConsent->isShowing());
    EXPECT_EQ(rig.fake->initializeCalls, 0);
    EXPECT_FALSE(rig.ads().IsInitialized());

    // Accepting starts the service within this call, with no tick in between.
    ASSERT_TRUE(rig.localConsent->Accept());
    EXPECT_EQ(rig.fake->initializeCalls, 1);
    rig.fake->ReportInitialized();
    EXPECT_EQ(rig.fake->consent, std::optional<bool>(true));
}

// Before the service has reported, a request is answered false and leaves nothing in analytics.
// After the report, the same request without a loaded video does send a not_available event.
TEST_F(AdsManagerTest, ShowBeforeTheServiceStartedAnswersFalseWithoutAnEvent) {
    Answers answers;
    rig.ads().ShowRewardedAndThen(answers.Callback(), AdPlacement::ShopRewardCoins);
    EXPECT_EQ(answers.values, std::vector<bool>{false});
    EXPECT_TRUE(rig.fake->shownPlacements.empty());
    EXPECT_TRUE(SentAnalyticsEvents().empty());
}

TEST_F(AdsManagerTest, FailedLoadsBackOffAndASuccessResetsTheCount) {
    Initialise();
    // The first retry is scheduled while the loading screen still waits for the service, so
    // it must outlive the tweens killed when the main scene is let in.
    rig.fake->LoadFails();
    // No frame passed between the first load and its failure, so the two load times differ by the
    // delay itself. Ten frames bring in the main scene, and the 2 s after them reach past the
    // retry.
    rig.engine.TickFrames(10);
    ASSERT_EQ(SceneManager::GetActiveScene()->buildIndex(), GameManager::kMainSceneBuildIndex);
    rig.engine.TickSeconds(2.0f);
    ASSERT_EQ(rig.fake->loadTimes.size(), 2u);
    EXPECT_NEAR(rig.fake->loadTimes[1] - rig.fake->loadTimes[0], 2.0, 2 * kFrame);

    // The second and third failures in a row wait 4 s and 8 s. The extra 1e-6 absorbs rounding in
    // the summed frame times.
    for (double expected : {4.0, 8.0}) {
        rig.fake->LoadFails();
        EXPECT_NEAR(SecondsUntilNextLoad(), expected, kFrame + 1e-6);
    }
    EXPECT_EQ(rig.ads().rewardedRetryAttempt(), 3);

    int loadedEvents = 0;
    rig.events().RewardedVideoLoaded.Add(this, "count", [&] { ++loadedEvents; });
    rig.fake->LoadSucceeds();
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(rig.ads().rewardedRetryAttempt(), 0);
    rig.events().RewardedVideoLoaded.Remove(this, "count");

    // The fake keeps its ready flag when a load fails, so the test clears it. After the reset this
    // failure counts as the first again and waits 2 s; without the reset it would be the fourth
    // and wait 16 s.
    rig.fake->ready = false;
    rig.fake->LoadFails();
    EXPECT_NEAR(SecondsUntilNextLoad(), 2.0, kFrame + 1e-6);
}

// The delay is 2 to the power of the failure count, capped at 64 s: 3 failures give 8 s, 6 reach
// the cap, and 40 stay there instead of growing to 2^40.
TEST(AdsManagerRetryTest, DelayDoublesUpTo64Seconds) {
    const std::pair<int, double> cases[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
    for (const auto& [failures, seconds] : cases) {
        EXPECT_EQ(AdsManager::RetryDelaySeconds(failures), seconds) << failures;
    }
}

// The reward alone decides the answer. A click only turns watched into clicked: without the reward
// the result is canceled even if the player clicked, and a display failure is reported as failed.
TEST_F(AdsManagerTest, HowTheVideoEndsDecidesTheAnswerAndTheResult) {
    struct Case {
        const char* name;
        bool reward;
        bool click;
        bool displayFails;
        const char* result;
        bool earned;
    };
    const Case cases[] = {
        {"watched with a click", true, true, false, "clicked", true},
        {"watched", true, false, false, "watched", true},
        {"closed early", false, false, false, "canceled", false},
        {"clicked, closed early", false, true, false, "canceled", false},
        {"display failed", false, false, true, "failed", false},
    };
    Initialise();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.fake->LoadSucceeds();
        // Counted after the success and before the show, so the one extra load found later comes
        // from the end of the video.
        const std::size_t loads = rig.fake->loadUnits.size();
        Answers answers;
        rig.ads().ShowRewardedAndThen(answers.Callback(), AdPlacement::ChestsGetKeysReward);
        ASSERT_EQ(rig.fake->shownPlacements.back(), AdPlacement::ChestsGetKeysReward);
        // Showing the video answers no one yet. The click and the reward are only noted, and the
        // answer comes with the hide or the display failure.
        EXPECT_TRUE(answers.values.empty());
        if (c.click) rig.fake->Click();
        if (c.reward) rig.fake->GrantReward();
        if (c.displayFails) {
            rig.fake->DisplayFails();
        } else {
            rig.fake->Hide();
        }
        EXPECT_EQ(answers.values, std::vector<bool>{c.earned});
        EXPECT_EQ(rig.fake->loadUnits.size(), loads + 1) << "a new load is requested";
        // Events of earlier cases stay in the list, so the last one belongs to this case.
        const auto watched = GameRig::Sent("video_ads_watch");
        ASSERT_FALSE(watched.empty());
        EXPECT_EQ(watched.back().parameters["result"], c.result);
        EXPECT_EQ(watched.back().parameters["placement"], AdPlacement::ChestsGetKeysReward);
        // A later close reaches no one.
        rig.fake->Hide();
        EXPECT_EQ(answers.values.size(), 1u);
    }
    // A start is sent even for the video whose display fails, hence one per case.
    EXPECT_EQ(GameRig::Sent("video_ads_started").size(), std::size(cases));
    const auto available = GameRig::Sent("video_ads_available");
    ASSERT_EQ(available.size(), std::size(cases));
    EXPECT_EQ(available[0].parameters["result"], "success");
    // Compared as a list, so the order of the parameters counts as well as their names.
    EXPECT_EQ(GameRig::Keys(available[0].parameters),
              (std::vector<std::string>{"ad_type", "placement", "result", "connection"}));
    EXPECT_EQ(available[0].parameters["ad_type"], "rewarded");
}

// Initialise requested a load that is never answered, so the service is running with no video at
// hand. The request is then recorded as not_available and no start event follows.
TEST_F(AdsManagerTest, NoVideoLoadedAnswersFalseAtOnceWithNotAvailable) {
    Initialise();
    Answers answers;
    rig.ads().ShowRewardedAndThen(answers.Callback(), AdPlacement::PvpModeEnterNowReward);
    EXPECT_EQ(answers.values, std::vector<bool>{false});
    EXPECT_TRUE(rig.fake->shownPlacements.empty());
    const auto available = GameRig::Sent("video_ads_available");
    ASSERT_EQ(available.size(), 1u);
    EXPECT_EQ(available[0].parameters["result"], "not_available");
    EXPECT_TRUE(GameRig::Sent("video_ads_started").empty());
}

// The caller of the running video keeps its claim. A second request is turned down at once and
// does not replace the first callback, so the reward and the placement in the event remain those
// of the first.
TEST_F(AdsManagerTest, ASecondRequestDuringAVideoDoesNotTakeTheFirstCallersReward) {
    InitialiseWithVideo();
    Answers first, second;
    rig.ads().ShowRewardedAndThen(first.Callback(), AdPlacement::ShopRewardCoins);
    rig.fake->ready = true;  // even with another video at hand
    rig.ads().ShowRewardedAndThen(second.Callback(), AdPlacement::IapShopFreeGemsReward);
    EXPECT_EQ(second.values, std::vector<bool>{false});
    EXPECT_EQ(rig.fake->shownPlacements.size(), 1u);

    rig.fake->GrantReward();
    rig.fake->Hide();
    EXPECT_EQ(first.values, std::vector<bool>{true});
    EXPECT_EQ(second.values.size(), 1u);
    EXPECT_EQ(GameRig::Sent("video_ads_watch").back().parameters["placement"], AdPlacement::ShopRewardCoins);
}

// The first callback runs inside Hide and calls the manager again, so the finished video has to be
// settled before its caller is told. The last check shows that neither request is left marked as
// in progress.
TEST_F(AdsManagerTest, ACallbackMayStartTheNextVideo) {
    InitialiseWithVideo();
    Answers second;
    bool firstAnswered = false;
    rig.ads().ShowRewardedAndThen(
        [&](bool) {
            firstAnswered = true;
            rig.ads().ShowRewardedAndThen(second.Callback(), AdPlacement::ShopRewardCoins);
        },
        AdPlacement::ShopUnlockVipItem);
    rig.fake->Hide();
    EXPECT_TRUE(firstAnswered);
    // No video is loaded yet, so the second caller hears back at once.
    EXPECT_EQ(second.values, std::vector<bool>{false});
    EXPECT_FALSE(rig.ads().isVideoInProgress());
}

TEST_F(AdsManagerTest, PaidRevenueGoesToAnalyticsAndZeroRevenueSendsNothing) {
    Initialise();
    rig.engine.TickSeconds(2.0f);  // the attribution service starts 1.5 s after analytics
    // The revenue notification stands on its own: no video has to be shown for it to be handled.
    // With 0.0 it does not even raise the count of ads.
    rig.fake->PayRevenue(0.0);
    EXPECT_EQ(rig.data().AmountOfAds(), 0);
    EXPECT_TRUE(GameRig::Logged("attribution", "ad_revenue").empty());

    rig.fake->PayRevenue(0.02);
    EXPECT_EQ(rig.data().AmountOfAds(), 1);
    EXPECT_FLOAT_EQ(rig.data().TotalRevenue(), 0.02f);
    const auto revenue = GameRig::Logged("attribution", "ad_revenue");
    ASSERT_EQ(revenue.size(), 1u);
    const AnalyticsParameters p = revenue[0].parameters;
    EXPECT_EQ(p["network_name"], "FakeNetwork");
    EXPECT_EQ(p["mediation_network"], "fake_mediation");
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.02);
    EXPECT_EQ(p["currency"], "USD");
    // DE is the country in the fake's configuration, and the ad unit is the one last requested.
    EXPECT_EQ(p["additional_parameters"],
              (AnalyticsParameters{{"adUnitIdentifier", "0123456789abcdef"}, {"location", "DE"}}));
}

// A ticket is spent before a video is considered, even with a video ready. From 2 tickets the
// balance goes to 1 and then 0, and only the third request shows a video.
TEST_F(AdsManagerTest, TicketHoldersPayWithATicketOthersWatch) {
    InitialiseWithVideo();
    rig.data().SetTotalTickets(2);
    std::vector<std::pair<bool, bool>> paid;
    auto record = [&](bool earned, bool withTicket) { paid.emplace_back(earned, withTicket); };

    rig.ads().PayWithTicketOrVideo(record, AdPlacement::ShopRewardCoins);
    EXPECT_EQ(paid, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_EQ(rig.data().TotalTickets(), 1);
    EXPECT_TRUE(rig.fake->shownPlacements.empty());
    EXPECT_TRUE(SentAnalyticsEvents().empty()) << "a ticket is no video";

    rig.ads().PayWithTicketOrVideo(record, AdPlacement::ShopRewardCoins);
    EXPECT_EQ(rig.data().TotalTickets(), 0);
    rig.ads().PayWithTicketOrVideo(record, AdPlacement::ShopRewardCoins);
    EXPECT_EQ(rig.fake->shownPlacements.size(), 1u);
    // The third request is still open, so there is no third answer until the video is hidden.
    EXPECT_EQ(paid.size(), 2u);
    rig.fake->GrantReward();
    rig.fake->Hide();
    // The second value tells how the player paid: false means with a video, and the ticket balance
    // stays at 0.
    EXPECT_EQ(paid.back(), std::make_pair(true, false));
    EXPECT_EQ(rig.data().TotalTickets(), 0);
}

}  // namespace
}  // namespace kestrel
