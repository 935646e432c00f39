/*
 * Decides what the skins shop shows and selects, as static functions that keep no state between
 * calls. FillCells builds the cell list, OpeningSelection turns an opening mode into an item id,
 * and FindSelection turns that id, or an empty one plus a page, into a cell index. The remaining
 * functions convert between pages, their X offset and a swipe. Pages count from 1 and cells from
 * 0, so most index arithmetic subtracts one from the page.
 */
#include "game/behaviours/ui/shop/SkinsShopRules.h"

#include <algorithm>

namespace kestrel {

// Integer division gives the zero-based page: cells 0 to 11 give 0, 12 to 23 give 1, and cell 24
// gives 2, which falls to the default.
ShopItemType SkinsShopRules::CellType(int index) {
    switch (index / kCellsPerPage) {
        case 0: return ShopItemType::Vip;
        case 1: return ShopItemType::Epic;
        default: return ShopItemType::Rare;
    }
}

std::vector<ShopCell> SkinsShopRules::FillCells(const ShopItemConfigs& configs, ShopDepartment department,
                                                const IsUnlockedFn& isUnlocked, bool unlockAll) {
    std::vector<ShopCell> cells(kCellCount);
    // Configs are taken in list order, each rarity from its own cursor, so a cell never
    // repeats an item an earlier cell holds.
    std::size_t cursor[3] = {0, 0, 0};
    for (int i = 0; i < kCellCount; ++i) {
        ShopCell& cell = cells[static_cast<std::size_t>(i)];
        cell.type = CellType(i);
        // Indexing by the cast rarity needs the values of ShopItemType to stay within 0 to 2.
        std::size_t& next = cursor[static_cast<int>(cell.type)];
        const ShopItemConfig* found = nullptr;
        // The cursor also steps over configs that do not match, which loses nothing because each
        // rarity scans separately. With the list Epic A, Vip B, Epic C in one department, cell 0
        // takes B, then cell 12 starts again at the front and takes A, and cell 13 takes C.
        while (next < configs.configs.size() && found == nullptr) {
            const ShopItemConfig& config = configs.configs[next++];
            if (config.department == department && config.type == cell.type) found = &config;
        }
        // A cell left without an item keeps its defaults, an empty id and isComingSoon set, which
        // is what makes the selection code pass over it.
        if (found == nullptr) continue;
        cell.id = found->id;
        cell.price = found->price;
        cell.isExclusive = found->isExclusiveItem;
        // An empty isUnlocked is tested first because calling it would throw; it then counts as
        // owning nothing.
        const bool owned = unlockAll || (isUnlocked && isUnlocked(found->id));
        cell.isUnlocked = owned;
        cell.isComingSoon = found->isExclusiveItem && !owned;
    }
    return cells;
}

std::string SkinsShopRules::OpeningSelection(const std::vector<ShopCell>& cells, OpeningMode mode) {
    if (mode == OpeningMode::FirstSlot) return {};
    const ShopItemType wanted = mode == OpeningMode::FirstLockedVip ? ShopItemType::Vip : ShopItemType::Epic;
    for (const ShopCell& cell : cells) {
        // Blank cells are coming soon, so an id returned here belongs to a real item.
        if (cell.isComingSoon || cell.isUnlocked || cell.type != wanted) continue;
        if (mode == OpeningMode::FirstLockedEpic && cell.isExclusive) continue;
        return cell.id;
    }
    return {};
}

int SkinsShopRules::FindSelection(const std::vector<ShopCell>& cells, std::string_view itemId, int page) {
    const int count = static_cast<int>(cells.size());
    int found = -1;
    if (!itemId.empty()) {
        for (int i = 0; i < count && found < 0; ++i) {
            if (cells[static_cast<std::size_t>(i)].id == itemId) found = i;
        }
    } else if (ClampPage(page) == 1) {
        for (int i = 0; i < count && found < 0; ++i) {
            const ShopCell& cell = cells[static_cast<std::size_t>(i)];
            if (cell.type == ShopItemType::Vip && !cell.isComingSoon) found = i;
        }
    } else {
        // Page 2 starts at cell 12 and page 3 at cell 24. The scan runs to the end of the list, so
        // page 2 with nothing to offer can yield a cell of page 3.
        for (int i = (ClampPage(page) - 1) * kCellsPerPage; i < count && found < 0; ++i) {
            if (!cells[static_cast<std::size_t>(i)].isComingSoon) found = i;
        }
    }
    // Only the search by id can arrive here with a coming-soon cell, as the other two skip them.
    if (found >= 0 && cells[static_cast<std::size_t>(found)].isComingSoon) return -1;
    return found;
}

int SkinsShopRules::ClampPage(int page) { return std::clamp(page, 1, kPageCount); }

float SkinsShopRules::PageX(int page) { return -static_cast<float>(ClampPage(page) - 1) * kPageWidth; }

// Multiplying before dividing keeps the integer result useful: 720 * 150 / 1080 is 100, while 150
// / 1080 first would be 0.
int SkinsShopRules::SwipeThreshold(int screenWidth) { return screenWidth * kSwipeThresholdAt1080 / 1080; }

int SkinsShopRules::SwipePageStep(float currentX, float pressX, int screenWidth) {
    const float moved = currentX - pressX;
    const auto threshold = static_cast<float>(SwipeThreshold(screenWidth));
    // The comparison is strict, so on a 1080-pixel screen a move of exactly 150 changes nothing
    // and 151 to the right steps back a page.
    if (moved > threshold) return -1;
    if (moved < -threshold) return 1;
    return 0;
}

}  // namespace kestrel
