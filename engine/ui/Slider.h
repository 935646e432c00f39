#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace kestrel {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between min and max (0..1 by default), shown by a fill rectangle (and an optional
// handle) and set by pressing or dragging along the slider while it is interactable.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to min..max and rounded when whole numbers are on; notifies when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);
    // The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);
    // Stretched from the start of its parent to the value.
    RectTransform* fillRect() const;
    void SetFillRect(RectTransform* rect);
    // Placed at the value along its parent.
    RectTransform* handleRect() const;
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float value, bool notify);
    float Clean(float value) const;
    void UpdateVisuals();
    void SetFromPointer(const Vec2& screen);
    bool Vertical() const;
    bool Reversed() const;

    float value_ = 0.0f;
    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace kestrel
