/*
 * Resolves language, culture and region from the environment once, in the constructor; the readers
 * then return the stored strings.
 */
#include "engine/services/internal/LocalDevice.h"

#include "engine/services/Locale.h"

namespace kestrel {

namespace {

// An empty variable counts as unset and the search moves on. A null reader or no match gives an
// empty string, which is then parsed like any other value.
std::string FirstSet(const Environment::Reader& environment, const char* category) {
    for (const char* name : {"LC_ALL", category, "LANG"}) {
        if (!environment) break;
        if (std::optional<std::string> value = environment(name); value && !value->empty()) return *value;
    }
    return {};
}

}  // namespace

LocalDevice::LocalDevice(std::string appVersion, const Environment::Reader& environment)
    : appVersion_(appVersion.empty() ? kDefaultAppVersion : std::move(appVersion)) {
    const Locale::Parts language = Locale::Parse(FirstSet(environment, "LC_MESSAGES"));
    const Locale::Parts culture = Locale::Parse(FirstSet(environment, "LC_NUMERIC"));
    language_ = language.Tag();
    culture_ = culture.Tag();
    // The culture's region wins; the language's fills in only when the culture names none.
    region_ = !culture.region.empty() ? culture.region : language.region;
}

}  // namespace kestrel
