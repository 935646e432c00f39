/*
 * Carries a projectile through repeated throws without building a new one each time. SetHome
 * records the rest pose, Launch restores it under a slot and arms the projectile, and a hit or a
 * direct call to Retire puts it away. The spent flag links these steps: while it is set, contacts
 * are ignored.
 */
#include "game/behaviours/game/enemies/ShurikenBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/ObstacleBehaviour.h"

namespace kestrel {

void ShurikenBehaviour::OnTriggerEnter(Collider* other) {
    // A fighter's body is its solid collider; its pick-up trigger would count the same hit twice.
    if (_spent || other == nullptr || other->isTrigger()) return;
    GameObject* object = other->gameObject();
    if (auto* character = object->GetComponent<CharacterBehaviour>()) {
        // Set before the damage is dealt, so a contact that arrives while ApplyDamage runs cannot
        // count a second time.
        _spent = true;
        character->ApplyDamage(1);
        Retire();
    } else if (object->GetComponent<ObstacleBehaviour>() != nullptr) {
        Retire();
    }
}

void ShurikenBehaviour::SetHome(Transform* home) {
    _home = home;
    const Transform* self = transform();
    _restPosition = self->localPosition();
    _restRotation = self->localRotation();
    _restScale = self->localScale();
}

void ShurikenBehaviour::Launch(Transform* slot) {
    Transform* self = transform();
    self->SetParent(slot, false);
    // The rest pose is local to the slot, so it is applied after the parent has changed.
    self->SetLocalPosition(_restPosition);
    self->SetLocalRotation(_restRotation);
    self->SetLocalScale(_restScale);
    gameObject()->SetActive(true);
    _spent = false;
}

void ShurikenBehaviour::Retire() {
    _spent = true;
    Transform* self = transform();
    Tweens::Kill(self);
    // The mesh below has a transform of its own, so killing the tweens of the root does not stop
    // those on it. Left running, they would carry over into the next throw.
    if (auto* mesh = GetComponentInChildren<MeshRenderer>(true)) Tweens::Kill(mesh->transform());
    Transform* home = _home.Get();
    if (home == nullptr) {
        Object::Destroy(gameObject());
        return;
    }
    self->SetParent(home, false);
    gameObject()->SetActive(false);
}

}  // namespace kestrel
