#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/configs/WeaponType.h"

namespace kestrel {

class GameObject;
class MeshRenderer;

// An enemy standing on the track with one weapon. The level builder places it with its
// character controller and its range trigger (a child carrying EnemyRangeBehaviour); chasing
// and attacking come with the combat rules.
class EnemyBehaviour final : public Behaviour {
public:
    bool isSuperAggressive = false;
    int attackPower = 1;
    WeaponType weaponType = WeaponType::Dagger;
    Ref<GameObject> shurikenStartSlot;
    // Its material greys on death.
    Ref<MeshRenderer> bodyRenderer;

    bool IsDead() const { return _isDead; }

private:
    bool _isDead = false;
};

}  // namespace kestrel
