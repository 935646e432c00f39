#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// What a mannequin's suit costs in the events lobby.
enum class SuitPrice : int {
    Free = 0,
    Coins = 1,
    RewardedVideo = 2,
};

template <>
struct EnumTraits<SuitPrice> {
    static constexpr EnumEntry<SuitPrice> entries[] = {
        {"Free", SuitPrice::Free},
        {"Coins", SuitPrice::Coins},
        {"RewardedVideo", SuitPrice::RewardedVideo},
    };
};

}  // namespace kestrel
