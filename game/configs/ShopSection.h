#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// A section of the rewards shop, and the kind of reward icon that flies.
enum class ShopSection : int {
    Default = 0,
    Gems = 1,
    Tickets = 2,
    Coins = 3,
};

template <>
struct EnumTraits<ShopSection> {
    static constexpr EnumEntry<ShopSection> entries[] = {
        {"Default", ShopSection::Default},
        {"Gems", ShopSection::Gems},
        {"Tickets", ShopSection::Tickets},
        {"Coins", ShopSection::Coins},
    };
};

}  // namespace kestrel
