#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace kestrel {

class RectTransform;

// An on-screen stick: its rectangle is the area a finger lands on. While a finger is held the
// stick reports the direction from the base to the finger, scaled so that `handleRange`
// reference units is full deflection (magnitude at most 1, zero inside the dead zone). A
// floating stick puts its base where the finger lands; a fixed one keeps it at the background's
// centre. A second source, the keyboard, can be fed by the window backend.
//
// The event system reaches the area through a raycast-target graphic on it or, when none of
// the UI and no 3D object is under the pointer, through the area itself.
class Joystick : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler,
                 public IDragHandler {
public:
    enum class Mode { Floating, Fixed };

    Vec2 Direction() const;
    // True while a finger is on the stick, or the external direction is not zero.
    bool IsActive() const;
    // The one pointer-down callback (a new one replaces the old; an empty one clears it).
    void SetPointerDownCallback(std::function<void()> callback);

    // A direction from another source (arrow keys): while not zero it wins over the finger.
    void SetExternalDirection(const Vec2& direction);
    Vec2 externalDirection() const { return external_; }

    Mode mode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }
    // When set, the base and knob show only while a finger holds the stick.
    bool showsOnlyWhileHeld() const { return showOnlyWhileHeld_; }
    void SetShowsOnlyWhileHeld(bool value);
    // 0..1 of full deflection.
    float deadZone() const { return deadZone_; }
    void SetDeadZone(float deadZone);
    // Full deflection distance, in reference units.
    float handleRange() const { return handleRange_; }
    void SetHandleRange(float range);

    // Drawn parts: the base (moved to the press point by a floating stick) and the knob (moved
    // inside the base). Both optional.
    RectTransform* background() const;
    void SetBackground(RectTransform* rect);
    RectTransform* handle() const;
    void SetHandle(RectTransform* rect);
    // The knob's offset from the base centre, in reference units.
    Vec2 handlePosition() const { return input_ * handleRange_; }
    // The base centre in screen pixels.
    Vec2 basePosition() const { return base_; }
    // The finger holding the stick, or -1.
    int pointerId() const { return held_ ? pointerId_ : -1; }
    // Ends a hold as if the finger lifted.
    void Release();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Follow(const Vec2& screen);
    Vec2 FixedBase() const;
    float PixelsPerUnit() const;
    void UpdateVisuals();

    Mode mode_ = Mode::Floating;
    bool showOnlyWhileHeld_ = false;
    float deadZone_ = 0.1f;
    float handleRange_ = 120.0f;
    Ref<RectTransform> background_;
    Ref<RectTransform> handle_;
    std::function<void()> pointerDown_;
    bool held_ = false;
    int pointerId_ = -1;
    Vec2 base_{0.0f};
    // Raw deflection, magnitude at most 1, before the dead zone.
    Vec2 input_{0.0f};
    Vec2 external_{0.0f};
};

}  // namespace kestrel
