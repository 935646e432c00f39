#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// Which item the skins shop selects when it opens.
enum class OpeningMode : int {
    FirstSlot = 0,
    FirstLockedVip = 1,
    FirstLockedEpic = 2,
};

template <>
struct EnumTraits<OpeningMode> {
    static constexpr EnumEntry<OpeningMode> entries[] = {
        {"FirstSlot", OpeningMode::FirstSlot},
        {"FirstLockedVip", OpeningMode::FirstLockedVip},
        {"FirstLockedEpic", OpeningMode::FirstLockedEpic},
    };
};

}  // namespace kestrel
