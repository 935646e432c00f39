#include "game/behaviours/game/enemies/ShurikenBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/ObstacleBehaviour.h"

namespace kestrel {

void ShurikenBehaviour::OnTriggerEnter(Collider* other) {
    // A fighter's body is its solid collider; its pick-up trigger would count the same hit twice.
    if (_spent || other == nullptr || other->isTrigger()) return;
    GameObject* object = other->gameObject();
    if (auto* character = object->GetComponent<CharacterBehaviour>()) {
        _spent = true;
        character->ApplyDamage(1);
        Object::Destroy(gameObject());
    } else if (object->GetComponent<ObstacleBehaviour>() != nullptr) {
        _spent = true;
        Object::Destroy(gameObject());
    }
}

}  // namespace kestrel
