#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks a skyscraper of the city scenery.
// The background finds the renderer on the same object by this mark.
class BgSkyscraperBehaviour final : public Component {};

}  // namespace kestrel
