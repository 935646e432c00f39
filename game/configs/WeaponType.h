/*
 * Lists the weapons an enemy can carry, with a name for each in EnumTraits; enemy entries of a
 * level layout hold one of these values.
 */
#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// An enemy's weapon.
enum class WeaponType : int {
    Shuriken = 0,
    Dagger = 1,
    Bow = 2,
    Hammer = 3,
};

template <>
struct EnumTraits<WeaponType> {
    static constexpr EnumEntry<WeaponType> entries[] = {
        {"Shuriken", WeaponType::Shuriken},
        {"Dagger", WeaponType::Dagger},
        {"Bow", WeaponType::Bow},
        {"Hammer", WeaponType::Hammer},
    };
};

}  // namespace kestrel
