/*
 * Resolves the other side of a contact, preferring its rigid body to its collider and giving null
 * when neither is set.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace kestrel {

GameObject* Collision::gameObject() const {
    if (rigidbody != nullptr) return rigidbody->gameObject();
    return collider ? collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    if (rigidbody != nullptr) return rigidbody->transform();
    return collider ? collider->transform() : nullptr;
}

}  // namespace kestrel
