#pragma once

#include <string>
#include <string_view>

namespace kestrel {

// The device's language as the game's localisation asks for it, and the parsing of
// operating-system locale names behind it.
class Locale {
public:
    struct Parts {
        std::string language;     // ISO 639 code in lower case ("de"); empty when unknown
        std::string region;       // ISO 3166 code in upper case ("DE"); empty when absent
        std::string Tag() const;  // "de-DE", "de" or ""
    };

    // The device's language identifier: "de", "de-DE", "pt-BR"; empty when unknown.
    static std::string Identifier();
    // The two-letter ISO code of the device's culture in lower case ("de"); empty when unknown.
    static std::string TwoLetterIsoLanguage();

    // A POSIX locale name ("pt_BR.UTF-8", "de_DE@euro", "fr") or a tag ("pt-BR"). The C and
    // POSIX locales speak English without a region; anything malformed gives empty parts.
    static Parts Parse(std::string_view name);
    // The language part of a tag or locale name, in lower case.
    static std::string LanguageOf(std::string_view name);
};

}  // namespace kestrel
