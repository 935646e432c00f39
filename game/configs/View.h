#pragma once

#include "game/configs/EnumNames.h"

namespace kestrel {

// Which screen the resource bars are laid out for.
enum class View : int {
    Lobby = 0,
    IapShop = 1,
    SkinsShop = 2,
    Events = 3,
};

template <>
struct EnumTraits<View> {
    static constexpr EnumEntry<View> entries[] = {
        {"Lobby", View::Lobby},
        {"IapShop", View::IapShop},
        {"SkinsShop", View::SkinsShop},
        {"Events", View::Events},
    };
};

}  // namespace kestrel
