/*
 * Checks the event log that the local analytics services share, then each service that writes to
 * it. The log keeps recent records in memory and, when given a path, appends one JSON line per
 * event to a file. The services differ in timing: event analytics buffers until a flush,
 * attribution holds ad revenue back until it is started, and the revenue and social services
 * answer their callbacks at a tick. Times can be compared exactly because the tests run on a fake
 * clock.
 */
#include <nlohmann/json.hpp>

#include "ServicesTestSupport.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/LocalEventAnalytics.h"
#include "engine/services/LocalRevenueAnalytics.h"
#include "engine/services/LocalSocialService.h"
#include "engine/services/internal/LocalInstallAttribution.h"

namespace kestrel::test {
namespace {

using AnalyticsTest = ServicesTest;

TEST_F(AnalyticsTest, OneJsonLinePerEventInTheDataDirectory) {
    AnalyticsLog log(AnalyticsLog::DefaultPath());
    EXPECT_EQ(log.path(), dataDir / "analytics.jsonl");
    EXPECT_FALSE(std::filesystem::exists(dataDir));  // created on demand
    log.Append("event_analytics", "level_finish",
               AnalyticsParameters{{"level_name", 3}, {"result", "win"}, {"time", 12}, {"connection", true}});
    log.Append("social", "activate_app", nullptr);
    const std::vector<std::string> lines = Lines(ReadFile(log.path()));
    ASSERT_EQ(lines.size(), 2u);
    // Keys stay in the order given, parameters too.
    EXPECT_EQ(lines[0],
              R"({"service":"event_analytics","event":"level_finish","parameters":{"level_name":3,"result":"win",)"
              R"("time":12,"connection":true},"time":"2026-03-01T10:00:00Z"})");
    // Null parameters are written as an empty object, so a reader finds the same four keys in each
    // line.
    EXPECT_EQ(lines[1], R"({"service":"social","event":"activate_app","parameters":{},"time":"2026-03-01T10:00:00Z"})");

    // A later log on the same file appends.
    AnalyticsLog again(AnalyticsLog::DefaultPath());
    again.Append("social", "activate_app", nullptr);
    // Two lines from the first log and one from the second: opening an existing file must not
    // truncate it.
    EXPECT_EQ(Lines(ReadFile(log.path())).size(), 3u);
    EXPECT_TRUE(logLines.empty());
}

TEST_F(AnalyticsTest, AwkwardParametersStillMakeValidLines) {
    // Neither string is valid UTF-8: 0xff can't occur in it, and 0xc3 opens a two-byte sequence
    // that never ends. By default nlohmann's dump() throws on such text, so the log has to repair
    // it. NaN has no JSON form and becomes null.
    AnalyticsLog log(dataDir / "a.jsonl");
    log.Append("s",
               "bad\xff"
               "name",
               AnalyticsParameters{{"text", "caf\xc3"}, {"nan", std::nan("")}});
    log.Append("s", "scalar", 5);
    const std::vector<std::string> lines = Lines(ReadFile(log.path()));
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    EXPECT_EQ(nlohmann::json::parse(lines[0])["parameters"]["nan"], nullptr);
    // A bare value is wrapped in an object under "value", so parameters keep the shape of an
    // object.
    EXPECT_EQ(log.records()[1].parameters, (AnalyticsParameters{{"value", 5}}));
}

TEST_F(AnalyticsTest, KeepsTheLatestThousandInMemory) {
    AnalyticsLog log;
    // With 1005 events and room for 1000, e0 to e4 are dropped and e5 is now the oldest. The
    // appended count still includes the dropped ones.
    for (int i = 0; i < 1005; ++i) log.Append("s", fmt::format("e{}", i), nullptr);
    ASSERT_EQ(log.records().size(), AnalyticsLog::kCapacity);
    EXPECT_EQ(log.records().front().event, "e5");
    EXPECT_EQ(log.records().back().event, "e1004");
    EXPECT_EQ(log.appended(), 1005u);
}

TEST_F(AnalyticsTest, WriteFailureIsReportedOnceAndEventsStayInMemory) {
    std::filesystem::create_directories(dataDir);
    // A regular file stands where the log needs a folder, so the path can't be created, whatever
    // permissions the test runs with.
    WriteFile(dataDir / "file", "not a folder");
    AnalyticsLog log(dataDir / "file" / "analytics.jsonl");
    log.Append("s", "one", nullptr);
    log.Append("s", "two", nullptr);
    EXPECT_TRUE(log.writeFailed());
    EXPECT_EQ(log.records().size(), 2u);
    // Two appends failed but one line was logged; otherwise a full disk would flood the log with a
    // message per event.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("analytics.jsonl"), std::string::npos);
}

TEST_F(AnalyticsTest, EventAnalyticsSendsItsBufferWhenFlushed) {
    // The test shares ownership of the log, so it can still read the records after the service has
    // been destroyed at the end.
    auto log = std::make_shared<AnalyticsLog>();
    auto events = std::make_unique<LocalEventAnalytics>(log);
    events->LogEvent("early");
    events->Flush();  // not started: nothing is sent yet
    EXPECT_TRUE(log->records().empty());
    events->Start(ServiceKey("k"));
    // Moves the time on by five seconds between the events. The early one must keep its original
    // time although both leave in the same flush, so the time is taken in LogEvent.
    Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 5)));
    events->LogEvent("video_ads_started", AnalyticsParameters{{"ad_type", "rewarded"}, {"placement", "p"}});
    EXPECT_EQ(log->records().size(), 0u);
    events->Flush();
    ASSERT_EQ(log->records().size(), 2u);
    EXPECT_EQ(log->records()[0].event, "early");
    EXPECT_EQ(log->records()[0].time, "2026-03-01T10:00:00Z");  // when it happened, not when sent
    EXPECT_EQ(log->records()[1].service, "event_analytics");
    EXPECT_EQ(log->records()[1].parameters.dump(), R"({"ad_type":"rewarded","placement":"p"})");
    EXPECT_EQ(log->records()[1].time, "2026-03-01T10:00:05Z");

    // Reaching the limit sends the buffer without a Flush, which adds kBufferLimit records to the
    // two already there.
    for (std::size_t i = 0; i < LocalEventAnalytics::kBufferLimit; ++i) events->LogEvent("e");
    EXPECT_EQ(log->records().size(), 2 + LocalEventAnalytics::kBufferLimit);  // a full buffer goes out
    events->LogEvent("last");
    events.reset();  // and what is left when the service goes
    EXPECT_EQ(log->records().back().event, "last");
}

TEST_F(AnalyticsTest, RevenueAnalyticsAnswersItsDependencyCheckAtTheNextTick) {
    auto& revenue = *Services::Install(std::make_unique<LocalRevenueAnalytics>(nullptr, false));
    std::vector<bool> answers;
    // The callback doesn't run inside the call, so the list is still empty on the next line.
    // Callers must not expect an answer before the following tick.
    revenue.CheckDependencies([&](bool available) { answers.push_back(available); });
    EXPECT_TRUE(answers.empty());
    Tick(1.0f / 60.0f);
    EXPECT_EQ(answers, std::vector<bool>{false});
    revenue.SetDependenciesAvailable(true);
    revenue.CheckDependencies([&](bool available) { answers.push_back(available); });
    Tick(1.0f / 60.0f);
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // between the braces.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(AnalyticsTest, AttributionWritesAdRevenueOnceStarted) {
    auto log = std::make_shared<AnalyticsLog>();
    LocalInstallAttribution attribution(log);
    attribution.SetDebugLogging(false);
    attribution.Initialize(ServiceKey("dev-key"), "app-id");
    attribution.SetCustomerUserId("player-1");
    // Reported before either start call, and yet it appears last in the expected order: the entry
    // is held and written once the service has started.
    attribution.LogAdRevenue({"Simulated", "simulated", 0.02, "USD", AnalyticsParameters{{"location", "DE"}}});
    attribution.StartAdRevenue(false);
    attribution.Start();
    std::vector<std::string> events;
    for (const AnalyticsRecord& r : log->records()) events.push_back(r.event);
    EXPECT_EQ(events, (std::vector<std::string>{"set_debug_logging", "initialize", "set_customer_user_id",
                                                "start_ad_revenue", "start", "ad_revenue"}));
    // The record says whether a key and an id were given, not what they are.
    EXPECT_EQ(log->records()[1].parameters.dump(), R"({"dev_key_given":true,"app_id_given":true})");
    EXPECT_EQ(log->records()[5].parameters.dump(),
              R"({"network_name":"Simulated","mediation_network":"simulated","value":0.02,"currency":"USD",)"
              R"("additional_parameters":{"location":"DE"}})");
}

TEST_F(AnalyticsTest, SocialServiceInitialisesAtTheNextTick) {
    auto& social = *Services::Install(std::make_unique<LocalSocialService>(nullptr));
    int initialised = 0;
    std::vector<bool> shown;
    // Two callbacks: one fires once when initialisation completes at the tick, the other each time
    // visibility changes.
    social.Initialize([&] { ++initialised; }, [&](bool s) { shown.push_back(s); });
    EXPECT_FALSE(social.isInitialized());
    Tick(1.0f / 60.0f);
    EXPECT_TRUE(social.isInitialized());
    EXPECT_EQ(initialised, 1);
    social.SimulateVisibilityChange(false);
    social.SimulateVisibilityChange(true);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
}

TEST_F(AnalyticsTest, SocialPurchaseValueReadsAsTheFloatWasWritten) {
    auto log = std::make_shared<AnalyticsLog>();
    LocalSocialService social(log);
    // Widened to double, 0.01f is 0.009999999776..., and that is what a plain conversion would
    // print. The log must show 0.01 instead.
    social.LogPurchase(0.01f, "USD", "Simulated");
    EXPECT_EQ(log->records().back().parameters.dump(), R"({"value":0.01,"currency":"USD","content_id":"Simulated"})");
}

TEST_F(AnalyticsTest, StandInsShareTheRegistryLog) {
    Services::eventAnalytics().Start(ServiceKey());
    Services::eventAnalytics().LogEvent("level_start", AnalyticsParameters{{"level_name", 1}});
    // Event analytics needs this flush to appear in the log at all, and its place before the other
    // two services depends on it.
    Services::eventAnalytics().Flush();
    Services::revenueAnalytics().LogPurchase(AnalyticsParameters{{"value", 0.01}});
    Services::social().ActivateApp();
    std::vector<std::string> services;
    for (const AnalyticsRecord& r : Services::analyticsLog().records()) services.push_back(r.service);
    EXPECT_EQ(services, (std::vector<std::string>{"event_analytics", "revenue_analytics", "social"}));
    EXPECT_FALSE(std::filesystem::exists(dataDir));  // the stand-ins write no file
}

}  // namespace
}  // namespace kestrel::test
