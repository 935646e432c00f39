#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// The barrier behind the start line: hidden while the character walks out, shown once it stands at the line.
class StartBorderBehaviour final : public Behaviour {};

}  // namespace kestrel
