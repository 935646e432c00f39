#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class GameObject;

// The player's giant robot beyond the finish line, built over several levels from the suit
// pieces the character unloads into it. The level builder places it with its frame and its
// eighteen suit slots; assembly and fighting come with the robot rules.
class CharacterRobotBehaviour final : public Behaviour {
public:
    // The eighteen suit slots, as on the character.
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

    float Health = 1.0f;
    bool IsDead = false;
};

}  // namespace kestrel
