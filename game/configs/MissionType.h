/*
 * Defines the kinds of mission and the table that lets content files name them. EnumFromName and
 * EnumFromValue both search that table, so a mission type can be written as "DefeatBoss" or as 3.
 */
#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// What a mission counts.
enum class MissionType : int {
    // Content may store these numbers, so renumbering would change what existing records mean.
    CollectCoins = 0,
    CompleteLevels = 1,
    DefeatEnemies = 2,
    DefeatBoss = 3,
    DestroyWalls = 4,
    UnlockRareItems = 5,
    UnlockEpicItems = 6,
    UnlockVipItems = 7,
};

template <>
struct EnumTraits<MissionType> {
    // An enumerator without a row here is rejected by name and by number alike.
    static constexpr EnumEntry<MissionType> entries[] = {
        {"CollectCoins", MissionType::CollectCoins},       {"CompleteLevels", MissionType::CompleteLevels},
        {"DefeatEnemies", MissionType::DefeatEnemies},     {"DefeatBoss", MissionType::DefeatBoss},
        {"DestroyWalls", MissionType::DestroyWalls},       {"UnlockRareItems", MissionType::UnlockRareItems},
        {"UnlockEpicItems", MissionType::UnlockEpicItems}, {"UnlockVipItems", MissionType::UnlockVipItems},
    };
};

}  // namespace kestrel
