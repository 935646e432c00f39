/*
 * Lets a script set the device's language, region, culture and screen size, answer the consent
 * dialog, and check which store page was asked for last. The commands check their arguments before
 * they change anything and then act on the installed services, while the value sources read the
 * current state back for comparison. Answering consent and checking store pages depend on
 * particular implementations, which are found by dynamic_cast and refused when another one is
 * installed.
 */
#include "game/commands/DeviceCommands.h"

#include <cctype>
#include <charconv>

#include <fmt/format.h>

#include "engine/core/Screen.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/Device.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/Locale.h"
#include "engine/services/RecordingStorePage.h"
#include "engine/services/ScriptedConsent.h"
#include "engine/services/Services.h"

namespace kestrel {

namespace {

using Args = ScriptRunner::Args;

// Has five digits, which ParseScreenSize relies on: its length limit must grow if this ever passes
// 99999.
constexpr int kMaxScreenSide = 16384;
constexpr std::size_t kMaxTagLength = 35;

// Letters, digits and hyphens or underscores between them ("de-DE", "pt_BR", "zh-Hant-TW").
bool IsTag(const std::string& tag) {
    if (tag.empty() || tag.size() > kMaxTagLength) return false;
    // Starts as true so that a leading separator is refused like a doubled one: "-de" and "de--DE"
    // both fail inside the loop. "de-" gets through the loop and fails at the return.
    bool lastSeparator = true;
    for (char c : tag) {
        const bool separator = c == '-' || c == '_';
        // The cast matters because isalnum is undefined for negative values other than EOF, which
        // a plain char holding non-ASCII text may have.
        if (separator ? lastSeparator : !std::isalnum(static_cast<unsigned char>(c))) return false;
        lastSeparator = separator;
    }
    return !lastSeparator;
}

ScriptResult DeviceCommand(const Args& a) {
    constexpr const char* kUsage = "usage: device language TAG | device region CODE | device culture TAG";
    if (a.size() != 2) return ScriptResult::Bad(kUsage);
    Device& device = Services::device();
    if (a[0] == "region") {
        // Works on a copy, so the error text quotes the argument as typed. Lower case is accepted
        // and raised: "de" is passed on as "DE".
        std::string code = a[1];
        if (code.size() != 2 || !std::isalpha(static_cast<unsigned char>(code[0])) ||
            !std::isalpha(static_cast<unsigned char>(code[1])))
            return ScriptResult::Bad(fmt::format("device region: '{}' is not a two-letter country code", a[1]));
        for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        device.SetRegionCode(code);
        return ScriptResult::Ok();
    }
    // Comes before the tag test, so an unknown first word gets the usage text and not a complaint
    // about its tag.
    if (a[0] != "language" && a[0] != "culture") return ScriptResult::Bad(kUsage);
    if (!IsTag(a[1]))
        return ScriptResult::Bad(fmt::format("device {}: '{}' is not a language tag such as de-DE", a[0], a[1]));
    if (a[0] == "language") {
        device.SetLanguageTag(a[1]);
    } else {
        device.SetCultureName(a[1]);
    }
    return ScriptResult::Ok();
}

ScriptResult ScreenCommand(const Args& a) {
    int width = 0, height = 0;
    if (a.size() != 1 || !ParseScreenSize(a[0], width, height))
        return ScriptResult::Bad(
            fmt::format("usage: screen WxH (each side 1 to {} pixels, as in 1080x1920)", kMaxScreenSide));
    Screen::SetSize(width, height);
    return ScriptResult::Ok();
}

ScriptResult ConsentCommand(const Args& a) {
    constexpr const char* kUsage = "usage: consent accept|decline|reset";
    if (a.size() != 1 || (a[0] != "accept" && a[0] != "decline" && a[0] != "reset")) return ScriptResult::Bad(kUsage);
    Consent& consent = Services::consent();
    // Either pointer may be null. Reset needs neither, since it goes through the Consent interface
    // and therefore works with whichever service is installed.
    auto* local = dynamic_cast<LocalConsent*>(&consent);
    auto* scripted = dynamic_cast<ScriptedConsent*>(&consent);
    if (a[0] == "reset") {
        // The stored answer goes, so the next start asks as on a fresh install; a running game
        // shows the dialog again now, as the settings' privacy button does.
        SettingsStore::Current().DeleteKey(LocalConsent::kSettingsKey);
        consent.ShowDataProtection();
        return ScriptResult::Ok();
    }
    const bool yes = a[0] == "accept";
    if (local != nullptr) {
        // The local dialog can be answered only while it shows, so a script has to wait for it
        // first. The scripted service below takes its answer without such a check.
        if (!local->isShowing())
            return ScriptResult::Failed(fmt::format("consent {}: no consent dialog is showing", a[0]));
        if (yes) {
            local->Accept();
        } else {
            local->Decline();
        }
        return ScriptResult::Ok();
    }
    if (scripted != nullptr) {
        scripted->SetConsents(yes);
        return ScriptResult::Ok();
    }
    return ScriptResult::Bad("consent: the installed consent service cannot be answered from a script");
}

// "answered" and "consented" work with every consent service, the other keys only with the two
// known ones. "asked" differs between them: the scripted service gives a number of runs, the local
// one whether its dialog is showing now. An unknown key gives nothing.
std::optional<ScriptValue> ConsentValue(const std::string& key) {
    Consent& consent = Services::consent();
    if (key == "answered") return ScriptValue::Bool(consent.isConfirmed());
    if (key == "consented") return ScriptValue::Bool(consent.HasConsent());
    if (const auto* scripted = dynamic_cast<const ScriptedConsent*>(&consent)) {
        const ConsentTexts& t = scripted->lastTexts();
        if (key == "asked") return ScriptValue::Number(scripted->runs());
        if (key == "header") return ScriptValue::String(t.header);
        if (key == "description") return ScriptValue::String(t.description);
        if (key == "accept") return ScriptValue::String(t.accept);
        return std::nullopt;
    }
    if (const auto* local = dynamic_cast<const LocalConsent*>(&consent)) {
        const LocalConsent::View& v = local->view();
        if (key == "asked") return ScriptValue::Bool(local->isShowing());
        if (key == "header") return ScriptValue::String(v.title);
        if (key == "description") return ScriptValue::String(v.body);
        if (key == "accept") return ScriptValue::String(v.acceptLabel);
    }
    return std::nullopt;
}

std::optional<ScriptValue> DeviceValue(const std::string& key) {
    const Device& device = Services::device();
    if (key == "language") return ScriptValue::String(device.languageTag());
    if (key == "region") return ScriptValue::String(device.regionCode());
    if (key == "culture") return ScriptValue::String(device.cultureName());
    if (key == "width") return ScriptValue::Number(Screen::width());
    if (key == "height") return ScriptValue::Number(Screen::height());
    return std::nullopt;
}

// Compares the last recorded address only, and exactly; an earlier match does not count. Without a
// URL, one recorded request of any kind is enough.
ScriptResult ExpectStorePage(const Args& a) {
    if ((a.size() != 1 && a.size() != 2) || a[0] != "opened")
        return ScriptResult::Bad("usage: expect storepage opened [URL]");
    const auto* recording = dynamic_cast<const RecordingStorePage*>(&Services::storePage());
    if (recording == nullptr)
        return ScriptResult::Bad("expect storepage: this store page opens pages instead of recording them");
    // Must come before back(), which is undefined on an empty list.
    if (recording->urls().empty()) return ScriptResult::Failed("expect storepage: no store page was asked for");
    const std::string& last = recording->urls().back();
    if (a.size() == 1 || last == a[1]) return ScriptResult::Ok();
    return ScriptResult::Failed(fmt::format("expected the store page {} to be opened last, but it was {}", a[1], last));
}

}  // namespace

// Splits at the first "x" and needs a whole number on both sides: "1080x1920" gives 1080 and 1920,
// while "10x20x3" fails because "20x3" is not all digits. A failed call may already have written
// to `width` or `height`, so use them only after true.
bool ParseScreenSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto whole = [](std::string_view part, int& out) {
        // Five characters hold the largest side allowed; longer parts are refused even if only
        // leading zeros make them so.
        if (part.empty() || part.size() > 5) return false;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        // from_chars stops quietly at the first character that is not part of the number, so the
        // end test is what refuses "19a". It also reads a minus sign, which the lower bound rules
        // out.
        return ec == std::errc() && end == part.data() + part.size() && out >= 1 && out <= kMaxScreenSide;
    };
    const std::string_view view(text);
    return whole(view.substr(0, x), width) && whole(view.substr(x + 1), height);
}

// Sets language, culture and, if the tag has one, region from a single tag. `error` is written
// only on failure, and the device is then left unchanged.
bool ApplyLocale(const std::string& tag, std::string& error) {
    if (!IsTag(tag)) {
        error = fmt::format("'{}' is not a locale tag such as de-DE", tag);
        return false;
    }
    const Locale::Parts parts = Locale::Parse(tag);
    if (parts.language.empty()) {
        error = fmt::format("'{}' names no language", tag);
        return false;
    }
    Device& device = Services::device();
    device.SetLanguageTag(parts.Tag());
    device.SetCultureName(parts.Tag());
    // A tag without a region, such as "de", keeps the region the device already had.
    if (!parts.region.empty()) device.SetRegionCode(parts.region);
    return true;
}

void RegisterDeviceCommands(ScriptRunner& runner, Driver&) {
    runner.RegisterInput("device", DeviceCommand);
    // Not an input line: the recorder notices any change of the screen size itself.
    runner.Register("screen", ScreenCommand);
    runner.RegisterInput("consent", ConsentCommand);
    runner.RegisterValueSource("consent", ConsentValue);
    runner.RegisterValueSource("device", DeviceValue);
    runner.RegisterExpect("storepage", ExpectStorePage);
}

}  // namespace kestrel
