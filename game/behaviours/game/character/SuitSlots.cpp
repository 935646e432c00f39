/*
 * Dresses a figure by moving marked pieces out of an item onto skeleton slots, and switches lost
 * slots back on. PutOn derives the department from the item id, collects the pieces by their
 * marker component and reparents each one through ApplyItem. Loss and repair work on the slot's
 * active flag, not on the piece, so a repaired slot shows again whatever hangs on it. The throw
 * order is the shared key: read forwards it is the order of loss, read backwards the order of
 * repair.
 */
#include "game/behaviours/game/character/SuitSlots.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/behaviours/game/suit_parts/ElbowBehaviour.h"
#include "game/behaviours/game/suit_parts/ElementBehaviour.h"
#include "game/behaviours/game/suit_parts/FingersBehaviour.h"
#include "game/behaviours/game/suit_parts/FootBehaviour.h"
#include "game/behaviours/game/suit_parts/HandBehaviour.h"
#include "game/behaviours/game/suit_parts/HelmetBaseBehaviour.h"
#include "game/behaviours/game/suit_parts/HelmetCapBehaviour.h"
#include "game/behaviours/game/suit_parts/HipBehaviour.h"
#include "game/behaviours/game/suit_parts/KneeBehaviour.h"
#include "game/behaviours/game/suit_parts/ShoulderBehaviour.h"
#include "game/behaviours/game/suit_parts/TorsoBehaviour.h"

namespace kestrel {
namespace {

// Passing true includes pieces on switched-off objects. The list is complete before anything is
// moved, so reparenting the first piece does not shift the second.
template <class Marker>
std::vector<Marker*> Pieces(GameObject* item) {
    return item->GetComponentsInChildren<Marker>(true);
}

// Puts the first (and second) marked piece on the left (and right) slot; true when the item
// has at least one such piece.
template <class Marker>
bool PutPair(GameObject* item, GameObject* left, GameObject* right) {
    const std::vector<Marker*> pieces = Pieces<Marker>(item);
    if (pieces.empty()) return false;
    // A lone piece goes to the left slot, and pieces after the second stay in the item. The result
    // tells what the item holds, not what was placed: it is true even when both slots are missing.
    if (left != nullptr) SuitSlots::ApplyItem(pieces[0]->transform(), left);
    if (pieces.size() > 1 && right != nullptr) SuitSlots::ApplyItem(pieces[1]->transform(), right);
    return true;
}

// Returns the piece found even when there is no slot to put it on, so the caller can still read
// the torso or element from it.
template <class Marker>
Marker* PutFirst(GameObject* item, GameObject* slot) {
    const std::vector<Marker*> pieces = Pieces<Marker>(item);
    if (pieces.empty()) return nullptr;
    if (slot != nullptr) SuitSlots::ApplyItem(pieces[0]->transform(), slot);
    return pieces[0];
}

void Activate(GameObject* slot) {
    if (slot != nullptr) slot->SetActive(true);
}

}  // namespace

const Ref<GameObject>& SuitSlots::SlotRef(SuitSlot slot) const {
    switch (slot) {
        case SuitSlot::Element: return elementSlot;
        case SuitSlot::Helmet: return helmetSlot;
        case SuitSlot::HelmetCap: return helmetCapSlot;
        case SuitSlot::Torso: return torsoSlot;
        case SuitSlot::LeftElbow: return leftElbowSlot;
        case SuitSlot::RightElbow: return rightElbowSlot;
        case SuitSlot::LeftFoot: return leftFootSlot;
        case SuitSlot::RightFoot: return rightFootSlot;
        case SuitSlot::LeftFingers: return leftFingersSlot;
        case SuitSlot::RightFingers: return rightFingersSlot;
        case SuitSlot::LeftHand: return leftHandSlot;
        case SuitSlot::RightHand: return rightHandSlot;
        case SuitSlot::LeftHip: return leftHipSlot;
        case SuitSlot::RightHip: return rightHipSlot;
        case SuitSlot::LeftKnee: return leftKneeSlot;
        case SuitSlot::RightKnee: return rightKneeSlot;
        case SuitSlot::LeftShoulder: return leftShoulderSlot;
        case SuitSlot::RightShoulder: return rightShoulderSlot;
    }
    // Reached only by a value outside the enum, as each enumerator returns above. A reference must
    // be returned, so the element slot stands in.
    return elementSlot;
}

GameObject* SuitSlots::Slot(SuitSlot slot) const { return SlotRef(slot).Get(); }

// The order of the tests matters: an id containing both "body" and "helmet" counts as Body. The
// search is case-sensitive and matches anywhere in the id.
std::optional<ShopDepartment> SuitSlots::DepartmentOf(std::string_view itemId) {
    if (itemId.find("body") != std::string_view::npos) return ShopDepartment::Body;
    if (itemId.find("hand") != std::string_view::npos) return ShopDepartment::Hands;
    if (itemId.find("legs") != std::string_view::npos) return ShopDepartment::Legs;
    if (itemId.find("helmet") != std::string_view::npos) return ShopDepartment::Helmet;
    if (itemId.find("element") != std::string_view::npos) return ShopDepartment::Element;
    return std::nullopt;
}

SuitSlots::Dressing SuitSlots::PutOn(GameObject* item, std::string_view itemId) const {
    Dressing result;
    result.department = DepartmentOf(itemId);
    // With a null item the department is still reported, but nothing moves and the other fields
    // keep their defaults.
    if (item == nullptr || !result.department) return result;
    switch (*result.department) {
        case ShopDepartment::Body: result.torso = PutFirst<TorsoBehaviour>(item, Slot(SuitSlot::Torso)); break;
        case ShopDepartment::Hands:
            PutPair<FingersBehaviour>(item, Slot(SuitSlot::LeftFingers), Slot(SuitSlot::RightFingers));
            // Only the hand pieces set the flag; an item with just fingers, elbows or shoulders
            // leaves it false.
            result.hands = PutPair<HandBehaviour>(item, Slot(SuitSlot::LeftHand), Slot(SuitSlot::RightHand));
            PutPair<ElbowBehaviour>(item, Slot(SuitSlot::LeftElbow), Slot(SuitSlot::RightElbow));
            PutPair<ShoulderBehaviour>(item, Slot(SuitSlot::LeftShoulder), Slot(SuitSlot::RightShoulder));
            break;
        case ShopDepartment::Legs:
            PutPair<HipBehaviour>(item, Slot(SuitSlot::LeftHip), Slot(SuitSlot::RightHip));
            PutPair<KneeBehaviour>(item, Slot(SuitSlot::LeftKnee), Slot(SuitSlot::RightKnee));
            result.feet = PutPair<FootBehaviour>(item, Slot(SuitSlot::LeftFoot), Slot(SuitSlot::RightFoot));
            break;
        case ShopDepartment::Helmet:
            // The flag follows the base alone, so an item with only a cap puts the cap on and
            // still reports false.
            result.helmetBase = PutFirst<HelmetBaseBehaviour>(item, Slot(SuitSlot::Helmet)) != nullptr;
            PutFirst<HelmetCapBehaviour>(item, Slot(SuitSlot::HelmetCap));
            break;
        case ShopDepartment::Element: result.element = PutFirst<ElementBehaviour>(item, Slot(SuitSlot::Element)); break;
    }
    return result;
}

void SuitSlots::ApplyItem(Transform* piece, GameObject* slot) {
    if (piece == nullptr || slot == nullptr) return;
    // Parenting comes first because the local position, scale and rotation set next must be
    // relative to the slot, not to the old parent.
    piece->SetParent(slot->transform(), false);
    piece->SetLocalPosition(Vec3(0.0f));
    piece->SetLocalScale(Vec3(1.0f));
    piece->SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// Fingers and the helmet cap are absent because they follow their main slot through Companion.
// FlyingPieces also walks this list to make its copies, so a change here affects throws and
// repairs alike. The array is static, so the returned reference stays valid.
const std::array<SuitSlot, SuitSlots::kThrowableCount>& SuitSlots::ThrowOrder() {
    static constexpr std::array<SuitSlot, kThrowableCount> order = {
        SuitSlot::Helmet,     SuitSlot::LeftHand,      SuitSlot::LeftElbow, SuitSlot::LeftShoulder, SuitSlot::RightHand,
        SuitSlot::RightElbow, SuitSlot::RightShoulder, SuitSlot::LeftHip,   SuitSlot::LeftKnee,     SuitSlot::LeftFoot,
        SuitSlot::RightHip,   SuitSlot::RightKnee,     SuitSlot::RightFoot, SuitSlot::Torso,
    };
    return order;
}

// Works one way only: the helmet gives its cap, but the cap gives none.
std::optional<SuitSlot> SuitSlots::Companion(SuitSlot slot) {
    switch (slot) {
        case SuitSlot::Helmet: return SuitSlot::HelmetCap;
        case SuitSlot::LeftHand: return SuitSlot::LeftFingers;
        case SuitSlot::RightHand: return SuitSlot::RightFingers;
        default: return std::nullopt;
    }
}

std::optional<SuitSlot> SuitSlots::RepairOne() const {
    const auto& order = ThrowOrder();
    // If the helmet and then the left hand were lost, the backward walk meets the left hand first,
    // and the next call brings back the helmet.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* slot = Slot(*it);
        // A missing slot is skipped like an intact one, so it never uses up a repair.
        if (slot == nullptr || slot->activeSelf()) continue;
        slot->SetActive(true);
        if (auto companion = Companion(*it)) Activate(Slot(*companion));
        return *it;
    }
    return std::nullopt;
}

void SuitSlots::RepairAll() const {
    // Companions are listed by name because this loop does not ask Companion for them. A new slot
    // that can be lost has to be added here as well.
    for (SuitSlot slot :
         {SuitSlot::Torso, SuitSlot::RightFoot, SuitSlot::RightKnee, SuitSlot::RightHip, SuitSlot::LeftFoot,
          SuitSlot::LeftKnee, SuitSlot::LeftHip, SuitSlot::RightShoulder, SuitSlot::RightElbow, SuitSlot::RightHand,
          SuitSlot::RightFingers, SuitSlot::LeftShoulder, SuitSlot::LeftElbow, SuitSlot::LeftHand,
          SuitSlot::LeftFingers, SuitSlot::Helmet, SuitSlot::HelmetCap}) {
        Activate(Slot(slot));
    }
}

}  // namespace kestrel
