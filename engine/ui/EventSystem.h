#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIRegistry.h"

namespace kestrel {

class GameObject;

// Routes queued pointer and keyboard input at the start of every frame.
//
// A pointer goes to the topmost UI raycast target under it: the canvas with the highest sort
// order first, then the graphic drawn last in it. Graphics below a canvas group that does not
// block raycasts are skipped; one below a non-interactable group catches the pointer but passes
// no event on. When no UI is hit, the world raycaster (camera + physics, installed by the driver)
// names a 3D object; failing that, a joystick area under the pointer takes it.
//
// Each event goes to the nearest object, from the one hit up through its parents, with an active
// and enabled component implementing the handler. A click is a press and release on the same
// click handler without moving beyond the drag threshold. Drags go to the nearest drag handler
// of the pressed object, wherever the pointer goes, until release.
class EventSystem final : public EngineModule {
public:
    static EventSystem& Current();
    // Shortcuts for the window backend and the driver.
    static void QueuePointer(const PointerEvent& event);
    static void QueueText(std::string utf8);
    static void QueueKey(UIKey key);

    // Sees every queued input as it is routed, before any handler runs (replay recording).
    // One observer at a time; null removes it.
    class InputObserver {
    public:
        virtual ~InputObserver() = default;
        virtual void OnPointer(const PointerEvent& event) = 0;
        virtual void OnText(const std::string& utf8) = 0;
        virtual void OnKey(UIKey key) = 0;
        // A joystick steered from outside the touch screen (the arrow keys), per joystick set.
        virtual void OnJoystickDirection(Vec2 direction) { (void)direction; }
    };
    static void SetInputObserver(InputObserver* observer);
    static InputObserver* inputObserver();

    int order() const override { return -100; }
    void OnInput() override { ProcessQueued(); }
    // Going to the background lifts every finger (no clicks).
    void OnApplicationPause(bool paused) override;

    // Routes what is queued now; events queued by handlers wait for the next call.
    void ProcessQueued();
    // Routes one pointer event at once.
    void Process(const PointerEvent& event);

    // Off: only the first finger down is routed until it lifts.
    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool value) { multiTouchEnabled_ = value; }
    // In reference pixels (1080-wide screen); scaled with the screen width.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float referencePixels);
    float dragThresholdPixels() const;

    using WorldRaycaster = std::function<GameObject*(Vec2 screen)>;
    void SetWorldRaycaster(WorldRaycaster raycaster) { worldRaycaster_ = std::move(raycaster); }

    // Whether the pointer was over a UI element at its last event (until the frame after it
    // lifted, so that this frame's updates can still ask).
    bool IsPointerOverUI(int pointerId) const;
    // Any known pointer.
    bool IsPointerOverUI() const;
    bool IsPointerDown(int pointerId) const;
    int pressedPointerCount() const;
    // The topmost UI raycast target under a screen point, or null.
    GameObject* RaycastUI(const Vec2& screen) const;

    // The selected object (an input field being edited).
    GameObject* selected() const { return selected_.Get(); }
    void SetSelected(GameObject* go);

    // Lifts every held pointer without clicks (pointer up and end of drag are still sent).
    void CancelAllPointers();

private:
    struct Hit {
        GameObject* object = nullptr;
        bool ui = false;
        // False when the object sits in a non-interactable group: it takes the pointer only.
        bool receives = true;
    };
    struct Pointer {
        int id = 0;
        Vec2 position{0.0f};
        Vec2 delta{0.0f};
        Vec2 pressPosition{0.0f};
        bool pressed = false;
        bool released = false;
        bool dragging = false;
        bool eligibleForClick = false;
        bool useDragThreshold = true;
        bool overUI = false;
        Ref<GameObject> press;
        Ref<GameObject> rawPress;
        Ref<GameObject> drag;
        Ref<GameObject> hover;
        Ref<GameObject> current;
    };
    struct QueuedInput {
        enum class Kind { Pointer, Text, Key } kind = Kind::Pointer;
        PointerEvent pointer;
        std::string text;
        UIKey key = UIKey::Enter;
    };

    Hit Raycast(const Vec2& screen) const;
    Hit RaycastJoysticks(const Vec2& screen) const;
    Pointer* Find(int id);
    const Pointer* Find(int id) const;
    Pointer& Obtain(int id);
    bool Blocked(int id) const;
    PointerEventData Data(const Pointer& p) const;
    void Press(Pointer& p, const Vec2& position);
    void Move(Pointer& p, const Vec2& position);
    void Release(Pointer& p, const Vec2& position, bool cancelled);
    void Drag(Pointer& p);
    void UpdateHover(Pointer& p, GameObject* target);
    void Route(const QueuedInput& input);

    std::vector<QueuedInput> queue_;
    std::vector<QueuedInput> batch_;
    mutable std::vector<UIElement> raycastElements_;
    std::vector<Pointer> pointers_;
    WorldRaycaster worldRaycaster_;
    Ref<GameObject> selected_;
    bool multiTouchEnabled_ = true;
    float dragThreshold_ = 10.0f;
};

}  // namespace kestrel
