#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/configs/FlagConfig.h"

namespace kestrel {

struct CountryConfig {
    // Two ASCII letters, compared ignoring case with the device region.
    std::string isoCode;
    // The sprite id the flag is registered under.
    std::string flagSprite;
    // English name, for designers and messages.
    std::string name;
    // How the sprite registry draws `flagSprite`.
    FlagConfig flag;
};

struct CountryConfigs {
    static constexpr const char* kFileName = "countries.json";

    // The first country stands in for a device region that has no record.
    std::vector<CountryConfig> configs;

    // Ignoring ASCII case; null when no record has the code.
    const CountryConfig* FindByIsoCode(std::string_view isoCode) const;
};

}  // namespace kestrel
