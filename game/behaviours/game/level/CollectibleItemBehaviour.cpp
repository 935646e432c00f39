/*
 * Keeps the pickup's model turning: Start asks for 360 degrees about y over four seconds, or 90 a
 * second; without a container nothing turns.
 */
#include "game/behaviours/game/level/CollectibleItemBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/behaviours/game/level/LevelSpin.h"

namespace kestrel {

BoxCollider* CollectibleItemBehaviour::boxCollider() const { return GetComponent<BoxCollider>(); }

void CollectibleItemBehaviour::Start() {
    _rotationVector = Vec3(0.0f, 360.0f, 0.0f);
    if (GameObject* c = container.Get()) LevelSpin::AboutWorldAxes(c->transform(), _rotationVector, kSpinSeconds);
}

}  // namespace kestrel
