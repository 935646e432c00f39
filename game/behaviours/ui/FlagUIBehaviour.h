#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "game/configs/CountryConfigs.h"

namespace kestrel {

// A country's flag drawn as UI: its stripes as images filling the element's rectangle, under
// a thin dark frame. A flag id with no country, or a country without stripes, shows the
// neutral flag (a plain grey field), never an empty hole.
class FlagUIBehaviour final : public Behaviour {
public:
    static constexpr const char* kStripePrefix = "Stripe_";

    // Shows the flag of the country whose flag sprite is `flagSprite` among `countries`.
    void ShowFlag(const std::string& flagSprite, const CountryConfigs& countries);
    void ShowFlag(const FlagConfig* flag);

    const std::string& flagSprite() const { return _flagSprite; }
    bool isNeutral() const { return _neutral; }

private:
    void ClearStripes();

    std::string _flagSprite;
    bool _neutral = true;
};

}  // namespace kestrel
