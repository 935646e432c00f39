#pragma once

namespace kestrel {

class CharacterBehaviour;
class GarageBehaviour;
class StoreBehaviour;
class Transform;

// The garage of the lobby, built at the world origin of `parent`: the floor, the classic
// workshop and the PvP hangar around it, the door the character walks out through (at +Z),
// and the table of suit items with its five dressing steps of slots (at -Z, between the
// lobby camera and the character, who stands at about (0, 0.25, -1) facing the camera).
//
// Object names (paths below the garage root "Garage"):
//   Store                          the table's items (StoreBehaviour); moves sideways by page
//   Store/Step1 .. Step5           a dressing step, rows FrontRow and BackRow of slots Slot1..
//   Store/StepN/<Row>/SlotK/Lock   the lock of an empty slot (tap: LockedItemClicked)
//   Store/StepN/<Row>/SlotK/<id>   a suit item ("body_1")
//   Table                          the table (StoreBehaviour::tableContainer)
//   Door                           GarageDoorBehaviour, with the level label above it
//   ClassicEnvironment, PvpEnvironment, Floor
class GarageContent {
public:
    static constexpr float kFloorHeight = 0.25f;
    static constexpr float kFrontRowZ = -2.75f;
    static constexpr float kBackRowZ = -2.45f;
    static constexpr float kFrontRowY = 1.0f;
    // High enough over the front row that an item behind shows whole.
    static constexpr float kBackRowY = 1.26f;
    // Four columns a page, pages one unit apart: the rows run on evenly from page to page.
    static constexpr float kColumnSpacing = 0.25f;
    static constexpr int kColumns = 4;
    static constexpr int kSlotsPerPage = 2 * kColumns;
    // Suits on the table are shown at this share of their size on the character.
    static constexpr float kSlotScale = 0.36f;
    static constexpr float kDoorZ = 1.0f;

    static GarageBehaviour* Build(Transform* parent, CharacterBehaviour* character);

    // The table's store below a built garage, or null.
    static StoreBehaviour* StoreOf(const GarageBehaviour* garage);

    // Slots of each dressing step and how many of them only take VIP items.
    static int SlotCount(int step);
    static int VipOnlyCount(int step);
};

}  // namespace kestrel
