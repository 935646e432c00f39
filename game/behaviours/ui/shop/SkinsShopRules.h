#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/configs/OpeningMode.h"
#include "game/configs/ShopDepartment.h"
#include "game/configs/ShopItemConfigs.h"
#include "game/configs/ShopItemType.h"

namespace kestrel {

// What one cell of the skins shop shows.
struct ShopCell {
    ShopItemType type = ShopItemType::Vip;
    std::string id;
    int price = 0;
    bool isExclusive = false;
    bool isComingSoon = true;
    bool isUnlocked = false;
};

// The skins shop's rules without the screen: which item each cell holds, which one opens
// selected, the pages and the swipe between them.
class SkinsShopRules {
public:
    static constexpr int kCellsPerPage = 12;
    static constexpr int kPageCount = 3;
    static constexpr int kCellCount = kCellsPerPage * kPageCount;
    // The local X of the row of pages for page 1, 2 and 3 is -(page - 1) times this.
    static constexpr float kPageWidth = 880.0f;
    // The swipe threshold on a 1080-pixel-wide screen; it scales with the width.
    static constexpr int kSwipeThresholdAt1080 = 150;

    // The rarity a cell always shows: page 1 the VIP items, page 2 the Epic, page 3 the Rare.
    static ShopItemType CellType(int index);

    using IsUnlockedFn = std::function<bool(std::string_view itemId)>;
    // The cells of a department: each takes the first config of its rarity not taken by an
    // earlier cell. An exclusive item the player does not hold shows as coming soon (with its
    // id kept), as does a cell with no item of its rarity left; under `unlockAll` every
    // filled cell counts as unlocked and none is held back as exclusive.
    static std::vector<ShopCell> FillCells(const ShopItemConfigs& configs, ShopDepartment department,
                                           const IsUnlockedFn& isUnlocked, bool unlockAll);

    // The id the shop selects when it opens in `mode`: the first locked VIP (or locked,
    // non-exclusive Epic) cell that shows an item, or the empty string, which selects by page.
    static std::string OpeningSelection(const std::vector<ShopCell>& cells, OpeningMode mode);
    // The cell an item selection lands on, or -1 when nothing changes: with an id the cell
    // holding it; with the empty string page 1's first VIP cell, or the first cell of page 2
    // or 3 that is not coming soon. A coming-soon cell is never selected.
    static int FindSelection(const std::vector<ShopCell>& cells, std::string_view itemId, int page);

    static int ClampPage(int page);
    static float PageX(int page);
    // Whole pixels: width × 150 / 1080, rounded down.
    static int SwipeThreshold(int screenWidth);
    // +1 for the next page (a move left of more than the threshold), -1 for the previous one
    // (right), 0 for no change.
    static int SwipePageStep(float currentX, float pressX, int screenWidth);
};

}  // namespace kestrel
