#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks a block of the city scenery (two material slots).
// The background finds the renderer on the same object by this mark.
class BgCityBehaviour final : public Component {};

}  // namespace kestrel
