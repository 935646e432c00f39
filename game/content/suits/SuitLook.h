#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/configs/ElementType.h"
#include "game/configs/ShopDepartment.h"
#include "game/configs/ShopItemType.h"

namespace kestrel {

// The colours and shape family that tell one suit item number from another. Item N has the
// same look in every department, so a player can put together a matching suit; neighbouring
// numbers differ in colour, and numbers twelve apart in shape.
struct SuitLook {
    // The number of distinct shape families (round, angular, spiked, ringed).
    static constexpr int kFamilies = 4;

    Color primary{1.0f};
    Color secondary{1.0f};
    Color accent{1.0f};
    // 0 round, 1 angular, 2 spiked, 3 ringed.
    int family = 0;
    // Studs or spikes on the item: 1 to 4.
    int ornaments = 1;

    static SuitLook ForNumber(int itemNumber);
    // The colour of an element's effects.
    static Color ElementColor(ElementType element);
    // The glow colour of an item's rarity.
    static Color RarityColor(ShopItemType type);
};

}  // namespace kestrel
