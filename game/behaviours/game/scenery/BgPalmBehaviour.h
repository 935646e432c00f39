#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks a palm of the sand scenery (leaves in slot one, trunk in slot two).
// The background finds the renderer on the same object by this mark.
class BgPalmBehaviour final : public Component {};

}  // namespace kestrel
