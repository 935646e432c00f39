/*
 * Maps a colour to one of three fixed hues, picked by its own hue, then scales that by a
 * brightness taken from its luma. Alpha passes through unchanged.
 */
#include "game/behaviours/game/character/RivalColors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestrel {
namespace {

// The family's hues at full brightness: red-magenta, magenta, purple.
constexpr std::array<Color, 3> kFamily = {Color(0.86f, 0.16f, 0.36f, 1.0f), Color(0.78f, 0.14f, 0.62f, 1.0f),
                                          Color(0.52f, 0.18f, 0.82f, 1.0f)};
constexpr float kDarkest = 0.32f;
constexpr float kBrightest = 0.86f;

float HueOf(const Color& c) {
    const float hi = std::max({c.r, c.g, c.b});
    const float lo = std::min({c.r, c.g, c.b});
    const float d = hi - lo;
    if (d <= 1e-4f) return 0.0f;
    float h;
    if (hi == c.r) h = std::fmod((c.g - c.b) / d, 6.0f);
    else if (hi == c.g) h = (c.b - c.r) / d + 2.0f;
    else h = (c.r - c.g) / d + 4.0f;
    // Reds leaning to blue come out negative and wrap round: (1, 0, 0.5) gives -0.5, then 5.5,
    // then about 0.92.
    return (h < 0.0f ? h + 6.0f : h) / 6.0f;
}

}  // namespace

Color RivalColor(const Color& own) {
    const float luma = 0.299f * own.r + 0.587f * own.g + 0.114f * own.b;
    const float hi = std::max({own.r, own.g, own.b});
    // Greys and whites take the middle of the family; coloured pieces spread by their hue.
    const std::size_t pick = hi - std::min({own.r, own.g, own.b}) < 0.08f
                                 ? 1
                                 : static_cast<std::size_t>(HueOf(own) * 3.0f) % kFamily.size();
    // Yellow has hue 1/6 and picks entry 0; cyan has hue 1/2 and picks entry 1. The modulo catches
    // a hue that rounds up to exactly 1.
    const Color& base = kFamily[pick];
    // Luma 0 gives 0.32, 0.5 gives 0.59 and 1 gives 0.86.
    const float brightness = kDarkest + (kBrightest - kDarkest) * std::clamp(luma, 0.0f, 1.0f);
    return Color(base.r * brightness, base.g * brightness, base.b * brightness, own.a);
}

}  // namespace kestrel
