/*
 * Keeps the fill fraction within 0..1 and sizes the element from its sprite's registry entry.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"

namespace kestrel {

void Image::SetFillAmount(float amount) {
    // NaN would pass both comparisons below and be stored, so non-finite input leaves the old
    // value.
    if (!std::isfinite(amount)) return;
    fillAmount_ = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || Engine::Current() == nullptr) return;
    rt->SetSize(SpriteRegistry::Current().Get(sprite_).nativeSize);
}

}  // namespace kestrel
