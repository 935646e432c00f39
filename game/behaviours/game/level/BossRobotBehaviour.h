#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class GameObject;
class Rigidbody;

// The boss robot in the final arena. The level builder places it with its hip body (which
// carries BossRobotHipBehaviour and flies when the boss is knocked out) and its eighteen suit
// slots; its suit, ragdoll and flight come with the boss rules.
class BossRobotBehaviour final : public Behaviour {
public:
    Ref<Rigidbody> hipsRigidbody;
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
