/*
 * Books a newly won item in the player's profile and then reports it, both through the current
 * GameContext.
 */
#include "game/behaviours/ui/store/ItemUnlock.h"

#include <string>

#include "game/managers/AnalyticsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/NewItemsList.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

bool ItemUnlock::Book(std::string_view itemId, ShopItemType rarity, UnlockSource source) {
    PlayerDataManager& data = GameContext::Current().PlayerData();
    // Checking before any write keeps an id from being appended, or reported, a second time.
    if (itemId.empty() || data.IsUnlocked(itemId)) return false;
    // The view is copied into a string because the concatenation below needs one.
    const std::string id(itemId);
    data.SetUnlockedItems(data.UnlockedItems() + id);
    data.SetNewItems(NewItemsList::Added(data.NewItems(), id));
    // The fixed false stands where UnlockSource has no flag to pass.
    GameContext::Current().Analytics().UnlockedItem(id, rarity, source.isRewardFromSubscription, false,
                                                    source.isForTickets, source.isUnlockForRewardGameEnd);
    return true;
}

}  // namespace kestrel
