/*
 * Writes an unlock into the profile and reports it, using the managers the caller passes in.
 */
#include "game/behaviours/ui/store/ItemUnlocks.h"

#include "game/managers/AnalyticsManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

bool ItemUnlocks::Unlock(PlayerDataManager& profile, AnalyticsManager& analytics, const std::string& itemId,
                         ShopItemType rarity, Source source) {
    if (itemId.empty() || profile.IsUnlocked(itemId)) return false;
    // The id is appended with no separator, whereas the NewItems entry below ends in a comma; code
    // reading either string depends on that difference.
    profile.SetUnlockedItems(profile.UnlockedItems() + itemId);
    profile.SetNewItems(profile.NewItems() + itemId + ",");
    analytics.UnlockedItem(itemId, rarity, source.rewardFromSubscription, source.rewardFromEvent, source.forTickets,
                           source.rewardGameEnd);
    return true;
}

}  // namespace kestrel
