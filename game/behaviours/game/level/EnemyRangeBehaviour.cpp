#include "game/behaviours/game/level/EnemyRangeBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"

namespace kestrel {
namespace {

// A fighter counts by its body (the solid controller), so its own triggers do not double up.
CharacterBehaviour* FighterOf(Collider* other) {
    if (other == nullptr || other->isTrigger()) return nullptr;
    return other->gameObject()->GetComponent<CharacterBehaviour>();
}

}  // namespace

EnemyBehaviour* EnemyRangeBehaviour::enemy() const { return _enemy.Get(); }

void EnemyRangeBehaviour::Start() { FindEnemy(); }

void EnemyRangeBehaviour::FindEnemy() {
    if (Transform* parent = transform()->parent()) _enemy = parent->GetComponent<EnemyBehaviour>();
}

void EnemyRangeBehaviour::OnTriggerEnter(Collider* other) {
    // Contacts of the first physics step can come before Start.
    if (!_enemy) FindEnemy();
    EnemyBehaviour* owner = _enemy.Get();
    if (owner == nullptr) return;
    if (CharacterBehaviour* character = FighterOf(other)) owner->OnCharacterInRange(character);
}

void EnemyRangeBehaviour::OnTriggerExit(Collider* other) {
    EnemyBehaviour* owner = _enemy.Get();
    if (owner == nullptr) return;
    if (FighterOf(other) != nullptr) owner->OnCharacterOutOfRange();
}

}  // namespace kestrel
