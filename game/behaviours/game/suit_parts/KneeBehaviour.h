#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks a knee piece of a legs item (two per item: left first, then right).
class KneeBehaviour final : public Component {};

}  // namespace kestrel
