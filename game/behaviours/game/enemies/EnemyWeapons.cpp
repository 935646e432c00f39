/*
 * Holds the fixed table of enemy weapons and finds a row by using the weapon type as its index.
 * Two compile-time checks guard that shortcut, one on the number of rows and one on their order.
 */
#include "game/behaviours/game/enemies/EnemyWeapons.h"

namespace kestrel {

namespace {

constexpr EnemyWeapon kWeapons[] = {
    {WeaponType::Shuriken, "ShurikenThrow", "ShurikenAttack", 0.65f, 8.0f, Vec3(0.0f, 360.0f, 0.0f)},
    {WeaponType::Dagger, "DaggerAttack", "DaggerAttack", 0.25f, 0.0f, Vec3(0.0f)},
    {WeaponType::Bow, "BowAttack", "BowAttack", 0.85f, 5.0f, Vec3(0.0f, 0.0f, 360.0f)},
    {WeaponType::Hammer, "HammerAttack", "HammerAttack", 0.35f, 0.0f, Vec3(0.0f)},
};

static_assert(std::size(kWeapons) == std::size(EnumTraits<WeaponType>::entries), "one row per weapon");

}  // namespace

std::span<const EnemyWeapon> EnemyWeapons::All() { return kWeapons; }

// The rows are in WeaponType order, so a weapon's row is at its value.
static_assert([] {
    for (std::size_t i = 0; i < std::size(kWeapons); ++i) {
        if (static_cast<std::size_t>(kWeapons[i].type) != i) return false;
    }
    return true;
}());

const EnemyWeapon& EnemyWeapons::Of(WeaponType type) {
    // A negative value turns into a huge index in this unsigned cast, so the single upper-bound
    // test below catches it too.
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kWeapons) ? kWeapons[index] : kWeapons[static_cast<std::size_t>(WeaponType::Dagger)];
}

}  // namespace kestrel
