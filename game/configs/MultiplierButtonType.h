/*
 * Gives the three button layouts fixed numbers and names, so that "GemsOnly" and 1 resolve to the
 * same layout through the lookups in EnumNames.h.
 */
#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// The layout of the reward multiplier button.
enum class MultiplierButtonType : int {
    CoinsOnly = 0,
    GemsOnly = 1,
    GemsAndCoins = 2,
};

template <>
struct EnumTraits<MultiplierButtonType> {
    static constexpr EnumEntry<MultiplierButtonType> entries[] = {
        {"CoinsOnly", MultiplierButtonType::CoinsOnly},
        {"GemsOnly", MultiplierButtonType::GemsOnly},
        {"GemsAndCoins", MultiplierButtonType::GemsAndCoins},
    };
};

}  // namespace kestrel
