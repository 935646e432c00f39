/*
 * Reacts to a block's first contact with a side border by turning off collisions between their two
 * boxes.
 */
#include "game/behaviours/game/level/ObstacleBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "game/behaviours/game/level/BorderBehaviour.h"

namespace kestrel {

BoxCollider* ObstacleBehaviour::boxCollider() const { return _boxCollider.Get(); }

void ObstacleBehaviour::Awake() { _boxCollider = GetComponent<BoxCollider>(); }

void ObstacleBehaviour::OnCollisionEnter(const Collision& collision) {
    if (collision.collider == nullptr) return;
    GameObject* other = collision.collider->gameObject();
    if (other == nullptr || other->GetComponent<BorderBehaviour>() == nullptr) return;
    auto* border = other->GetComponent<BoxCollider>();
    // Only this one pair of colliders is ignored; the call leaves the block's contacts with the
    // floor, other blocks and the other border as they were.
    if (border != nullptr && _boxCollider) Physics::IgnoreCollision(_boxCollider.Get(), border, true);
}

}  // namespace kestrel
