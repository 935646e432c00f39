/*
 * Lets a script read back the analytics events the game has sent and choose how the simulated ad
 * network answers. The dump and both forms of expect read through SentAnalyticsEvents, which joins
 * the log with the events still buffered, so a check need not wait for a flush. Bad is returned
 * for a line that is malformed or does not fit the installed services, Failed for an expectation
 * the events do not meet.
 */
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

// Gives nothing when the parameters are not an object or lack the name, while a parameter that is
// present but null gives a Null value. ExpectParameter compares the two alike, since it puts Null
// in place of nothing.
std::optional<ScriptValue> ParameterValue(const AnalyticsRecord& record, const std::string& name) {
    if (!record.parameters.is_object()) return std::nullopt;
    const auto it = record.parameters.find(name);
    if (it == record.parameters.end()) return std::nullopt;
    if (it->is_boolean()) return ScriptValue::Bool(it->get<bool>());
    if (it->is_number()) return ScriptValue::Number(it->get<double>());
    if (it->is_string()) return ScriptValue::String(it->get<std::string>());
    if (it->is_null()) return ScriptValue::Null();
    // Arrays and nested objects are compared as their JSON text.
    return ScriptValue::String(it->dump());
}

// `NAME PARAM OP VALUE [any]`: the last event called NAME, or with `any` one of them.
ScriptResult ExpectParameter(const ScriptRunner::Args& args) {
    const bool any = args.size() == 5;
    if (any && args[4] != "any") return ScriptResult::Bad("usage: expect analytics NAME PARAM OP VALUE [any]");
    // A trial comparison of two numbers tests the operator alone, so a misspelt one is reported
    // even when no event of that name was sent.
    if (!CompareScriptValues(ScriptValue::Number(0), args[2], ScriptValue::Number(0)))
        return ScriptResult::Bad(fmt::format("expect analytics: '{}' is not one of == != < <= > >=", args[2]));
    const ScriptValue expected = ScriptValue::FromLiteral(args[3]);
    std::optional<ScriptValue> last;
    bool sent = false;
    for (const AnalyticsRecord& record : SentAnalyticsEvents()) {
        if (record.event != args[0]) continue;
        sent = true;
        // Overwritten by each matching event, so after the loop it holds the newest one's value.
        // With level 1, 2 and 3 sent in turn, `level == 2` fails on the 3 but passes with `any`.
        last = ParameterValue(record, args[1]);
        const std::optional<bool> ok = CompareScriptValues(last.value_or(ScriptValue::Null()), args[2], expected);
        if (!ok) return ScriptResult::Bad(fmt::format("expect analytics: '{}' is not one of == != < <= > >=", args[2]));
        if (any && *ok) return ScriptResult::Ok();
    }
    if (!sent) return ScriptResult::Failed(fmt::format("expected an analytics event '{}', but none was sent", args[0]));
    if (!any && CompareScriptValues(last.value_or(ScriptValue::Null()), args[2], expected).value_or(false))
        return ScriptResult::Ok();
    const std::string shown = last ? last->ToString() : "unset";
    return ScriptResult::Failed(any ? fmt::format("expected a '{}' event with {} {} {}, but none had it (the last: {})",
                                                  args[0], args[1], args[2], expected.ToString(), shown)
                                    : fmt::format("expected the last '{}' event's {} {} {}, but it is {}", args[0],
                                                  args[1], args[2], expected.ToString(), shown));
}

// The argument count picks the form: one or three count events here, four or five compare a
// parameter, and other counts get the usage text.
ScriptResult ExpectAnalytics(const ScriptRunner::Args& args) {
    constexpr const char* kUsage =
        "usage: expect analytics NAME [count N] | expect analytics NAME PARAM OP VALUE [any]";
    if (args.size() == 4 || args.size() == 5) return ExpectParameter(args);
    if (args.size() != 1 && args.size() != 3) return ScriptResult::Bad(kUsage);
    std::optional<int> expectedCount;
    if (args.size() == 3) {
        double n = 0;
        // The range is tested before the cast below, because converting a double that does not fit
        // an int is undefined. The floor test refuses 2.5, and also NaN, which is unequal even to
        // itself.
        if (args[1] != "count" || !ParseScriptNumber(args[2], n) || n < 0 || n > 1e9 || n != std::floor(n)) {
            return ScriptResult::Bad(kUsage);
        }
        expectedCount = static_cast<int>(n);
    }
    int count = 0;
    for (const AnalyticsRecord& record : SentAnalyticsEvents()) {
        if (record.event == args[0]) ++count;
    }
    // A given count must match exactly, so `count 0` is the way to demand that an event was not
    // sent.
    if (expectedCount) {
        if (count == *expectedCount) return ScriptResult::Ok();
        return ScriptResult::Failed(
            fmt::format("expected {} analytics event(s) '{}', but {} were sent", *expectedCount, args[0], count));
    }
    if (count > 0) return ScriptResult::Ok();
    return ScriptResult::Failed(fmt::format("expected an analytics event '{}', but none was sent", args[0]));
}

ScriptResult AdsCommand(const ScriptRunner::Args& args) {
    constexpr const char* kUsage = "usage: ads watch|cancel|click|fail|none";
    AdViewerMode mode = AdViewerMode::Watch;
    if (args.size() != 1 || !TryParseAdViewerMode(args[0], mode)) return ScriptResult::Bad(kUsage);
    auto* network = dynamic_cast<SimulatedAdNetwork*>(&Services::adMediation());
    if (network == nullptr) return ScriptResult::Bad("ads: the installed ad service is not the simulated network");
    network->SetMode(mode);
    return ScriptResult::Ok();
}

}  // namespace

// When `buffered` is given, its old content is replaced and it ends up as long as the result:
// false for each logged event, true for each one awaiting its flush. DumpAnalytics relies on this
// to use one index for both.
std::vector<AnalyticsRecord> SentAnalyticsEvents(std::vector<bool>* buffered) {
    std::vector<AnalyticsRecord> events;
    for (const AnalyticsRecord& record : Services::analyticsLog().records()) {
        if (record.service == LocalEventAnalytics::kService) events.push_back(record);
    }
    if (buffered != nullptr) buffered->assign(events.size(), false);
    // Only LocalEventAnalytics has a buffer that can be read here; with another service the result
    // is the logged events alone.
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
        // Written only when true, so the lines of flushed events lack the key.
        if (buffered[i]) line["buffered"] = true;
        out << line.dump() << '\n';
    }
}

void RegisterAdsAnalyticsCommands(ScriptRunner& runner, Driver&) {
    runner.RegisterDump("analytics", [](std::ostream& out) { DumpAnalytics(out); });
    runner.RegisterExpect("analytics", [](const ScriptRunner::Args& args) { return ExpectAnalytics(args); });
    runner.RegisterInput("ads", [](const ScriptRunner::Args& args) { return AdsCommand(args); });
}

}  // namespace kestrel
