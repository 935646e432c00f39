/*
 * Defines the suit parts and pairs each one with its text name, so a part added to the enum needs
 * an entry in the table as well.
 */
#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// A suit part; also the dressing order.
enum class ShopDepartment : int {
    Body = 0,
    Hands = 1,
    Legs = 2,
    Helmet = 3,
    Element = 4,
};

template <>
struct EnumTraits<ShopDepartment> {
    static constexpr EnumEntry<ShopDepartment> entries[] = {
        {"Body", ShopDepartment::Body},     {"Hands", ShopDepartment::Hands},     {"Legs", ShopDepartment::Legs},
        {"Helmet", ShopDepartment::Helmet}, {"Element", ShopDepartment::Element},
    };
};

}  // namespace kestrel
