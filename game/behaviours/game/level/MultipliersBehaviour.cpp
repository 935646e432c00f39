/*
 * Gathers the pads below this object once at start, sorts them along the track and gives each its
 * value, so the numbering follows placement and not the hierarchy.
 */
#include "game/behaviours/game/level/MultipliersBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/behaviours/game/level/MultiplierBehaviour.h"

namespace kestrel {

void MultipliersBehaviour::Start() {
    std::vector<MultiplierBehaviour*> pads;
    gameObject()->GetComponentsInChildren(pads, true);
    std::stable_sort(pads.begin(), pads.end(), [](const MultiplierBehaviour* a, const MultiplierBehaviour* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    _multipliers.assign(pads.begin(), pads.end());
    InitMultipliers();
}

void MultipliersBehaviour::InitMultipliers() {
    float value = 1.0f;
    for (const Ref<MultiplierBehaviour>& pad : _multipliers) {
        if (MultiplierBehaviour* m = pad.Get()) m->SetValue(value);
        // The value advances even for a pad that has gone, so the pads behind it keep their
        // numbers.
        value += 0.1f;
    }
}

}  // namespace kestrel
