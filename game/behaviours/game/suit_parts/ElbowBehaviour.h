#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks an elbow piece of a hands item (two per item: left first, then right).
class ElbowBehaviour final : public Component {};

}  // namespace kestrel
