#pragma once

#include <string>
#include <vector>

namespace kestrel {

// The texts of the consent dialog in one locale.
struct LocalizationConfig {
    // A language ("de") or locale ("pt-br") code, compared in lower case.
    std::string locale;
    std::string gdprHeader;
    std::string gdprDescription;
    std::string termsOfUse;
    std::string privacyPolicy;
    std::string accept;
    // The decline button's label; optional (the dialog falls back to "Decline").
    std::string decline;
};

struct LocalizationConfigs {
    static constexpr const char* kFileName = "localization.json";

    // The first record is the fallback.
    std::vector<LocalizationConfig> configs;
};

}  // namespace kestrel
