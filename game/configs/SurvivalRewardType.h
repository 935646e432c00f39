/*
 * Defines the bonuses and pairs each one with its text name in a table specialised for this enum.
 * The table is written by hand, so a new bonus needs both an enumerator and an entry; the compiler
 * does not compare the two.
 */
#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// A bonus chosen between two survival waves.
enum class SurvivalRewardType : int {
    RestoreSuit = 0,
    ExtraGems = 1,
    ExtraCoins = 2,
    BecomeBigger = 3,
    LongKick = 4,
    Speed = 5,
    IncreaseHp = 6,
    Shield = 7,
};

template <>
struct EnumTraits<SurvivalRewardType> {
    static constexpr EnumEntry<SurvivalRewardType> entries[] = {
        {"RestoreSuit", SurvivalRewardType::RestoreSuit}, {"ExtraGems", SurvivalRewardType::ExtraGems},
        {"ExtraCoins", SurvivalRewardType::ExtraCoins},   {"BecomeBigger", SurvivalRewardType::BecomeBigger},
        {"LongKick", SurvivalRewardType::LongKick},       {"Speed", SurvivalRewardType::Speed},
        {"IncreaseHp", SurvivalRewardType::IncreaseHp},   {"Shield", SurvivalRewardType::Shield},
    };
};

}  // namespace kestrel
