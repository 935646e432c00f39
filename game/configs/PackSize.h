#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// An exchange pack of the rewards shop.
enum class PackSize : int {
    Tiny = 0,
    Small = 1,
    Medium = 2,
    Big = 3,
    Huge = 4,
};

template <>
struct EnumTraits<PackSize> {
    static constexpr EnumEntry<PackSize> entries[] = {
        {"Tiny", PackSize::Tiny}, {"Small", PackSize::Small}, {"Medium", PackSize::Medium},
        {"Big", PackSize::Big},   {"Huge", PackSize::Huge},
    };
};

}  // namespace kestrel
