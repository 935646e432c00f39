#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks a shoulder piece of a hands item (two per item: left first, then right).
class ShoulderBehaviour final : public Component {};

}  // namespace kestrel
