#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks a hip piece of a legs item (two per item: left first, then right).
class HipBehaviour final : public Component {};

}  // namespace kestrel
