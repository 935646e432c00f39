/*
 * Checks that service keys don't end up in logs. The first test covers the key type, which prints
 * a placeholder and gives its text through Reveal. The second loads keys from a file and an
 * environment lookup, drives them through configuration errors, ads, analytics, attribution and
 * social calls, then searches the analytics file and the captured log lines for each key.
 */
#include <sstream>

#include "ServicesTestSupport.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/EventAnalytics.h"
#include "engine/services/InstallAttribution.h"
#include "engine/services/RevenueAnalytics.h"
#include "engine/services/ServiceConfig.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/services/SocialService.h"

namespace kestrel::test {
namespace {

using NoKeyLeakTest = ServicesTest;

TEST_F(NoKeyLeakTest, KeysFormatRedacted) {
    const ServiceKey key("sk-123");
    EXPECT_EQ(fmt::format("{}", key), "<redacted>");
    // The width applies to the placeholder: ten characters padded to twelve. The output therefore
    // doesn't reveal the key's length either.
    EXPECT_EQ(fmt::format("[{:>12}]", key), "[  <redacted>]");
    std::ostringstream out;
    out << key;
    EXPECT_EQ(out.str(), "<redacted>");
    EXPECT_EQ(key.Reveal(), "sk-123");
}

// Keys from the file and from the environment go through every service and every error
// path, and show up neither in the analytics log nor in any log line.
TEST_F(NoKeyLeakTest, NoKeyReachesTheAnalyticsLogOrTheLog) {
    // Each key has a text of its own, so a failure shows which source and service it came from.
    const std::vector<std::string> secrets = {"FILESDKKEY0000000000000000", "FILEDEVKEY000000000000",
                                              "FILEEVENTSKEY00000", "ENVSDKKEY111111111111", "ENVDEVKEY2222222222"};
    std::filesystem::create_directories(dataDir);
    const auto file = dataDir / "services.json";
    WriteFile(file, R"({"ads": {"sdkKey": "FILESDKKEY0000000000000000", "rewardedAdUnitId": "unit"},
                        "attribution": {"devKey": "FILEDEVKEY000000000000", "appId": "1234567890"},
                        "eventAnalytics": {"key": "FILEEVENTSKEY00000"}, "social": {"appId": "social"}})");
    ServiceConfig config = ServiceConfig::Load(file);
    // Supplies two keys and reports other names as unset, so the real environment plays no part.
    // The event analytics key stays the one from the file.
    config.ApplyEnvironment([](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "KESTREL_ADS_SDK_KEY") return "ENVSDKKEY111111111111";
        if (std::string(name) == "KESTREL_ATTRIBUTION_DEV_KEY") return "ENVDEVKEY2222222222";
        return std::nullopt;
    });
    Log::Info("config: {} {} {}", config.adsSdkKey, config.attributionDevKey, config.eventAnalyticsKey);

    // Broken files whose text holds the keys.
    for (const char* broken : {R"({"ads": {"sdkKey": "FILESDKKEY0000000000000000)",
                               R"({"ads": {"sdkKey": "FILESDKKEY0000000000000000" "x"}})",
                               R"({"ads": {"sdkKey": ["FILESDKKEY0000000000000000"]}})"}) {
        WriteFile(file, broken);
        ServiceConfig::Load(file);
    }

    Services::LocalOptions options;
    options.interactive = false;
    options.adMode = AdViewerMode::Watch;
    Services::InstallLocal(config, options);
    const ServiceConfig& c = Services::config();
    AdMediation& ads = Services::adMediation();
    ads.SetSdkKey(c.adsSdkKey);
    ads.SetUserId("player");
    ads.InitializeSdk();
    // Ticks separate the ad calls so that simulated time passes between initialising, loading and
    // showing.
    Tick(0.1f);
    ads.LoadRewardedAd(c.rewardedAdUnitId);
    Tick(2.0f);
    ads.ShowRewardedAd(c.rewardedAdUnitId, "p");
    Tick(6.0f);
    Services::eventAnalytics().Start(c.eventAnalyticsKey);
    Services::eventAnalytics().LogEvent("level_start", AnalyticsParameters{{"level_name", 1}});
    Services::eventAnalytics().Flush();
    InstallAttribution& attribution = Services::installAttribution();
    attribution.Initialize(c.attributionDevKey, c.attributionAppId);
    attribution.Start();
    attribution.LogAdRevenue({"Simulated", ads.mediationName(), 0.01, "USD", AnalyticsParameters::object()});
    Services::revenueAnalytics().CheckDependencies([](bool) {});
    Services::social().Initialize([] {}, [](bool) {});
    Tick(0.1f);
    // Must come before the file is read. Events still buffered would be missing from it, and the
    // search could pass without having seen them.
    engine.reset();  // flushes and resets everything

    const std::string written = ReadFile(dataDir / "analytics.jsonl");
    // A minimum number of lines keeps the search below from passing on an empty file; the count of
    // log lines at the end does the same for the log.
    EXPECT_GE(Lines(written).size(), 5u);
    for (const std::string& secret : secrets) {
        EXPECT_EQ(written.find(secret), std::string::npos) << secret;
        for (const std::string& line : logLines) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    EXPECT_GE(logLines.size(), 7u);  // the broken files were reported
}

}  // namespace
}  // namespace kestrel::test
