#pragma once

#include "engine/core/Math.h"

namespace kestrel {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A solid collider that a CharacterController ran into during Move.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    // Unit surface normal at the contact, pointing towards the controller.
    Vec3 normal{0.0f, 1.0f, 0.0f};
    // Unit direction of the motion passed to Move, and how far the controller had travelled
    // in that Move when it met this collider.
    Vec3 moveDirection{0.0f};
    float moveLength = 0.0f;

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace kestrel
