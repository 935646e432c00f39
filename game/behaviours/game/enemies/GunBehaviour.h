#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// Marks the gun model an enemy holds.
class GunBehaviour final : public Behaviour {};

}  // namespace kestrel
