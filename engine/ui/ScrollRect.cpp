/*
 * Scrolls a content rectangle inside a viewport by dragging, inertia, a scrollbar or a position
 * set from code. Bounds() measures both rectangles in the viewport's local units; the normalized
 * positions and the clamping are worked out from that, and MoveContent() carries out the shift.
 * Whatever moves the content then refreshes the scrollbar and calls NotifyIfMoved(), which raises
 * the event if the normalized position changed. OnBeginDrag() has to accept a gesture before
 * OnDrag() acts on it; LateUpdate() measures the speed during the drag and plays it out after
 * release.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace kestrel {

RectTransform* ScrollRect::content() const { return content_.Get(); }

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

Scrollbar* ScrollRect::verticalScrollbar() const { return verticalScrollbar_.Get(); }

void ScrollRect::SetDecelerationRate(float rate) {
    if (std::isfinite(rate)) decelerationRate_ = Mathf::Clamp01(rate);
}

void ScrollRect::SetVelocity(const Vec2& v) {
    if (std::isfinite(v.x) && std::isfinite(v.y)) velocity_ = v;
}

// Brings the content's world corners into the viewport's space, so a scaled or rotated content is
// measured by its bounds there. On false the outputs may be unset or half filled and must not be
// used.
bool ScrollRect::Bounds(UIRect& view, UIRect& contentBounds) const {
    const RectTransform* vp = viewport();
    const RectTransform* ct = content_.Get();
    if (vp == nullptr || ct == nullptr) return false;
    view = vp->rect();
    const Transform* vt = vp->transform();
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (const Vec2& corner : ct->GetWorldCorners()) {
        const Vec3 p = vt->InverseTransformPoint(Vec3(corner, vt->position().z));
        lo = glm::min(lo, Vec2(p.x, p.y));
        hi = glm::max(hi, Vec2(p.x, p.y));
    }
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) return false;
    // Content smaller than the view is padded around its pivot, as if it filled the view.
    const Vec2 pivot = ct->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float missing = view.size()[axis] - (hi[axis] - lo[axis]);
        if (missing > 0.0f) {
            // Content 60 high in a 100 high view with pivot 1 gets all 40 missing units below it,
            // so its resting place is the top.
            lo[axis] -= missing * pivot[axis];
            hi[axis] += missing * (1.0f - pivot[axis]);
        }
    }
    contentBounds = UIRect::MinMax(lo, hi);
    return true;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    UIRect view, c;
    if (!Bounds(view, c)) return 0.0f;
    const float hidden = c.size()[axis] - view.size()[axis];
    // With nothing hidden there is no range to divide by; the answer is 1 if the content's lower
    // edge lies below the view's, else 0.
    if (hidden <= 1e-4f) return view.min()[axis] > c.min()[axis] + 1e-4f ? 1.0f : 0.0f;
    return (view.min()[axis] - c.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    if (!std::isfinite(value)) return;
    if (movementType_ == MovementType::Clamped) value = Mathf::Clamp01(value);
    UIRect view, c;
    if (!Bounds(view, c)) return;
    const float hidden = c.size()[axis] - view.size()[axis];
    // The inverse of NormalizedOnAxis(): with a view from -50 to 50 and content 300 long, 200 are
    // hidden, and 0.25 puts the content's lower edge at -50 - 0.25 * 200 = -100.
    const float wantedMin = view.min()[axis] - value * hidden;
    Vec2 delta(0.0f);
    delta[axis] = wantedMin - c.min()[axis];
    if (std::fabs(delta[axis]) < 1e-5f) return;
    MoveContent(delta);
    UpdateScrollbar();
    NotifyIfMoved();
}

Vec2 ScrollRect::normalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }

void ScrollRect::SetNormalizedPosition(const Vec2& p) {
    SetNormalizedOnAxis(0, p.x);
    SetNormalizedOnAxis(1, p.y);
}

float ScrollRect::verticalNormalizedPosition() const { return NormalizedOnAxis(1); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(1, value); }

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(0, value); }

void ScrollRect::MoveContent(const Vec2& delta) {
    RectTransform* vp = viewport();
    RectTransform* ct = content_.Get();
    if (vp == nullptr || ct == nullptr) return;
    // The shift comes in viewport units but is applied in world space, so it does not matter what
    // the content is parented to.
    const Vec3 world = vp->transform()->TransformVector(Vec3(delta, 0.0f));
    Transform* t = ct->transform();
    t->SetPosition(t->position() + world);
}

// Finds the shift that closes a gap between the content's edge and the view's. Bounds() pads the
// content to at least the view's size, so an axis has a gap on one side at most. An axis that is
// switched off stays 0.
Vec2 ScrollRect::ClampOffset() const {
    UIRect view, c;
    if (!Bounds(view, c)) return Vec2(0.0f);
    Vec2 offset(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal_) || (axis == 1 && !vertical_)) continue;
        if (c.min()[axis] > view.min()[axis]) {
            offset[axis] = view.min()[axis] - c.min()[axis];
        } else if (c.max()[axis] < view.max()[axis]) {
            offset[axis] = view.max()[axis] - c.max()[axis];
        }
    }
    return offset;
}

Vec2 ScrollRect::ContentPositionInViewport() const {
    const RectTransform* vp = viewport();
    const RectTransform* ct = content_.Get();
    if (vp == nullptr || ct == nullptr) return Vec2(0.0f);
    const Vec3 p = vp->transform()->InverseTransformPoint(ct->transform()->position());
    return {p.x, p.y};
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar) {
    // Dropping the old listener first also keeps a bar that is set again from being subscribed
    // twice.
    if (Scrollbar* old = verticalScrollbar_.Get()) old->onValueChanged.RemoveListener(scrollbarToken_);
    scrollbarToken_ = 0;
    verticalScrollbar_ = scrollbar;
    if (scrollbar == nullptr) return;
    // The scrollbar may outlive this scroll view.
    Ref<ScrollRect> self(this);
    scrollbarToken_ = scrollbar->onValueChanged.AddListener([self](float v) {
        ScrollRect* s = self.Get();
        if (s != nullptr && !s->updatingScrollbar_) s->SetVerticalNormalizedPosition(v);
    });
    UpdateScrollbar();
}

void ScrollRect::UpdateScrollbar() {
    Scrollbar* bar = verticalScrollbar_.Get();
    if (bar == nullptr) return;
    UIRect view, c;
    if (!Bounds(view, c)) return;
    // While this is set the listener ignores the bar, so writing to it here cannot scroll the
    // content in turn.
    updatingScrollbar_ = true;
    bar->SetSize(c.height > 0.0f ? Mathf::Clamp01(view.height / c.height) : 1.0f);
    bar->SetValueWithoutNotify(verticalNormalizedPosition());
    updatingScrollbar_ = false;
}

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    hasNotified_ = content != nullptr;
    // The new content's position becomes the baseline, so assigning it does not count as a move.
    // Without a baseline, NotifyIfMoved() just records one.
    if (hasNotified_) lastNotified_ = normalizedPosition();
    UpdateScrollbar();
}

void ScrollRect::NotifyIfMoved() {
    const Vec2 p = normalizedPosition();
    const bool first = !hasNotified_;
    hasNotified_ = true;
    if (!first && p == lastNotified_) return;
    lastNotified_ = p;
    if (!first) onValueChanged.Invoke(p);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* vp = viewport();
    if (vp == nullptr || content_.IsNull() || !isActiveAndEnabled()) return;
    if (!vp->ScreenToLocalPoint(data.position, pointerStart_)) return;
    contentStart_ = ContentPositionInViewport();
    previousPosition_ = contentStart_;
    velocity_ = Vec2(0.0f);
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_) return;
    RectTransform* vp = viewport();
    Vec2 local;
    if (vp == nullptr || !vp->ScreenToLocalPoint(data.position, local)) return;
    // Measured from the start of the drag, not from the last event: clamped content pulled past an
    // edge stays there until the pointer has come back by the overshoot.
    Vec2 wanted = contentStart_ + (local - pointerStart_);
    const Vec2 now = ContentPositionInViewport();
    Vec2 delta = wanted - now;
    if (!horizontal_) delta.x = 0.0f;
    if (!vertical_) delta.y = 0.0f;
    MoveContent(delta);
    if (movementType_ == MovementType::Clamped) MoveContent(ClampOffset());
    UpdateScrollbar();
    NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    if (content_.IsNull()) return;
    const float dt = Time::unscaledDeltaTime();
    if (dt > 0.0f) {
        if (dragging_) {
            if (inertia_) {
                const Vec2 fresh = (ContentPositionInViewport() - previousPosition_) / dt;
                // With dt = 0.02 the fresh speed weighs 0.2, so a single jerky frame does not
                // decide the throw; from 0.1 seconds up it replaces the old speed.
                velocity_ = glm::mix(velocity_, fresh, Mathf::Clamp01(dt * 10.0f));
            }
        } else if (velocity_ != Vec2(0.0f)) {
            if (!inertia_) {
                velocity_ = Vec2(0.0f);
            } else {
                // The rate is the share of speed left after one second, which makes the slow-down
                // independent of the frame rate: 0.25 over half a second leaves 0.5.
                velocity_ *= std::pow(decelerationRate_, dt);
                if (std::fabs(velocity_.x) < 1.0f) velocity_.x = 0.0f;
                if (std::fabs(velocity_.y) < 1.0f) velocity_.y = 0.0f;
                Vec2 step = velocity_ * dt;
                if (!horizontal_) step.x = 0.0f;
                if (!vertical_) step.y = 0.0f;
                MoveContent(step);
                if (movementType_ == MovementType::Clamped) {
                    const Vec2 offset = ClampOffset();
                    // A correction means the content ran past an edge, so the speed on that axis
                    // ends there.
                    if (offset.x != 0.0f) velocity_.x = 0.0f;
                    if (offset.y != 0.0f) velocity_.y = 0.0f;
                    MoveContent(offset);
                }
            }
        }
    }
    // Taken after any inertia step, so the next drag speed covers just the movement since this
    // point.
    previousPosition_ = ContentPositionInViewport();
    UpdateScrollbar();
    // Run on idle frames too, which also reports content that was moved or resized from outside.
    NotifyIfMoved();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vec2(0.0f);
}

void ScrollRect::OnDestroy() {
    if (Scrollbar* bar = verticalScrollbar_.Get()) bar->onValueChanged.RemoveListener(scrollbarToken_);
}

}  // namespace kestrel
