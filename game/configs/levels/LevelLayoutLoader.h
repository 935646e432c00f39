#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/configs/Assets.h"
#include "game/configs/ConfigResult.h"
#include "game/configs/levels/LevelLayout.h"

namespace kestrel {

struct ShopItemConfigs;

// Reads assets/levels/Level_N.json and checks that the level can be played to its end
// (LevelLayoutChecker). Nothing throws: a bad file comes back as one message that names the
// file, the entry and the field, e.g.
//   assets/levels/Level_3.json: objects entry 12: field radius: must be between 0.05 and 10
// Every field is required unless the format marks it optional, and unknown fields are errors.
class LevelLayoutLoader {
public:
    // "assets/levels/Level_3.json": how messages name a level file.
    static std::string Label(int number);
    static std::filesystem::path Path(int number, const std::filesystem::path& assetsRoot = Assets::Root());

    // With `shopItems`, a rare item must be one of its Rare items.
    static ConfigResult<LevelLayout> Load(int number, const std::filesystem::path& assetsRoot = Assets::Root(),
                                          const ShopItemConfigs* shopItems = nullptr);
    // `expectedNumber` (when not 0) must be the file's "number".
    static ConfigResult<LevelLayout> Parse(std::string_view jsonText, const std::string& label, int expectedNumber = 0,
                                           const ShopItemConfigs* shopItems = nullptr);
    static ConfigResult<LevelLayout> FromJson(const nlohmann::json& document, const std::string& label,
                                              int expectedNumber = 0, const ShopItemConfigs* shopItems = nullptr);

    // A short plain level that stands in when a level file cannot be used, so that the game
    // stays playable; it passes every check.
    static LevelLayout Fallback(int number);
};

}  // namespace kestrel
