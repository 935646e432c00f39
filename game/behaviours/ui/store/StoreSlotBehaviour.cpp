/*
 * Slot accessors kept out of the header, where the suit and lock types are only declared; a slot
 * without a lock object ignores both lock calls.
 */
#include "game/behaviours/ui/store/StoreSlotBehaviour.h"

#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/store/LockedSlotBehaviour.h"

namespace kestrel {

DraggableSuitBehaviour* StoreSlotBehaviour::Suit() const { return _suit.Get(); }

void StoreSlotBehaviour::SetSuit(DraggableSuitBehaviour* suit) { _suit = suit; }

void StoreSlotBehaviour::ShowLock() {
    if (LockedSlotBehaviour* lock = lockedSlot.Get()) lock->ShowLock(type);
}

void StoreSlotBehaviour::HideLock() {
    if (LockedSlotBehaviour* lock = lockedSlot.Get()) lock->HideLock();
}

}  // namespace kestrel
