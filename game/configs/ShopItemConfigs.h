#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/configs/ElementType.h"
#include "game/configs/ShopDepartment.h"
#include "game/configs/ShopItemType.h"

namespace kestrel {

// One suit item of the shops.
struct ShopItemConfig {
    // "body_7", "hands_7", "legs_7", "helmet_7" or "element_7": the department word, an
    // underscore and the item number. A loaded id always matches `department`.
    std::string id;
    // Sprite ids.
    std::string icon;
    std::string bigIcon;
    ShopDepartment department = ShopDepartment::Body;
    ShopItemType type = ShopItemType::Rare;
    // VIP: the number of videos that unlock the item (1 to 9, stored as one digit); Epic: coins.
    int price = 0;
    bool isExclusiveItem = false;
    // Element items only: which attack effects the element selects.
    std::optional<ElementType> elementType;
    // The number of the id (7 for "body_7").
    int number = 0;
};

struct ShopItemConfigs {
    static constexpr const char* kFileName = "shop_items.json";
    static constexpr int kMaxVipPrice = 9;

    // List order is the placement order in the garage and the shops.
    std::vector<ShopItemConfig> configs;

    const ShopItemConfig* Find(std::string_view id) const;

    // "body", "hands", "legs", "helmet", "element".
    static std::string_view DepartmentWord(ShopDepartment department);
    // DepartmentWord + "_" + number.
    static std::string ItemId(ShopDepartment department, int number);
};

}  // namespace kestrel
