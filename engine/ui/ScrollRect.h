#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIRect.h"

namespace kestrel {

class RectTransform;
class Scrollbar;

// A viewport over larger content, scrolled by dragging (vertically by default), with simple
// inertia after release and a linked scrollbar. Normalised position 0 is the bottom (or left)
// end of the content, 1 the top (or right). The viewport is usually clipped by a RectMask.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    UIEvent<Vec2> onValueChanged;

    RectTransform* content() const;
    void SetContent(RectTransform* content);
    // The object's own rect unless set.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType t) { movementType_ = t; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    // Share of the velocity left after one second.
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate);

    // In viewport units per second.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(const Vec2& v);
    void StopMovement() { velocity_ = Vec2(0.0f); }
    bool isDragging() const { return dragging_; }

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(const Vec2& p);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);

    Scrollbar* verticalScrollbar() const;
    void SetVerticalScrollbar(Scrollbar* scrollbar);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void LateUpdate() override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Content bounds in viewport units, grown to the viewport's size around the content's pivot.
    bool Bounds(UIRect& view, UIRect& content) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float value);
    // Moves the content by a delta in viewport units.
    void MoveContent(const Vec2& delta);
    // The move that brings the content back inside its limits.
    Vec2 ClampOffset() const;
    Vec2 ContentPositionInViewport() const;
    void UpdateScrollbar();
    void NotifyIfMoved();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Ref<Scrollbar> verticalScrollbar_;
    UIEvent<float>::Token scrollbarToken_ = 0;
    bool vertical_ = true;
    bool horizontal_ = false;
    MovementType movementType_ = MovementType::Clamped;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    Vec2 velocity_{0.0f};
    bool dragging_ = false;
    Vec2 pointerStart_{0.0f};
    Vec2 contentStart_{0.0f};
    Vec2 previousPosition_{0.0f};
    Vec2 lastNotified_{0.0f};
    bool hasNotified_ = false;
    bool updatingScrollbar_ = false;
};

}  // namespace kestrel
