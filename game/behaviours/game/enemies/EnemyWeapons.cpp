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

const EnemyWeapon& EnemyWeapons::Of(WeaponType type) {
    for (const EnemyWeapon& weapon : kWeapons) {
        if (weapon.type == type) return weapon;
    }
    return kWeapons[static_cast<int>(WeaponType::Dagger)];
}

}  // namespace kestrel
