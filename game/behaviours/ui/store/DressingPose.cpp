/*
 * Picks the flight pose of a suit by looking for marker components among its children. The checks
 * run in sequence and a later match replaces an earlier one, so their order is the priority.
 */
#include "game/behaviours/ui/store/DressingPose.h"

#include "engine/core/GameObject.h"
#include "game/behaviours/game/suit_parts/ElbowBehaviour.h"
#include "game/behaviours/game/suit_parts/ElementBehaviour.h"
#include "game/behaviours/game/suit_parts/FootBehaviour.h"
#include "game/behaviours/game/suit_parts/HelmetBaseBehaviour.h"

namespace kestrel {

DressingPose DressingPose::For(const GameObject& suit) {
    DressingPose pose;
    // A suit with both a foot and an elbow ends with the elbow's pose, scale 1.25 at height 1.7;
    // returning early here would change that.
    if (suit.GetComponentInChildren<FootBehaviour>(true) != nullptr) pose = {1.25f, Vec3(0.0f, 1.5f, -2.0f)};
    if (suit.GetComponentInChildren<HelmetBaseBehaviour>(true) != nullptr) pose = {1.1f, Vec3(0.0f, 1.93f, -1.24f)};
    if (suit.GetComponentInChildren<ElbowBehaviour>(true) != nullptr) pose = {1.25f, Vec3(0.0f, 1.7f, -1.54f)};
    if (suit.GetComponentInChildren<ElementBehaviour>(true) != nullptr) pose = {0.75f, Vec3(0.0f, 1.79f, -1.48f)};
    return pose;
}

}  // namespace kestrel
