#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "game/configs/CountryConfigs.h"

namespace kestrel {

class RectTransform;

// A country's flag drawn as UI: its stripes as images filling the element's rectangle, then
// its shapes (bars, discs, crosses, saltires, triangles, diamonds, stars) painted over them in
// order, so that a flag reads at a glance even a few dozen pixels wide. A flag id with no
// country, or a country without stripes, shows the neutral flag (a plain grey field), never an
// empty hole.
class FlagUIBehaviour final : public Behaviour {
public:
    static constexpr const char* kStripePrefix = "Stripe_";
    static constexpr const char* kShapePrefix = "Shape_";

    // Shows the flag of the country whose flag sprite is `flagSprite` among `countries`.
    void ShowFlag(const std::string& flagSprite, const CountryConfigs& countries);
    void ShowFlag(const FlagConfig* flag);

    const std::string& flagSprite() const { return _flagSprite; }
    bool isNeutral() const { return _neutral; }

private:
    void ClearFlag();
    // A child image over the flag, between two corners in fractions of the flag (0,0 bottom left).
    RectTransform* AddPart(const std::string& name, const Vec2& from, const Vec2& to, const Color& color,
                           const std::string& sprite);
    void AddShape(const FlagShapeConfig& shape, float aspect, int& count);

    std::string _flagSprite;
    bool _neutral = true;
};

}  // namespace kestrel
