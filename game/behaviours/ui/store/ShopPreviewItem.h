#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// Marks the child of the preview stand that the skins shop's item models are shown on.
class ShopPreviewItem final : public Component {};

}  // namespace kestrel
