#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Clips everything below its object to its rectangle: renderers cut the drawing there and
// pointers outside it pass through (a scroll view's viewport).
class RectMask final : public Component {};

}  // namespace kestrel
