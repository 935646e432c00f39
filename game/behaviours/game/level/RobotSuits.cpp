/*
 * Builds a robot's outfit from the player's own suit items. A caller gets ids from SuitIds, turns
 * each into an item with Copy, and passes the item to Dress, which moves it onto the robot's slots
 * and disposes of it. The methods are static and keep no state, so robots can be dressed in any
 * order.
 */
#include "game/behaviours/game/level/RobotSuits.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/behaviours/game/suit_parts/ElementBehaviour.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/store/ShopItemCatalog.h"
#include "game/managers/GameContext.h"
#include "game/managers/WarehouseManager.h"

namespace kestrel {

// The element is numbered apart from the suit: suit 2 with element 5 gives body_2, hands_2,
// legs_2, helmet_2 and element_5.
std::vector<std::string> RobotSuits::SuitIds(int suit, int element) {
    return {fmt::format("body_{}", suit), fmt::format("hands_{}", suit), fmt::format("legs_{}", suit),
            fmt::format("helmet_{}", suit), fmt::format("element_{}", element)};
}

// Without a game context the result is null with no log entry; only an unknown id is logged. Dress
// accepts null, so a result can be passed straight on.
DraggableSuitBehaviour* RobotSuits::Copy(const std::string& itemId, Transform* parent) {
    GameContext* game = GameContext::Find();
    if (game == nullptr) return nullptr;
    const WarehouseManager::SuitItemTemplate* itemTemplate = game->Warehouse().FindSuitItemTemplate(itemId);
    if (itemTemplate == nullptr) {
        Log::Error("robot: no suit item template '{}'", itemId);
        return nullptr;
    }
    return Instantiate(*itemTemplate, parent);
}

std::vector<SuitSlot> RobotSuits::SlotsOf(ShopDepartment department) {
    using S = SuitSlot;
    switch (department) {
        case ShopDepartment::Body: return {S::Torso};
        case ShopDepartment::Hands:
            return {S::LeftFingers, S::RightFingers, S::LeftHand,     S::RightHand,
                    S::LeftElbow,   S::RightElbow,   S::LeftShoulder, S::RightShoulder};
        case ShopDepartment::Legs:
            return {S::LeftHip, S::RightHip, S::LeftKnee, S::RightKnee, S::LeftFoot, S::RightFoot};
        case ShopDepartment::Helmet: return {S::Helmet, S::HelmetCap};
        case ShopDepartment::Element: return {S::Element};
    }
    // A value with no case above fills no slots, so hiding for it changes nothing.
    return {};
}

// Takes over the item: it is destroyed here whatever PutOn reports, so the caller must not keep
// it.
void RobotSuits::Dress(const SuitSlots& robot, DraggableSuitBehaviour* item, bool hide) {
    if (item == nullptr) return;
    const SuitSlots::Dressing dressing = robot.PutOn(item->gameObject(), item->Id());
    if (dressing.element != nullptr) dressing.element->ActivateEffect();
    // Hiding comes after PutOn and needs the department it reports; without one nothing is
    // deactivated.
    if (hide && dressing.department) {
        for (SuitSlot slot : SlotsOf(*dressing.department)) {
            if (GameObject* object = robot.Slot(slot)) object->SetActive(false);
        }
    }
    Object::Destroy(item->gameObject(), kShellLifetime);
}

std::string RobotSuits::AvatarIcon(const ShopItemConfigs& configs, int suit) {
    const std::string id = fmt::format("helmet_{}", suit);
    const ShopItemConfig* item = configs.configs.empty() ? ShopItemCatalog::Find(id) : configs.Find(id);
    return item != nullptr ? item->icon : std::string();
}

}  // namespace kestrel
