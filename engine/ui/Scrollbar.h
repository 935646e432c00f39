#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace kestrel {

class RectTransform;

// A vertical (bottom to top) or horizontal (left to right) scrollbar: value 0..1 is the
// position of a handle of relative size `size`. A scroll view listens to it and drives it.
class Scrollbar : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    enum class Direction { BottomToTop, LeftToRight };

    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The handle's share of the track, 0..1.
    float size() const { return size_; }
    void SetSize(float size);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const Vec2& screen);

    float value_ = 0.0f;
    float size_ = 0.2f;
    Direction direction_ = Direction::BottomToTop;
    Ref<RectTransform> handleRect_;
};

}  // namespace kestrel
