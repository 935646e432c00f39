#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks a fingers piece of a hands item (two per item: left first, then right).
class FingersBehaviour final : public Component {};

}  // namespace kestrel
