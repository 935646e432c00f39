#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/configs/ShopDepartment.h"
#include "game/configs/SlotType.h"

namespace kestrel {

class DraggableSuitBehaviour;
class LockedSlotBehaviour;

// One place on the garage table. The store fills it with a suit or shows its lock.
class StoreSlotBehaviour final : public Behaviour {
public:
    SlotType type = SlotType::Regular;
    // Descriptive only: the store fills slots by its current step.
    ShopDepartment department = ShopDepartment::Body;
    Ref<LockedSlotBehaviour> lockedSlot;
    // The table page (1 to 5) the slot lies on.
    int page = 1;

    SlotType Type() const { return type; }
    int Page() const { return page; }
    bool IsEmpty() const { return _isEmpty; }
    void SetIsEmpty(bool value) { _isEmpty = value; }

    // The suit placed here by the store, or null.
    DraggableSuitBehaviour* Suit() const;
    void SetSuit(DraggableSuitBehaviour* suit);

    // Shows the lock with the slot's own type.
    void ShowLock();
    void HideLock();

private:
    bool _isEmpty = true;
    Ref<DraggableSuitBehaviour> _suit;
};

}  // namespace kestrel
