#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks a dune of the sand scenery.
// The background finds the renderer on the same object by this mark.
class BgSandBehaviour final : public Component {};

}  // namespace kestrel
