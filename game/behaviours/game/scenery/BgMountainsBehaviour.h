#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks a mountain of the mountain scenery.
// The background finds the renderer on the same object by this mark.
class BgMountainsBehaviour final : public Component {};

}  // namespace kestrel
