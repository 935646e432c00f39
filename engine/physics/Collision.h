#pragma once

#include "engine/core/Math.h"

namespace kestrel {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A new contact, as seen by one side of it: `collider` is the other side.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 point{0.0f};
    // Unit normal pointing from the other collider towards the receiver.
    Vec3 normal{0.0f, 1.0f, 0.0f};
    // The receiver's velocity minus the other side's, just before the contact.
    Vec3 relativeVelocity{0.0f};

    // The other side's object: its rigid body's object when it has one.
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace kestrel
