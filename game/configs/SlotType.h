/*
 * Tells the two kinds of garage slot apart and lists their names for EnumTraits, one row per
 * enumerator.
 */
#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// A garage table slot.
enum class SlotType : int {
    Regular = 0,
    VipOnly = 1,
};

template <>
struct EnumTraits<SlotType> {
    static constexpr EnumEntry<SlotType> entries[] = {
        {"Regular", SlotType::Regular},
        {"VipOnly", SlotType::VipOnly},
    };
};

}  // namespace kestrel
