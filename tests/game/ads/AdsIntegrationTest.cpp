/*
 * Runs the ads code together with a simulated ad network, the on-screen video overlay, the script
 * commands and the analytics written to disk. The overlay and loading tests build a rig on a
 * network with fixed timings, advance the engine clock and read back overlay texts, callback
 * answers and analytics records. The command tests send text lines through a script runner that
 * works on the rig's engine. The last test starts the game content on local services and searches
 * what was written for configured keys. Many checks depend on how many seconds were ticked before
 * them.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "AdsTestRig.h"
#include "engine/core/Log.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/platform/DataDirectory.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/AdOverlayUIBehaviour.h"
#include "game/content/GameContent.h"
#include "game/managers/AdPlacement.h"
#include "game/managers/GameManager.h"

namespace kestrel {
namespace {

using testing::GameRig;

// Builds a network with the fixed timings that the tests count on: a load answers after 0.5 s and
// a video runs for 5 s. A fill rate of 0.0 makes the loads fail. The country code turns up later
// as the location in the revenue records.
std::unique_ptr<SimulatedAdNetwork> Network(AdViewerMode mode, double fillRate = 1.0) {
    SimulatedAdNetwork::Options options;
    options.mode = mode;
    options.fillRate = fillRate;
    options.loadLatency = 0.5;
    options.videoSeconds = 5.0;
    options.countryCode = "FR";
    return std::make_unique<SimulatedAdNetwork>(options);
}

TEST(AdOverlayTest, ShowsTheVideoAndItsButtonsAnswerIt) {
    GameRig rig(Network(AdViewerMode::Person), GameRig::Options{});
    auto* network = static_cast<SimulatedAdNetwork*>(rig.adService);
    // One second covers the 0.5 s load that start-up requested, so a video is ready without a
    // further call.
    rig.engine.TickSeconds(1.0f);
    ASSERT_TRUE(rig.ads().IsRewardedVideoReady());
    AdOverlayUIBehaviour* overlay = rig.ads().videoOverlay.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isShowing());

    std::vector<bool> answers;
    rig.ads().ShowRewardedAndThen([&](bool earned) { answers.push_back(earned); }, AdPlacement::ShopRewardCoins);
    // After 1.5 s of a 5 s video 3.5 s are left, and the countdown rounds that up to 4.
    rig.engine.TickSeconds(1.5f);
    ASSERT_TRUE(overlay->isShowing());
    EXPECT_EQ(overlay->titleLabel->text(), "Video");
    EXPECT_EQ(overlay->countdownLabel->text(), "Reward in 4 s");

    // Closing before the end earns nothing.
    overlay->closeButton->Click();
    // Two frames give the close time to reach both the overlay and the callback before they are
    // checked.
    rig.engine.TickFrames(2);
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(GameRig::Sent("video_ads_watch").back().parameters["result"], "canceled");

    // Clicked through and watched to the end.
    rig.engine.TickSeconds(1.0f);
    // Ending the first video requested the next load although nothing was earned. That load needs
    // 0.5 s of the second just spent.
    ASSERT_TRUE(rig.ads().IsRewardedVideoReady());
    rig.ads().ShowRewardedAndThen([&](bool earned) { answers.push_back(earned); }, AdPlacement::ShopRewardCoins);
    rig.engine.TickFrames(2);
    overlay->clickThroughButton->Click();
    // 5.5 s outlast the 5 s video, so the countdown has given way to the earned text. In Person
    // mode the overlay then stays up until its button is pressed.
    rig.engine.TickSeconds(5.5f);
    EXPECT_EQ(overlay->countdownLabel->text(), "Reward earned");
    EXPECT_TRUE(network->overlay().showing) << "a person closes the video themselves";
    overlay->closeButton->Click();
    rig.engine.TickFrames(2);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    // The click gives this result because the video was also watched to its end.
    EXPECT_EQ(GameRig::Sent("video_ads_watch").back().parameters["result"], "clicked");

    // Both impressions paid revenue, reported with the service's country.
    rig.engine.TickSeconds(2.0f);
    // The canceled video counts as well: an impression pays whether or not the player earns the
    // reward.
    EXPECT_EQ(rig.data().AmountOfAds(), 2);
    const auto revenue = GameRig::Logged("attribution", "ad_revenue");
    ASSERT_EQ(revenue.size(), 2u);
    EXPECT_EQ(revenue[0].parameters["additional_parameters"]["location"], "FR");
}

// With nothing to fill a load, each failure doubles the wait, from 2 s up to 64 s. The counts
// below follow from adding those waits to the 0.5 s latency of each load.
TEST(AdsLoadingTest, ANetworkThatNeverFillsKeepsRetryingWithTheBackOff) {
    GameRig rig(Network(AdViewerMode::Watch, 0.0), GameRig::Options{});
    auto* network = static_cast<SimulatedAdNetwork*>(rig.adService);
    // Loads at 0 (+0.5 s latency each): fails at 0.5, 2.5+0.5, 7+0.5, 15.5+0.5, 32+0.5, 65+0.5...
    rig.engine.TickSeconds(60.0f);
    // The fifth load goes out at about 32 s and the sixth is not due until about 64.5 s, so 60 s
    // see five.
    EXPECT_EQ(network->loadRequests(), 5);
    EXPECT_EQ(rig.ads().rewardedRetryAttempt(), 5);
    rig.engine.TickSeconds(70.0f);
    // By 130 s the sixth load (about 64.5 s) and the seventh (about 129 s, which is 65 + 64) have
    // both gone out and failed.
    EXPECT_EQ(network->loadRequests(), 7);
    EXPECT_EQ(rig.ads().rewardedRetryAttempt(), 7);
    // The seventh failure came half a second ago; the wait stays at 64 s.
    const double wait = rig.ads().retryDueAt() - rig.engine.time().unscaledTime;
    // A failure at about 129.5 s plus 64 s is due at about 193.5 s, which leaves some 63.5 s. A
    // wait that doubled once more, to 128 s, would break the upper bound.
    EXPECT_GT(wait, 63.0);
    EXPECT_LE(wait, 64.0);
    EXPECT_FALSE(rig.ads().IsRewardedVideoReady());
    std::vector<bool> answers;
    // No tick follows this call: with nothing loaded, the caller must be answered before it
    // returns.
    rig.ads().ShowRewardedAndThen([&](bool earned) { answers.push_back(earned); }, AdPlacement::ShopRewardCoins);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

// Gives each test its own game, driver and script runner, with the ads and analytics commands
// registered on the runner. The network starts in Watch mode, so a test that needs another outcome
// switches it with an ads command.
class ScriptCommandsTest : public ::testing::Test {
protected:
    ScriptCommandsTest() : rig(Network(AdViewerMode::Watch), GameRig::Options{}), driver(rig.engine), runner(driver) {
        RegisterAdsAnalyticsCommands(runner, driver);
    }

    // The declaration order matters: the driver is built on the rig's engine and the runner on the
    // driver. Members are initialised in this order and destroyed in reverse.
    GameRig rig;
    Driver driver;
    ScriptRunner runner;
};

TEST_F(ScriptCommandsTest, AdsChoosesHowTheSimulatedNetworkAnswers) {
    auto* network = static_cast<SimulatedAdNetwork*>(rig.adService);
    // Watch is the mode the network starts in, so it is tried last: coming after None, it passes
    // only if the command really switches the mode.
    const std::pair<const char*, AdViewerMode> modes[] = {{"cancel", AdViewerMode::Cancel},
                                                          {"click", AdViewerMode::Click},
                                                          {"fail", AdViewerMode::Fail},
                                                          {"none", AdViewerMode::None},
                                                          {"watch", AdViewerMode::Watch}};
    for (const auto& [word, mode] : modes) {
        EXPECT_EQ(runner.Execute(std::string("ads ") + word).status, ScriptStatus::Ok) << word;
        EXPECT_EQ(network->mode(), mode) << word;
    }
    // The command takes exactly one known word. With no word, an unknown one or two of them the
    // line itself is at fault, hence BadScript.
    EXPECT_EQ(runner.Execute("ads").status, ScriptStatus::BadScript);
    EXPECT_EQ(runner.Execute("ads sometimes").status, ScriptStatus::BadScript);
    EXPECT_EQ(runner.Execute("ads watch cancel").status, ScriptStatus::BadScript);
}

TEST_F(ScriptCommandsTest, ExpectAndDumpSeeTheEventsSentSoFar) {
    ASSERT_EQ(runner.Execute("ads cancel").status, ScriptStatus::Ok);
    rig.engine.TickSeconds(1.0f);
    // A null callback is allowed: the video still runs and sends its events.
    rig.ads().ShowRewardedAndThen(nullptr, AdPlacement::IapShopFreeCoinsReward);
    rig.engine.TickFrames(3);
    rig.analytics().LevelStarted(1, 1, 1, 0, GameMode::Battle);

    // Without a count the event only has to be present. With one the number sent is compared, so
    // count 2 fails below against the single level_start.
    EXPECT_EQ(runner.Execute("expect analytics level_start").status, ScriptStatus::Ok);
    EXPECT_EQ(runner.Execute("expect analytics level_start count 1").status, ScriptStatus::Ok);
    EXPECT_EQ(runner.Execute("expect analytics video_ads_watch count 1").status, ScriptStatus::Ok);
    // An expectation that is not met gives ExpectFailed and names the event, while a malformed
    // line, such as one with a missing or negative number, gives BadScript.
    const ScriptResult missing = runner.Execute("expect analytics level_finish");
    EXPECT_EQ(missing.status, ScriptStatus::ExpectFailed);
    EXPECT_NE(missing.message.find("level_finish"), std::string::npos);
    EXPECT_EQ(runner.Execute("expect analytics level_start count 2").status, ScriptStatus::ExpectFailed);
    EXPECT_EQ(runner.Execute("expect analytics level_start count").status, ScriptStatus::BadScript);
    EXPECT_EQ(runner.Execute("expect analytics level_start count -1").status, ScriptStatus::BadScript);
    EXPECT_EQ(runner.Execute("expect analytics level_start twice 2").status, ScriptStatus::BadScript);

    // The dump holds one JSON object per line, so each line has to parse by itself.
    std::ostringstream out;
    DumpAnalytics(out);
    std::vector<std::string> events;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const auto record = nlohmann::json::parse(line);
        EXPECT_EQ(record["service"], "event_analytics");
        EXPECT_TRUE(record["parameters"].is_object());
        events.push_back(record["event"].get<std::string>());
    }
    // The order is part of the check: the canceled video yields three events, and the level start
    // comes after them.
    EXPECT_EQ(events,
              (std::vector<std::string>{"video_ads_available", "video_ads_started", "video_ads_watch", "level_start"}));
}

// Every outside key and id of the configuration, as the app would install them.
TEST(NoKeyLeakTest, NoKeyOrIdReachesTheAnalyticsFileOrTheLog) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory. Removing the directory first drops leftovers of an earlier process with
    // the same id.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("kestrel-ads-keys-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    DataDirectory::Set(dir);
    SettingsStore::Install(nullptr);
    std::string logged;
    Log::SetSink([&](LogLevel, const std::string& message) { logged += message + "\n"; });
    const ServiceConfig config = testing::TestServiceConfig();
    {
        // The inner scope destroys the driver and the engine before the file is read. The log sink
        // is still in place then, so messages logged during shutdown are searched too.
        Engine engine(3);
        Services::LocalOptions local;
        local.interactive = false;
        local.adMode = AdViewerMode::Click;
        Services::InstallLocal(config, local);
        GameContent::Register(engine);
        GameContent::Boot();
        Driver driver(engine);
        ASSERT_TRUE(driver.AdvanceUntil([] { return GameManager::IsGameStarted(); }, 30.0)) << "the game did not start";
        ASSERT_TRUE(driver.AdvanceUntil([] { return GameManager::Ads().IsRewardedVideoReady(); }, 30.0));
        bool earned = false;
        GameManager::Ads().ShowRewardedAndThen([&](bool e) { earned = e; }, AdPlacement::ShopRewardCoins);
        driver.AdvanceSeconds(8.0);
        // An earned reward shows that a video ran to its end, so its records are among those
        // searched below.
        EXPECT_TRUE(earned);
        GameManager::Analytics().LevelStarted(1, 1, 1, 0, GameMode::Battle);
        driver.AdvanceSeconds(2.0);
    }
    Log::SetSink(nullptr);
    DataDirectory::Reset();

    std::ifstream file(dir / AnalyticsLog::kFileName);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // These three checks keep the search below from passing on an empty file: level, revenue and
    // user id records have to be there first.
    ASSERT_NE(written.find("\"level_start\""), std::string::npos) << "the analytics file was written";
    ASSERT_NE(written.find("\"ad_revenue\""), std::string::npos);
    ASSERT_NE(written.find("\"set_customer_user_id\""), std::string::npos);
    // Reveal gives the plain text of a key, which is what must not appear. An empty value would be
    // found at position 0 and fail the test, so the configuration has to fill in all five.
    for (const std::string& secret : {config.adsSdkKey.Reveal(), config.attributionDevKey.Reveal(),
                                      config.eventAnalyticsKey.Reveal(), config.attributionAppId, config.socialAppId}) {
        EXPECT_EQ(written.find(secret), std::string::npos) << "analytics.jsonl holds a configured key or id";
        EXPECT_EQ(logged.find(secret), std::string::npos) << "the log holds a configured key or id";
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kestrel
