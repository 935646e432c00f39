#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// A free offer of the rewards shop.
enum class IapShopRewardType : int {
    TicketCoins = 0,
    Gems = 1,
    Coins = 2,
};

template <>
struct EnumTraits<IapShopRewardType> {
    static constexpr EnumEntry<IapShopRewardType> entries[] = {
        {"TicketCoins", IapShopRewardType::TicketCoins},
        {"Gems", IapShopRewardType::Gems},
        {"Coins", IapShopRewardType::Coins},
    };
};

}  // namespace kestrel
