#include "game/behaviours/game/level/TrapBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"

namespace kestrel {

void TrapBehaviour::OnTriggerEnter(Collider* other) { Hurt(other); }

void TrapBehaviour::Hurt(Collider* other) {
    // Fighters count by their bodies (solid controllers); their own triggers would hit twice.
    if (other == nullptr || other->isTrigger()) return;
    GameObject* object = other->gameObject();
    if (auto* character = object->GetComponent<CharacterBehaviour>()) {
        character->ApplyDamage(kDamage);
    } else if (auto* enemy = object->GetComponent<EnemyBehaviour>()) {
        enemy->ApplyDamage(Vec3(-1.0f, 0.0f, 0.0f));
    }
}

}  // namespace kestrel
