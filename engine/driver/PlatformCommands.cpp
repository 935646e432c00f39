/*
 * Lets a script control the fake wall clock and read or change stored settings.
 * RegisterPlatformCommands hooks lambdas into a ScriptRunner, and the other functions do the
 * parsing, storing and dumping behind them. Each call looks up the current clock or store afresh,
 * so nothing is kept between commands.
 */
#include "engine/driver/PlatformCommands.h"

#include <cmath>
#include <limits>
#include <ostream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/driver/ScriptRunner.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"

namespace kestrel {

namespace {

FakeClock* CurrentFakeClock() { return dynamic_cast<FakeClock*>(&Clock::Current()); }

// "+30m", "-2h", "+1d", "+10s".
bool ParseClockShift(const std::string& text, TimeSpan& out) {
    // The shortest shift is a sign, one digit and a unit. An ISO time such as 2024-01-01 starts
    // with a digit and fails here, which lets the clock command try it as a time next.
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return false;
    const char unit = text.back();
    double amount = 0;
    // For "+30m" the middle part gives 30. A negative amount is refused before the sign is
    // applied, so "+-5m" cannot pass as a shift backwards.
    if (!ParseScriptNumber(text.substr(1, text.size() - 2), amount) || amount < 0 || amount > 1e6) return false;
    if (text[0] == '-') amount = -amount;
    switch (unit) {
        case 's': out = TimeSpan::FromSeconds(amount); return true;
        case 'm': out = TimeSpan::FromMinutes(amount); return true;
        case 'h': out = TimeSpan::FromHours(amount); return true;
        case 'd': out = TimeSpan::FromDays(amount); return true;
        default: return false;
    }
}

// A prefix (int:, float:, string:) forces the type; without one the text decides, so 3 becomes an
// int, 3.0 a float and abc a string. A prefixed number that does not parse is an error and is
// never stored as text.
ScriptResult SettingsSet(const ScriptRunner::Args& a) {
    if (a.size() != 3 || a[0] != "set") return ScriptResult::Bad("usage: settings set KEY VALUE");
    SettingsStore& store = SettingsStore::Current();
    const std::string& key = a[1];
    std::string value = a[2];
    auto setInt = [&](const std::string& text) {
        double n = 0;
        // The range is tested while n is still a double, because casting a double outside int's
        // range is undefined. int:3.0 is stored as 3, int:3.5 is refused.
        if (!ParseScriptNumber(text, n) || n != std::floor(n) || n < std::numeric_limits<int>::min() ||
            n > std::numeric_limits<int>::max())
            return ScriptResult::Bad(fmt::format("'{}' is not a whole number", text));
        store.SetInt(key, static_cast<int>(n));
        return ScriptResult::Ok();
    };
    auto setFloat = [&](const std::string& text) {
        double n = 0;
        if (!ParseScriptNumber(text, n) || std::fabs(n) > std::numeric_limits<float>::max())
            return ScriptResult::Bad(fmt::format("'{}' is not a number", text));
        store.SetFloat(key, static_cast<float>(n));
        return ScriptResult::Ok();
    };
    if (value.rfind("int:", 0) == 0) return setInt(value.substr(4));
    if (value.rfind("float:", 0) == 0) return setFloat(value.substr(6));
    if (value.rfind("string:", 0) == 0) {
        store.SetString(key, value.substr(7));
        return ScriptResult::Ok();
    }
    double n = 0;
    if (ParseScriptNumber(value, n)) {
        // The spelling decides, not the value. Digits alone go to setInt, so 3000000000 is refused
        // as too large, while float:3000000000 is stored.
        const bool whole = value.find_first_of(".eE") == std::string::npos;
        return whole ? setInt(value) : setFloat(value);
    }
    store.SetString(key, value);
    return ScriptResult::Ok();
}

}  // namespace

nlohmann::json SettingsAsJson() {
    SettingsStore& store = SettingsStore::Current();
    // Starting from an object makes an empty store print {} instead of null.
    nlohmann::json all = nlohmann::json::object();
    for (const std::string& key : store.Keys()) {
        // This copy has to outlive the get_if pointers, which point into it.
        const SettingsValue v = store.Value(key);
        if (const int* i = std::get_if<int>(&v)) {
            all[key] = *i;
        } else if (const float* f = std::get_if<float>(&v)) {
            all[key] = *f;
        } else if (const std::string* s = std::get_if<std::string>(&v)) {
            all[key] = *s;
        }
    }
    return all;
}

void RegisterPlatformCommands(ScriptRunner& runner) {
    runner.RegisterInput("clock", [](const ScriptRunner::Args& a) {
        if (a.size() != 1) return ScriptResult::Bad("usage: clock ISO-8601 | clock +30m | clock -2h | clock +1d");
        FakeClock* fake = CurrentFakeClock();
        if (fake == nullptr) return ScriptResult::Bad("the wall clock is not a fake clock here");
        TimeSpan shift;
        if (ParseClockShift(a[0], shift)) {
            fake->Advance(shift);
            return ScriptResult::Ok();
        }
        DateTime utc;
        int offset = 0;
        if (!DateTime::TryParseIso8601(a[0], utc, offset))
            return ScriptResult::Bad(fmt::format("'{}' is neither an ISO-8601 time nor a shift like +30m", a[0]));
        fake->Set(utc, offset);
        return ScriptResult::Ok();
    });
    runner.RegisterInput("settings", [](const ScriptRunner::Args& a) { return SettingsSet(a); });
    runner.RegisterDump("settings", [](std::ostream& out) { out << SettingsAsJson().dump() << '\n'; });
    runner.RegisterValueSource("settings", [](const std::string& key) -> std::optional<ScriptValue> {
        SettingsStore& store = SettingsStore::Current();
        // No value for a missing key keeps it distinct from a key that holds 0.
        if (!store.HasKey(key)) return std::nullopt;
        const SettingsValue v = store.Value(key);
        if (const int* i = std::get_if<int>(&v)) return ScriptValue::Number(*i);
        if (const float* f = std::get_if<float>(&v)) return ScriptValue::Number(*f);
        if (const std::string* s = std::get_if<std::string>(&v)) return ScriptValue::String(*s);
        return std::nullopt;
    });
}

}  // namespace kestrel
