#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks a hand piece of a hands item (two per item: left first, then right).
class HandBehaviour final : public Component {};

}  // namespace kestrel
