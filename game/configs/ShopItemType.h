/*
 * Defines the three item rarities and the table of their names; a rarity added to one must be
 * added to both.
 */
#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// An item's rarity.
enum class ShopItemType : int {
    Vip = 0,
    Epic = 1,
    Rare = 2,
};

template <>
struct EnumTraits<ShopItemType> {
    static constexpr EnumEntry<ShopItemType> entries[] = {
        {"Vip", ShopItemType::Vip},
        {"Epic", ShopItemType::Epic},
        {"Rare", ShopItemType::Rare},
    };
};

}  // namespace kestrel
