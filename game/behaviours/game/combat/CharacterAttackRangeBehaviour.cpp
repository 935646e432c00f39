#include "game/behaviours/game/combat/CharacterAttackRangeBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/game/level/FinishTriggerBehaviour.h"
#include "game/behaviours/game/level/ObstacleBehaviour.h"
#include "game/behaviours/modes/GameModeRules.h"

namespace kestrel {

void CharacterAttackRangeBehaviour::Awake() {
    // The finish line is a plain trigger without a body; the reach needs one of its own to
    // meet it (a kinematic body follows the figure and pushes nothing).
    if (GetComponent<Rigidbody>() == nullptr) {
        auto* body = gameObject()->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
}

void CharacterAttackRangeBehaviour::Start() { FindCharacter(); }

void CharacterAttackRangeBehaviour::FindCharacter() {
    Transform* parent = transform()->parent();
    Transform* grandparent = parent != nullptr ? parent->parent() : nullptr;
    if (grandparent != nullptr) _character = grandparent->GetComponent<CharacterBehaviour>();
}

void CharacterAttackRangeBehaviour::Update() {
    const CharacterBehaviour* owner = _character.Get();
    if (owner == nullptr || !owner->IsAttacking()) _charactersUnderAttack.clear();
}

void CharacterAttackRangeBehaviour::OnTriggerEnter(Collider* other) {
    if (other == nullptr) return;
    CharacterBehaviour* owner = _character.Get();
    if (owner == nullptr) return;
    if (other->GetComponent<FinishTriggerBehaviour>() != nullptr) {
        if (const auto reachFinish = RulesOf(owner->CurrentGameMode()).reachFinish) (owner->*reachFinish)();
    }
    // The step a collider comes in is a step of the overlap too.
    TestTouched(other);
}

void CharacterAttackRangeBehaviour::OnTriggerStay(Collider* other) { TestTouched(other); }

void CharacterAttackRangeBehaviour::TestTouched(Collider* other) {
    CharacterBehaviour* owner = _character.Get();
    if (owner == nullptr || other == nullptr) return;
    // Only what sits on the touched collider's own object counts: an enemy's wide noticing
    // range is a child of the enemy and must not reach it.
    GameObject* touched = other->gameObject();
    if (auto* enemy = touched->GetComponent<EnemyBehaviour>()) {
        owner->OnEnemyInRange(enemy);
        return;
    }
    if (auto* obstacle = touched->GetComponent<ObstacleBehaviour>()) {
        owner->OnObstacleInRange(obstacle);
        return;
    }
    auto* rival = touched->GetComponent<CharacterBehaviour>();
    if (rival == nullptr || rival == owner || !owner->IsAttacking()) return;
    const bool alreadyHit = std::any_of(_charactersUnderAttack.begin(), _charactersUnderAttack.end(),
                                        [rival](const Ref<CharacterBehaviour>& hit) { return hit.Get() == rival; });
    if (alreadyHit) return;
    _charactersUnderAttack.emplace_back(rival);
    owner->OnCharacterEnemyInRange(rival);
}

}  // namespace kestrel
