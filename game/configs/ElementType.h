/*
 * Pairs each attack look with a fixed number and a name. The lookups in EnumNames.h search the
 * entries table, so a value without a row there can be neither read nor named.
 */
#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// The look of a character's attacks; the value indexes the warehouse's effect arrays.
enum class ElementType : int {
    Gem = 0,
    Fire = 1,
    Lightning = 2,
    Ice = 3,
    // From here the name no longer matches the value: Five is 4, and after Fourteen at 13 comes
    // Nineteen at 14. Stored numbers use the value, so 19 matches no entry.
    Five = 4,
    Six = 5,
    Seven = 6,
    Eight = 7,
    Nine = 8,
    Ten = 9,
    Eleven = 10,
    Twelve = 11,
    Thirteen = 12,
    Fourteen = 13,
    Nineteen = 14,
    TwentyOne = 15,
    TwentyTwo = 16,
};

template <>
struct EnumTraits<ElementType> {
    static constexpr EnumEntry<ElementType> entries[] = {
        {"Gem", ElementType::Gem},
        {"Fire", ElementType::Fire},
        {"Lightning", ElementType::Lightning},
        {"Ice", ElementType::Ice},
        {"Five", ElementType::Five},
        {"Six", ElementType::Six},
        {"Seven", ElementType::Seven},
        {"Eight", ElementType::Eight},
        {"Nine", ElementType::Nine},
        {"Ten", ElementType::Ten},
        {"Eleven", ElementType::Eleven},
        {"Twelve", ElementType::Twelve},
        {"Thirteen", ElementType::Thirteen},
        {"Fourteen", ElementType::Fourteen},
        {"Nineteen", ElementType::Nineteen},
        {"TwentyOne", ElementType::TwentyOne},
        {"TwentyTwo", ElementType::TwentyTwo},
    };
};

}  // namespace kestrel
