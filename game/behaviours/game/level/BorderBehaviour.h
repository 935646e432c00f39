#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// A side border of the track; knocked wall blocks stop colliding with it.
class BorderBehaviour final : public Behaviour {};

}  // namespace kestrel
