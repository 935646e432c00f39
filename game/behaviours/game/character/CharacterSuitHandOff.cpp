// The garage's dragged suit item handed to CharacterBehaviour.
#include "engine/core/GameObject.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"

namespace kestrel {

void CharacterBehaviour::ApplySuit(DraggableSuitBehaviour* suitBehaviour) {
    if (suitBehaviour == nullptr) return;
    ApplySuitItem(suitBehaviour->gameObject(), suitBehaviour->Id());
}

}  // namespace kestrel
