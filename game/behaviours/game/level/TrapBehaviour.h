#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// A damaging floor trigger. What it does to whoever steps in comes with the combat rules.
class TrapBehaviour final : public Behaviour {};

}  // namespace kestrel
