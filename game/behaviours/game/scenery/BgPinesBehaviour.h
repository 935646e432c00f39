#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks a pine of the mountain scenery (needles in slot one, trunk in slot two).
// The background finds the renderer on the same object by this mark.
class BgPinesBehaviour final : public Component {};

}  // namespace kestrel
