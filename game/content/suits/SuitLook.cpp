#include "game/content/suits/SuitLook.h"

#include <array>

namespace kestrel {

namespace {

// Twelve hues far enough apart to tell at a glance on a phone.
constexpr std::array<Color, 12> kPalette = {
    Color{0.86f, 0.20f, 0.18f, 1.0f},  // red
    Color{0.15f, 0.45f, 0.90f, 1.0f},  // blue
    Color{0.20f, 0.72f, 0.30f, 1.0f},  // green
    Color{0.98f, 0.78f, 0.10f, 1.0f},  // yellow
    Color{0.58f, 0.25f, 0.80f, 1.0f},  // purple
    Color{0.98f, 0.52f, 0.12f, 1.0f},  // orange
    Color{0.10f, 0.75f, 0.78f, 1.0f},  // teal
    Color{0.92f, 0.35f, 0.65f, 1.0f},  // pink
    Color{0.45f, 0.30f, 0.18f, 1.0f},  // brown
    Color{0.85f, 0.87f, 0.90f, 1.0f},  // silver
    Color{0.18f, 0.18f, 0.22f, 1.0f},  // graphite
    Color{0.62f, 0.85f, 0.18f, 1.0f},  // lime
};

constexpr std::array<Color, 17> kElementColors = {
    Color{0.20f, 0.85f, 0.95f, 1.0f},  // Gem
    Color{1.00f, 0.42f, 0.08f, 1.0f},  // Fire
    Color{0.98f, 0.95f, 0.30f, 1.0f},  // Lightning
    Color{0.65f, 0.90f, 1.00f, 1.0f},  // Ice
    Color{0.40f, 0.90f, 0.35f, 1.0f},  // Five
    Color{0.75f, 0.35f, 0.95f, 1.0f},  // Six
    Color{0.95f, 0.25f, 0.45f, 1.0f},  // Seven
    Color{0.30f, 0.45f, 1.00f, 1.0f},  // Eight
    Color{1.00f, 0.80f, 0.40f, 1.0f},  // Nine
    Color{0.55f, 0.30f, 0.15f, 1.0f},  // Ten
    Color{0.95f, 0.95f, 0.95f, 1.0f},  // Eleven
    Color{0.15f, 0.60f, 0.45f, 1.0f},  // Twelve
    Color{1.00f, 0.55f, 0.80f, 1.0f},  // Thirteen
    Color{0.50f, 0.50f, 0.55f, 1.0f},  // Fourteen
    Color{0.85f, 0.10f, 0.10f, 1.0f},  // Nineteen
    Color{0.10f, 0.95f, 0.70f, 1.0f},  // TwentyOne
    Color{0.60f, 0.20f, 0.55f, 1.0f},  // TwentyTwo
};

Color Shade(const Color& c, float factor) {
    return Color(Mathf::Clamp01(c.r * factor), Mathf::Clamp01(c.g * factor), Mathf::Clamp01(c.b * factor), 1.0f);
}

}  // namespace

SuitLook SuitLook::ForNumber(int itemNumber) {
    const int n = itemNumber < 1 ? 0 : itemNumber - 1;
    const int size = static_cast<int>(kPalette.size());
    SuitLook look;
    look.primary = kPalette[n % size];
    // Five steps round the palette keeps the second colour away from the first.
    look.secondary = Shade(kPalette[(n + 5) % size], 0.9f);
    look.accent = Shade(kPalette[(n + 9) % size], 1.15f);
    look.family = (n / size) % kFamilies;
    look.ornaments = n % 4 + 1;
    return look;
}

Color SuitLook::ElementColor(ElementType element) {
    const int index = static_cast<int>(element);
    if (index < 0 || index >= static_cast<int>(kElementColors.size())) return Colors::White;
    return kElementColors[index];
}

Color SuitLook::RarityColor(ShopItemType type) {
    switch (type) {
        case ShopItemType::Vip: return Color{1.0f, 0.78f, 0.15f, 1.0f};
        case ShopItemType::Epic: return Color{0.72f, 0.35f, 1.0f, 1.0f};
        case ShopItemType::Rare: break;
    }
    return Color{0.35f, 0.7f, 1.0f, 1.0f};
}

}  // namespace kestrel
