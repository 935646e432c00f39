#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks the particle system of a suit's idle effect that only VIP items show.
class VipEffectBehaviour final : public Component {};

}  // namespace kestrel
