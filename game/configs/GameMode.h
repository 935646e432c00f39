#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// The active game mode; Battle is the classic levels.
enum class GameMode : int {
    Battle = 0,
    PvP = 1,
    EventsSurvival = 2,
    EventsDontDie = 3,
};

template <>
struct EnumTraits<GameMode> {
    static constexpr EnumEntry<GameMode> entries[] = {
        {"Battle", GameMode::Battle},
        {"PvP", GameMode::PvP},
        {"EventsSurvival", GameMode::EventsSurvival},
        {"EventsDontDie", GameMode::EventsDontDie},
    };
};

}  // namespace kestrel
