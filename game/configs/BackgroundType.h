/*
 * Fixes a number for each kind of scenery and pairs it with its text name through EnumTraits, so a
 * new kind needs both.
 */
#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// The scenery around a level.
enum class BackgroundType : int {
    Water = 0,
    Mountains = 1,
    Sand = 2,
    City = 3,
};

template <>
struct EnumTraits<BackgroundType> {
    static constexpr EnumEntry<BackgroundType> entries[] = {
        {"Water", BackgroundType::Water},
        {"Mountains", BackgroundType::Mountains},
        {"Sand", BackgroundType::Sand},
        {"City", BackgroundType::City},
    };
};

}  // namespace kestrel
