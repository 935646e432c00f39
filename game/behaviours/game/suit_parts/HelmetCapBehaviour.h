#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks the cap piece of a helmet item.
class HelmetCapBehaviour final : public Component {};

}  // namespace kestrel
