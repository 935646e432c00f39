/*
 * Restores default items to a stored item list that has no body item. AfterLoad reads the list
 * from the current store, MergedUnlockedItems builds the mended text, and only a changed result is
 * written back and logged. The store must already be loaded.
 */
#include "game/managers/ProfileRepair.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

constexpr std::string_view kUnlockedItemsKey = "UnlockedItems";

// "body_" followed by a digit, anywhere: the one kind of item a level cannot start without.
bool HasBodyItem(std::string_view items) {
    constexpr std::string_view kBody = "body_";
    for (auto pos = items.find(kBody); pos != std::string_view::npos; pos = items.find(kBody, pos + 1)) {
        const auto after = pos + kBody.size();
        // The bounds check covers text cut off right after "body_"; the cast matters because
        // isdigit is undefined for negative char values.
        if (after < items.size() && std::isdigit(static_cast<unsigned char>(items[after]))) return true;
    }
    return false;
}

}  // namespace

std::string ProfileRepair::MergedUnlockedItems(std::string_view stored) {
    std::string merged(stored);
    if (HasBodyItem(stored)) return merged;
    std::string_view defaults = PlayerDataManager::kDefaultUnlockedItems;
    while (!defaults.empty()) {
        const auto space = defaults.find(' ');
        const std::string_view id = defaults.substr(0, space);
        // The last id has no space after it, and npos + 1 would wrap to 0 and repeat that id
        // forever.
        defaults = space == std::string_view::npos ? std::string_view() : defaults.substr(space + 1);
        // For "legs_1" the result starts "legs_1 body_1 hands_1 helmet_1", as legs_1 is already
        // there.
        if (PlayerDataManager::IsUnlockedIn(merged, id)) continue;
        if (!merged.empty() && merged.back() != ' ' && merged.back() != ',') merged += ' ';
        merged += id;
    }
    return merged;
}

void ProfileRepair::AfterLoad() {
    SettingsStore& store = SettingsStore::Current();
    // A missing key already reads as the full default list.
    if (!store.HasKey(kUnlockedItemsKey)) return;
    const std::string stored = store.GetString(kUnlockedItemsKey);
    const std::string merged = MergedUnlockedItems(stored);
    if (merged == stored) return;
    store.SetString(kUnlockedItemsKey, merged);
    constexpr std::size_t kShown = 40;
    Log::Warning("Profile value '{}' held no body item ('{}{}'); merged the default items back", kUnlockedItemsKey,
                 stored.substr(0, kShown), stored.size() > kShown ? "..." : "");
}

}  // namespace kestrel
