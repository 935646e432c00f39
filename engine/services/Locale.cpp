/*
 * Splits operating-system locale names into a lower-case language and an upper-case region, and
 * answers the device queries from the current Device. Parse does the splitting and gives empty
 * parts for a name it cannot use. The two-letter query goes through it, while Identifier returns
 * the device's tag untouched.
 */
#include "engine/services/Locale.h"

#include <algorithm>
#include <cctype>

#include "engine/services/Device.h"

namespace kestrel {

namespace {

// The cast matters because the ctype functions are undefined for negative values, which a plain
// char can hold.
bool AllOf(std::string_view s, int (*test)(int)) {
    return std::all_of(s.begin(), s.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

std::string Cased(std::string_view s, bool upper) {
    std::string out(s);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(upper ? std::toupper(u) : std::tolower(u));
    }
    return out;
}

}  // namespace

std::string Locale::Parts::Tag() const {
    if (language.empty()) return {};
    return region.empty() ? language : language + "-" + region;
}

std::string Locale::Identifier() { return Device::Current().languageTag(); }

std::string Locale::TwoLetterIsoLanguage() {
    const std::string language = LanguageOf(Device::Current().cultureName());
    // A three-letter language such as "fil" passes Parse but gives an empty string here.
    return language.size() == 2 ? language : std::string();
}

Locale::Parts Locale::Parse(std::string_view name) {
    // Drop the codeset and modifier: "de_DE.UTF-8@euro" -> "de_DE".
    name = name.substr(0, std::min(name.find('.'), name.find('@')));
    // The codeset is already gone, so "C.UTF-8" matches too.
    if (name == "C" || name == "POSIX") return Parts{"en", ""};
    const std::size_t cut = name.find_first_of("_-");
    const std::string_view language = name.substr(0, cut);
    // An empty name, "e" and "engl" all end here.
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, [](int c) { return std::isalpha(c); })) {
        return Parts{};
    }
    Parts parts{Cased(language, false), ""};
    if (cut == std::string_view::npos) return parts;
    // The region is the first two-letter or three-digit subtag ("zh-Hant-TW" -> "TW").
    std::string_view rest = name.substr(cut + 1);
    while (!rest.empty()) {
        const std::size_t next = rest.find_first_of("_-");
        const std::string_view subtag = rest.substr(0, next);
        // For "zh-Hant-TW", "Hant" has four letters and is skipped, then "TW" matches; "es-419"
        // gives "419".
        if ((subtag.size() == 2 && AllOf(subtag, [](int c) { return std::isalpha(c); })) ||
            (subtag.size() == 3 && AllOf(subtag, [](int c) { return std::isdigit(c); }))) {
            parts.region = Cased(subtag, true);
            break;
        }
        if (next == std::string_view::npos) break;
        rest = rest.substr(next + 1);
    }
    return parts;
}

std::string Locale::LanguageOf(std::string_view name) { return Parse(name).language; }

}  // namespace kestrel
