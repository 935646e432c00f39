#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// Marks the dagger model an enemy holds.
class DaggerBehaviour final : public Behaviour {};

}  // namespace kestrel
