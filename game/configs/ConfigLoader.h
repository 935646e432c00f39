#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "game/configs/Assets.h"
#include "game/configs/ConfigResult.h"
#include "game/configs/GameConfigs.h"

namespace kestrel {

// Loads the content records from assets/config/*.json and checks every field. Nothing throws:
// a problem comes back as one message naming the file, the entry and the field, e.g.
//   assets/config/shop_items.json: entry 12: field type: expected one of Vip, Epic, Rare
// Entries count from 0, the index of the element in its JSON array; entries of an array other
// than `configs` name it ("pvpColorsConfig entry 2", "itemsIds entry 0"). Problems with the
// file as a whole name no entry ("assets/config/audio.json: field configs: missing").
//
// Every field of a record is required (the optional ones are noted beside the records), and a
// field the record does not have is an error, so that a misspelt name cannot go unnoticed.
// Enumerations are written by name ("Epic") or by number (1).
class ConfigLoader {
public:
    // Configs is one of the *Configs records; it names its file in kFileName.
    template <class Configs>
    static ConfigResult<Configs> Load(const std::filesystem::path& assetsRoot = Assets::Root());
    template <class Configs>
    static ConfigResult<Configs> Parse(std::string_view jsonText);
    template <class Configs>
    static ConfigResult<Configs> FromJson(const nlohmann::json& document);

    // Every record file and the bot names, and the references between them (the event prize
    // items must be shop items).
    static ConfigResult<GameConfigs> LoadAll(const std::filesystem::path& assetsRoot = Assets::Root());
    // Checks the references between records loaded one by one.
    static std::string CheckReferences(const GameConfigs& configs);
    // A text file below the assets folder ("bot_names.txt").
    static ConfigResult<std::string> LoadText(std::string_view relativePath,
                                              const std::filesystem::path& assetsRoot = Assets::Root());

    // "assets/config/" + fileName: how messages name a record file.
    static std::string Label(std::string_view fileName);
    // Length in UTF-16 units, which is how name limits are counted.
    static int Utf16Length(std::string_view utf8);

private:
    static std::string MissingRootMessage(const std::string& label);
};

template <>
ConfigResult<AudioConfigs> ConfigLoader::FromJson<AudioConfigs>(const nlohmann::json& document);
template <>
ConfigResult<ColorThemeConfigs> ConfigLoader::FromJson<ColorThemeConfigs>(const nlohmann::json& document);
template <>
ConfigResult<CountryConfigs> ConfigLoader::FromJson<CountryConfigs>(const nlohmann::json& document);
template <>
ConfigResult<EventPrizeConfigs> ConfigLoader::FromJson<EventPrizeConfigs>(const nlohmann::json& document);
template <>
ConfigResult<LocalizationConfigs> ConfigLoader::FromJson<LocalizationConfigs>(const nlohmann::json& document);
template <>
ConfigResult<MissionConfigs> ConfigLoader::FromJson<MissionConfigs>(const nlohmann::json& document);
template <>
ConfigResult<ShopItemConfigs> ConfigLoader::FromJson<ShopItemConfigs>(const nlohmann::json& document);
template <>
ConfigResult<SurvivalRewardConfigs> ConfigLoader::FromJson<SurvivalRewardConfigs>(const nlohmann::json& document);

template <class Configs>
ConfigResult<Configs> ConfigLoader::Parse(std::string_view jsonText) {
    nlohmann::json document;
    std::string error;
    if (!JsonFile::Parse(jsonText, Label(Configs::kFileName), document, error))
        return ConfigResult<Configs>::Failure(error);
    return FromJson<Configs>(document);
}

template <class Configs>
ConfigResult<Configs> ConfigLoader::Load(const std::filesystem::path& assetsRoot) {
    const std::string label = Label(Configs::kFileName);
    if (assetsRoot.empty()) return ConfigResult<Configs>::Failure(MissingRootMessage(label));
    nlohmann::json document;
    std::string error;
    if (!JsonFile::Read(assetsRoot / "config" / Configs::kFileName, label, document, error))
        return ConfigResult<Configs>::Failure(error);
    return FromJson<Configs>(document);
}

}  // namespace kestrel
