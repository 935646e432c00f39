#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks the torso piece of a body item; its mesh renderer's materials also give the underwear colour.
class TorsoBehaviour final : public Component {};

}  // namespace kestrel
