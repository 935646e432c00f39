#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// A prize of the don't-die event.
enum class PrizeType : int {
    Coins = 0,
    Gems = 1,
    Item = 2,
};

template <>
struct EnumTraits<PrizeType> {
    static constexpr EnumEntry<PrizeType> entries[] = {
        {"Coins", PrizeType::Coins},
        {"Gems", PrizeType::Gems},
        {"Item", PrizeType::Item},
    };
};

}  // namespace kestrel
