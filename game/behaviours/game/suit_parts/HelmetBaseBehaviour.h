#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks the base piece of a helmet item.
class HelmetBaseBehaviour final : public Component {};

}  // namespace kestrel
