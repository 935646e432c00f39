#pragma once

#include <string>

#include "game/configs/AudioConfigs.h"
#include "game/configs/ColorThemeConfigs.h"
#include "game/configs/CountryConfigs.h"
#include "game/configs/EventPrizeConfigs.h"
#include "game/configs/LocalizationConfigs.h"
#include "game/configs/MissionConfigs.h"
#include "game/configs/ShopItemConfigs.h"
#include "game/configs/SurvivalRewardConfigs.h"

namespace kestrel {

// Every content record the game loads at start, checked against each other.
struct GameConfigs {
    static constexpr const char* kPlayerNamesFile = "bot_names.txt";
    // The PvP leaderboard addresses 22 rival rows, each needing a name of at most 10 characters.
    static constexpr int kMinShortPlayerNames = 22;
    static constexpr int kMaxPlayerNameLength = 10;

    AudioConfigs audioConfigs;
    ColorThemeConfigs colorThemeConfigs;
    CountryConfigs countryConfigs;
    EventPrizeConfigs eventPrizeConfigs;
    LocalizationConfigs localizationConfigs;
    MissionConfigs missionConfigs;
    ShopItemConfigs shopItemConfigs;
    SurvivalRewardConfigs survivalRewardConfigs;
    // The bot names, one per line, as the text asset holds them.
    std::string playerNames;
};

}  // namespace kestrel
