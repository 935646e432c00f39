#pragma once

#include <string_view>

#include "game/configs/ShopItemType.h"

namespace kestrel {

// How an item came to be unlocked, as the unlock report tells it.
struct UnlockSource {
    bool isForTickets = false;
    bool isUnlockForRewardGameEnd = false;
    bool isRewardFromSubscription = false;
};

// The one way an item becomes the player's: its id joins UnlockedItems and NewItems (so the
// garage marks it new) and the unlock is reported. An item the profile already holds, or an
// empty id, is left alone; the answer says whether anything was booked.
class ItemUnlock {
public:
    static bool Book(std::string_view itemId, ShopItemType rarity, UnlockSource source = {});
};

}  // namespace kestrel
