/*
 * Finds a country record by its code with a linear search; the first match wins, and the returned
 * pointer leads into `configs`, so changing that vector can invalidate it.
 */
#include "game/configs/CountryConfigs.h"

#include <cctype>

namespace kestrel {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower needs a value in unsigned char range, and a plain char may be negative.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

const CountryConfig* CountryConfigs::FindByIsoCode(std::string_view isoCode) const {
    for (const CountryConfig& config : configs) {
        if (EqualsIgnoringCase(config.isoCode, isoCode)) return &config;
    }
    return nullptr;
}

}  // namespace kestrel
