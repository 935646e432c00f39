/*
 * Turns presses and drags into a 0..1 value and shows it by moving the handle's anchors. Both
 * pointer paths run through SetFromPointer to Set, which clamps, stores, redraws and then
 * notifies. The handle takes up part of the track, so drawing and pointer reading both scale by 1
 * - size_.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace kestrel {

RectTransform* Scrollbar::handleRect() const { return handleRect_.Get(); }

void Scrollbar::SetValue(float value) { Set(value, true); }

void Scrollbar::SetValueWithoutNotify(float value) { Set(value, false); }

void Scrollbar::Set(float value, bool notify) {
    if (!std::isfinite(value)) return;
    const float v = Mathf::Clamp01(value);
    // A listener that writes the same value back ends here instead of looping.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
    if (!std::isfinite(size)) return;
    size_ = Mathf::Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.Get();
    if (handle == nullptr) return;
    const int axis = direction_ == Direction::BottomToTop ? 1 : 0;
    Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
    // Size 0.2 and value 0.5 give anchors 0.4 to 0.6; value 1 gives 0.8 to 1, still inside the
    // track.
    lo[axis] = value_ * (1.0f - size_);
    hi[axis] = lo[axis] + size_;
    handle->SetAnchors({lo, hi});
}

void Scrollbar::SetFromPointer(const Vec2& screen) {
    RectTransform* track = gameObject()->GetComponent<RectTransform>();
    Vec2 local;
    if (track == nullptr || !track->ScreenToLocalPoint(screen, local)) return;
    const UIRect r = track->rect();
    const int axis = direction_ == Direction::BottomToTop ? 1 : 0;
    const float free = r.size()[axis] * (1.0f - size_);
    // A handle as long as the track can't move, and free is the divisor below.
    if (!(free > 0.0f)) return;
    // The handle's centre follows the pointer.
    const float start = r.min()[axis] + r.size()[axis] * size_ * 0.5f;
    // On a track 200 long with size 0.2, free is 160 and start is 20 in, so a pointer 100 in gives
    // 0.5.
    SetValue((local[axis] - start) / free);
}

void Scrollbar::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Scrollbar::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace kestrel
