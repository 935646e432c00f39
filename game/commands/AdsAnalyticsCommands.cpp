#include "game/commands/AdsAnalyticsCommands.h"

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include <fmt/format.h>

#include "engine/driver/ScriptRunner.h"
#include "engine/driver/ScriptValue.h"
#include "engine/services/AdViewerMode.h"
#include "engine/services/LocalEventAnalytics.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"

namespace kestrel {

namespace {

ScriptResult ExpectAnalytics(const ScriptRunner::Args& args) {
    constexpr const char* kUsage = "usage: expect analytics NAME [count N]";
    if (args.size() != 1 && args.size() != 3) return ScriptResult::Bad(kUsage);
    std::optional<int> expectedCount;
    if (args.size() == 3) {
        double n = 0;
        if (args[1] != "count" || !ParseScriptNumber(args[2], n) || n < 0 || n > 1e9 || n != std::floor(n)) {
            return ScriptResult::Bad(kUsage);
        }
        expectedCount = static_cast<int>(n);
    }
    int count = 0;
    for (const AnalyticsRecord& record : SentAnalyticsEvents()) {
        if (record.event == args[0]) ++count;
    }
    if (expectedCount) {
        if (count == *expectedCount) return ScriptResult::Ok();
        return ScriptResult::Failed(fmt::format("expected {} analytics event(s) '{}', but {} were sent",
                                                *expectedCount, args[0], count));
    }
    if (count > 0) return ScriptResult::Ok();
    return ScriptResult::Failed(fmt::format("expected an analytics event '{}', but none was sent", args[0]));
}

ScriptResult AdsCommand(const ScriptRunner::Args& args) {
    constexpr const char* kUsage = "usage: ads watch|cancel|click|fail|none";
    AdViewerMode mode = AdViewerMode::Watch;
    if (args.size() != 1 || !TryParseAdViewerMode(args[0], mode)) return ScriptResult::Bad(kUsage);
    auto* network = dynamic_cast<SimulatedAdNetwork*>(&Services::adMediation());
    if (network == nullptr)
        return ScriptResult::Bad("ads: the installed ad service is not the simulated network");
    network->SetMode(mode);
    return ScriptResult::Ok();
}

}  // namespace

std::vector<AnalyticsRecord> SentAnalyticsEvents(std::vector<bool>* buffered) {
    std::vector<AnalyticsRecord> events;
    for (const AnalyticsRecord& record : Services::analyticsLog().records()) {
        if (record.service == LocalEventAnalytics::kService) events.push_back(record);
    }
    if (buffered != nullptr) buffered->assign(events.size(), false);
    if (const auto* local = dynamic_cast<const LocalEventAnalytics*>(&Services::eventAnalytics())) {
        for (const AnalyticsRecord& record : local->buffered()) {
            events.push_back(record);
            if (buffered != nullptr) buffered->push_back(true);
        }
    }
    return events;
}

void DumpAnalytics(std::ostream& out) {
    std::vector<bool> buffered;
    const std::vector<AnalyticsRecord> events = SentAnalyticsEvents(&buffered);
    for (std::size_t i = 0; i < events.size(); ++i) {
        AnalyticsParameters line{{"service", events[i].service},
                                 {"event", events[i].event},
                                 {"parameters", events[i].parameters},
                                 {"time", events[i].time}};
        if (buffered[i]) line["buffered"] = true;
        out << line.dump() << '\n';
    }
}

void RegisterAdsAnalyticsCommands(ScriptRunner& runner, Driver&) {
    runner.RegisterDump("analytics", [](std::ostream& out) { DumpAnalytics(out); });
    runner.RegisterExpect("analytics", [](const ScriptRunner::Args& args) { return ExpectAnalytics(args); });
    runner.Register("ads", [](const ScriptRunner::Args& args) { return AdsCommand(args); });
}

}  // namespace kestrel
