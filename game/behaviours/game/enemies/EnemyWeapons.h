#pragma once

#include <iterator>
#include <span>

#include "engine/core/Math.h"
#include "game/configs/WeaponType.h"

namespace kestrel {

// What an enemy's weapon does, one row per WeaponType. Melee weapons strike within reach;
// thrown ones launch a projectile from the enemy's start slot.
struct EnemyWeapon {
    WeaponType type = WeaponType::Dagger;
    // The animator trigger that starts the attack and the state it plays.
    const char* attackTrigger = "";
    const char* attackState = "";
    // Seconds from the trigger to the blow landing or the projectile leaving the hand.
    float hitDelay = 0.0f;
    // Thrown weapons: the projectile's flight in seconds; 0 for melee.
    float flightSeconds = 0.0f;
    // Thrown weapons: how the projectile spins about its own axes (degrees per spin).
    Vec3 spin{0.0f};

    bool thrown() const { return flightSeconds > 0.0f; }
    // The attack clip: its blow peaks at 30 % of it, which meets the hit or release.
    float attackClipSeconds() const { return hitDelay / 0.3f; }
};

class EnemyWeapons {
public:
    // Every weapon, in WeaponType order.
    static std::span<const EnemyWeapon> All();
    // The row of `type`; an unknown value gets the dagger's.
    static const EnemyWeapon& Of(WeaponType type);
};

}  // namespace kestrel
