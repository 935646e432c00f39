#pragma once

#include "engine/core/Math.h"

namespace kestrel {

class Collider;
class Rigidbody;
class Transform;

// What a ray or a query hit. The collider pointer is valid for the current call only; keep a
// Ref<Collider> to hold on to it.
struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;

    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace kestrel
