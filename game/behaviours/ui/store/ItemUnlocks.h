#pragma once

#include <string>

#include "game/configs/ShopItemType.h"

namespace kestrel {

class AnalyticsManager;
class PlayerDataManager;

// The one way an item is unlocked, wherever it is won or bought: its id appended to
// UnlockedItems, its id and "," to NewItems (so the garage shows it as new), and "skin_unlock"
// reported.
class ItemUnlocks {
public:
    struct Source {
        bool rewardFromSubscription = false;
        bool rewardFromEvent = false;
        bool forTickets = false;
        bool rewardGameEnd = false;
    };

    // False, writing nothing, when the item is already unlocked or the id is empty.
    static bool Unlock(PlayerDataManager& profile, AnalyticsManager& analytics, const std::string& itemId,
                       ShopItemType rarity, Source source);
};

}  // namespace kestrel
