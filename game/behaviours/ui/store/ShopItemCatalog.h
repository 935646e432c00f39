#pragma once

#include <string_view>

#include "game/configs/ShopItemConfigs.h"

namespace kestrel {

// The shop item records the garage works from, read from the content folder the first time
// they are asked for. A file that does not load gives an empty list (and one error in the
// log) rather than a crash; the content check at start-up reports it properly.
class ShopItemCatalog {
public:
    static const ShopItemConfigs& Get();
    // Replaces the records (tests, and a game that loaded them itself).
    static void Set(ShopItemConfigs configs);

    // The first record with this id, or null.
    static const ShopItemConfig* Find(std::string_view itemId);
};

}  // namespace kestrel
