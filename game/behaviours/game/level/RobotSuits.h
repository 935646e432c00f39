#pragma once

#include <string>
#include <vector>

#include "game/behaviours/game/character/SuitSlots.h"
#include "game/configs/ShopItemConfigs.h"

namespace kestrel {

class DraggableSuitBehaviour;
class Transform;

// Dressing a giant robot: the warehouse's suit items put on a robot's slots silently (no sound,
// no effect, no event), and the robot's avatar icon.
class RobotSuits {
public:
    // How long an item's emptied shell stays before it is destroyed.
    static constexpr float kShellLifetime = 0.1f;

    // "body_{s}", "hands_{s}", "legs_{s}", "helmet_{s}" and "element_{element}".
    static std::vector<std::string> SuitIds(int suit, int element);

    // A copy of the first warehouse template with this id under `parent`, or null (logged)
    // when there is none.
    static DraggableSuitBehaviour* Copy(const std::string& itemId, Transform* parent);

    // The slots an item of this department fills.
    static std::vector<SuitSlot> SlotsOf(ShopDepartment department);

    // Puts the item's pieces on the robot's slots, lights its element, and destroys its shell
    // a moment later. With `hide`, the slots of the item's department are deactivated.
    static void Dress(const SuitSlots& robot, DraggableSuitBehaviour* item, bool hide);

    // The icon of the shop item "helmet_{suit}" (from `configs`, or from the shop's catalogue
    // when it is empty); empty when there is no such item.
    static std::string AvatarIcon(const ShopItemConfigs& configs, int suit);
};

}  // namespace kestrel
