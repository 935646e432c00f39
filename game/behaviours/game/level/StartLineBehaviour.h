#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// The start line in front of the garage; its position starts the progress measure.
class StartLineBehaviour final : public Behaviour {};

}  // namespace kestrel
