/*
 * Keeps a pool of hidden copies of suit pieces, so that a throw can usually reuse one instead of
 * cloning during play. Prepare fills the pool, Launch poses a copy and marks it flying, and Land
 * hides it and frees it for the next throw. The flying flag decides who disposes of a copy:
 * waiting ones belong to the pool, while one in flight is left to the code that lands it.
 */
#include "game/behaviours/game/character/FlyingPieces.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CloneVisual.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/character/SuitSlots.h"

namespace kestrel {

namespace {

// What a throw from the slot sends flying: the first mesh below it, switched off or not.
GameObject* ThrownFrom(GameObject* slot) {
    if (slot == nullptr) return nullptr;
    auto* mesh = slot->GetComponentInChildren<MeshRenderer>(true);
    return mesh != nullptr ? mesh->gameObject() : nullptr;
}

}  // namespace

// Walks the throw order, so slots without a mesh and slots that are never thrown by themselves get
// no copy.
void FlyingPieces::Prepare(const CharacterBehaviour& figure) {
    Clear();
    _copies.reserve(SuitSlots::ThrowOrder().size());
    for (SuitSlot slot : SuitSlots::ThrowOrder()) {
        GameObject* piece = ThrownFrom(figure.Slot(slot));
        if (piece == nullptr) continue;
        GameObject* copy = CloneVisual(piece);
        if (copy == nullptr) continue;
        copy->SetActive(false);
        _copies.push_back({Ref<GameObject>(piece), Ref<GameObject>(copy), false});
    }
}

GameObject* FlyingPieces::Launch(GameObject* piece) {
    for (Copy& c : _copies) {
        GameObject* copy = c.copy.Get();
        if (c.flying || copy == nullptr || c.piece.Get() != piece) continue;
        // Placed as a fresh copy would be: the piece's world pose and scale at the root.
        Transform* to = copy->transform();
        const Transform* from = piece->transform();
        to->SetPositionAndRotation(from->position(), from->rotation());
        to->SetLocalScale(from->lossyScale());
        copy->SetActive(piece->activeSelf());
        c.flying = true;
        return copy;
    }
    // This clone is not entered in the pool, so Land returns false for it.
    return CloneVisual(piece);
}

bool FlyingPieces::Land(GameObject* copy) {
    for (Copy& c : _copies) {
        if (!c.flying || c.copy.Get() != copy) continue;
        copy->SetActive(false);
        c.flying = false;
        return true;
    }
    return false;
}

void FlyingPieces::Clear() {
    for (Copy& c : _copies) {
        GameObject* copy = c.copy.Get();
        // A copy in flight loses its entry here but not its object; its later Land finds no match
        // and returns false.
        if (copy != nullptr && !c.flying) Object::Destroy(copy);
    }
    _copies.clear();
}

}  // namespace kestrel
