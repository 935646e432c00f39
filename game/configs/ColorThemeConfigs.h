#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/configs/BackgroundType.h"
#include "game/configs/MaterialConfig.h"

namespace kestrel {

// The look of a level.
struct ColorThemeConfig {
    // For designers and messages only.
    std::string name;
    BackgroundType type = BackgroundType::Water;
    Color fogColor{1, 1, 1, 0};
    // Water: the water surface. Mountains: rocks, pine needles, pine trunks. Sand: dunes, palm
    // slot one, palm slot two. City: blocks slot one, blocks slot two, skyscrapers.
    MaterialConfig material1, material2, material3;
    MaterialConfig skyboxMaterial;
    MaterialConfig platformMaterial;
};

// The look of the PvP arena.
struct PvpColorsConfig {
    MaterialConfig backgroundMaterial;
    MaterialConfig platformMaterial1, platformMaterial2;
};

struct ColorThemeConfigs {
    static constexpr const char* kFileName = "color_themes.json";
    // The event arenas use the themes at indices 11 and 14.
    static constexpr int kMinThemes = 15;

    std::vector<ColorThemeConfig> configs;
    std::vector<PvpColorsConfig> pvpColorsConfig;
};

}  // namespace kestrel
