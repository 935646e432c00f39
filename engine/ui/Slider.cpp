/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. Every
 * change of value goes through Set, which cleans it, redraws and notifies only if the stored value
 * changed. Pointer input takes the opposite path to drawing: a screen point becomes a 0..1
 * fraction, is flipped for reversed directions, and is then mapped onto the range.
 */
#include "engine/ui/Slider.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace kestrel {

RectTransform* Slider::fillRect() const { return fillRect_.Get(); }

RectTransform* Slider::handleRect() const { return handleRect_.Get(); }

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::Clean(float value) const {
    float v = Mathf::Clamp(value, min_, max_);
    // In a range of 0..10, 3.7 becomes 4.
    if (wholeNumbers_) v = Mathf::Round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    if (!std::isfinite(value)) return;
    const float v = Clean(value);
    if (v == value_) {
        // The value may be unchanged while its place in the range is not: 5 moves from 0.5 to 0.25
        // when 0..10 becomes 0..20. Redraw, but send no event.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetRange(float minValue, float maxValue) {
    if (!std::isfinite(minValue) || !std::isfinite(maxValue)) return;
    if (maxValue < minValue) std::swap(minValue, maxValue);
    min_ = minValue;
    max_ = maxValue;
    // Passes the current value through Clean again, so listeners hear of it if the new range moves
    // it.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

// An empty range reads as 0 rather than dividing by zero.
float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float t) {
    if (!std::isfinite(t)) return;
    // In a range of 10..20, 0.25 gives 12.5, before any rounding.
    SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(t)));
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

bool Slider::Vertical() const {
    return direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
}

bool Slider::Reversed() const {
    return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = Vertical() ? 1 : 0;
    if (RectTransform* fill = fillRect_.Get()) {
        Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
        // A reversed fill grows from the far end: at t = 0.3 it spans 0.7 to 1. Anchors on the
        // other axis keep their values.
        lo[axis] = Reversed() ? 1.0f - t : 0.0f;
        hi[axis] = Reversed() ? 1.0f : t;
        fill->SetAnchors({lo, hi});
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[axis] = hi[axis] = Reversed() ? 1.0f - t : t;
        handle->SetAnchors({lo, hi});
    }
}

void Slider::SetFromPointer(const Vec2& screen) {
    // Measured along the area the fill (or the handle) moves in.
    RectTransform* area = nullptr;
    // Anchors are fractions of the parent, so the pointer is measured in the parent's rectangle to
    // match what UpdateVisuals draws.
    if (RectTransform* fill = fillRect_.Get()) area = fill->parentRect();
    if (area == nullptr) {
        if (RectTransform* handle = handleRect_.Get()) area = handle->parentRect();
    }
    if (area == nullptr) area = gameObject()->GetComponent<RectTransform>();
    Vec2 local;
    if (area == nullptr || !area->ScreenToLocalPoint(screen, local)) return;
    const UIRect r = area->rect();
    const int axis = Vertical() ? 1 : 0;
    const float length = r.size()[axis];
    if (!(length > 0.0f)) return;
    float t = Mathf::Clamp01((local[axis] - r.min()[axis]) / length);
    // Undoes the flip in UpdateVisuals: a pointer a quarter of the way along gives 0.75.
    if (Reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
    if (!IsInteractable()) return;
    SetFromPointer(data.position);
}

}  // namespace kestrel
