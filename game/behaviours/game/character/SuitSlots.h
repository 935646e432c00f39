#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/configs/ShopDepartment.h"

namespace kestrel {

class ElementBehaviour;
class GameObject;
class TorsoBehaviour;
class Transform;

enum class SuitSlot {
    Element,
    Helmet,
    HelmetCap,
    Torso,
    LeftElbow,
    RightElbow,
    LeftFoot,
    RightFoot,
    LeftFingers,
    RightFingers,
    LeftHand,
    RightHand,
    LeftHip,
    RightHip,
    LeftKnee,
    RightKnee,
    LeftShoulder,
    RightShoulder,
};

// The eighteen places on a figure's skeleton that suit pieces are put on, and the map from the
// marked pieces of an item to them. Every figure that wears suits (the character, the robots)
// carries the same set.
struct SuitSlots {
    // What putting one item on found in it.
    struct Dressing {
        std::optional<ShopDepartment> department;
        TorsoBehaviour* torso = nullptr;
        ElementBehaviour* element = nullptr;
        bool hands = false;
        bool feet = false;
        bool helmetBase = false;
    };

    static constexpr std::size_t kThrowableCount = 14;

    Ref<GameObject> elementSlot;
    Ref<GameObject> helmetSlot;
    Ref<GameObject> helmetCapSlot;
    Ref<GameObject> torsoSlot;
    Ref<GameObject> leftElbowSlot;
    Ref<GameObject> rightElbowSlot;
    Ref<GameObject> leftFootSlot;
    Ref<GameObject> rightFootSlot;
    Ref<GameObject> leftFingersSlot;
    Ref<GameObject> rightFingersSlot;
    Ref<GameObject> leftHandSlot;
    Ref<GameObject> rightHandSlot;
    Ref<GameObject> leftHipSlot;
    Ref<GameObject> rightHipSlot;
    Ref<GameObject> leftKneeSlot;
    Ref<GameObject> rightKneeSlot;
    Ref<GameObject> leftShoulderSlot;
    Ref<GameObject> rightShoulderSlot;

    GameObject* Slot(SuitSlot slot) const;
    const Ref<GameObject>& SlotRef(SuitSlot slot) const;

    // The department an item id names: the first of "body", "hand", "legs", "helmet" and
    // "element" that it contains, or none.
    static std::optional<ShopDepartment> DepartmentOf(std::string_view itemId);

    // Moves the marked pieces of `item` onto their slots by the item's department. Paired
    // pieces go left then right in the item's child order; a missing slot leaves its piece in
    // the item.
    Dressing PutOn(GameObject* item, std::string_view itemId) const;

    // Makes `piece` a child of `slot` sitting exactly on it.
    static void ApplyItem(Transform* piece, GameObject* slot);

    // The order pieces are lost in (the element is never lost).
    static const std::array<SuitSlot, kThrowableCount>& ThrowOrder();
    // The slot that goes and comes back with `slot`: a hand's fingers, the helmet's cap.
    static std::optional<SuitSlot> Companion(SuitSlot slot);

    // Brings back the piece lost last: the first inactive slot in the reverse of the throw
    // order, with its companion. Returns the slot, or none when nothing was missing.
    std::optional<SuitSlot> RepairOne() const;
    // Activates every slot but the element's.
    void RepairAll() const;
};

}  // namespace kestrel
