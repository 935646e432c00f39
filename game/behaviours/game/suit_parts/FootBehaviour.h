#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks a foot piece of a legs item (two per item: left first, then right).
class FootBehaviour final : public Component {};

}  // namespace kestrel
