/*
 * Looks up suit items by id and builds ids from a department's word and a number, the same form
 * that loaded ids have.
 */
#include "game/configs/ShopItemConfigs.h"

#include <fmt/format.h>

namespace kestrel {

// Linear search in list order, so the first of two equal ids wins. The result points into
// `configs`; changing that vector can leave it dangling.
const ShopItemConfig* ShopItemConfigs::Find(std::string_view id) const {
    for (const ShopItemConfig& config : configs) {
        if (config.id == id) return &config;
    }
    return nullptr;
}

std::string_view ShopItemConfigs::DepartmentWord(ShopDepartment department) {
    switch (department) {
        case ShopDepartment::Body: return "body";
        case ShopDepartment::Hands: return "hands";
        case ShopDepartment::Legs: return "legs";
        case ShopDepartment::Helmet: return "helmet";
        case ShopDepartment::Element: return "element";
    }
    return {};
}

std::string ShopItemConfigs::ItemId(ShopDepartment department, int number) {
    return fmt::format("{}_{}", DepartmentWord(department), number);
}

}  // namespace kestrel
