#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// The currency of a mission reward.
enum class RewardType : int {
    Coins = 0,
    Gems = 1,
};

template <>
struct EnumTraits<RewardType> {
    static constexpr EnumEntry<RewardType> entries[] = {
        {"Coins", RewardType::Coins},
        {"Gems", RewardType::Gems},
    };
};

}  // namespace kestrel
