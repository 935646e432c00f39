#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// The finish line: a trigger the character's attack range detects; its position ends the progress measure.
class FinishTriggerBehaviour final : public Behaviour {};

}  // namespace kestrel
