#pragma once

#include <string>

#include "engine/core/Math.h"

namespace kestrel {

class Engine;
class GameObject;
class Joystick;

// Drives a running engine the way a QA tool drives a device: advances time in fixed frames
// (moving an installed fake wall clock along), sends the app to the background and back, and
// finds objects. Input (taps, drags, the joystick) goes through the UI's event system.
class Driver {
public:
    explicit Driver(Engine& engine, float frameSeconds = 1.0f / 60.0f);

    Engine& engine() { return *engine_; }
    // Drives another engine from now on (a restarted game); fingers held are forgotten.
    void Rebind(Engine& engine);
    float frameSeconds() const { return frameSeconds_; }

    void AdvanceFrames(int frames);
    // One frame of `seconds` (replays keep the length each frame had).
    void Step(float seconds);
    void AdvanceSeconds(double seconds);
    // Frames until `done` returns true or `timeoutSeconds` have passed; true when done.
    template <class Pred>
    bool AdvanceUntil(Pred done, double timeoutSeconds) {
        const int limit = static_cast<int>(timeoutSeconds / frameSeconds_) + 1;
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            AdvanceFrames(1);
        }
        return done();
    }

    void SendToBackground();
    void BringToForeground();

    // An active object by name or slash path.
    GameObject* Find(const std::string& nameOrPath) const;

    // Where a finger lands to touch the object: the centre of a UI element's rectangle, or
    // the projection of a 3D object through the main camera. False when it is off screen.
    bool ScreenPositionOf(GameObject* object, Vec2& screen) const;

    // A press and release on the object (a frame apart). False when it cannot be touched.
    bool Tap(GameObject* object);
    // Presses on the object, moves by (dx, dy) reference pixels over `seconds`, releases.
    bool Drag(GameObject* object, Vec2 referenceDelta, double seconds);
    // Puts a finger on the first active joystick and holds it deflected by `direction`
    // (each component -1..1) for `seconds`; the finger stays down until ReleaseJoystick.
    bool HoldJoystick(Vec2 direction, double seconds);
    void ReleaseJoystick();
    bool joystickHeld() const { return joystickPointer_ >= 0; }

    // A finger in steps: down at a screen point (pixels from the bottom left), moved by
    // reference pixels over `seconds`, lifted. Each step takes at least one frame.
    void Press(Vec2 screen);
    void Move(Vec2 referenceDelta, double seconds);
    void Lift();
    bool fingerDown() const { return fingerDown_; }
    Vec2 fingerPosition() const { return fingerPosition_; }

    // The pointer ids the driver uses: taps and drags, the joystick's finger.
    static constexpr int kTapPointer = 0;
    static constexpr int kJoystickPointer = 1;

private:
    Joystick* FirstActiveJoystick() const;
    void Pointer(int phase, int id, Vec2 position);

    Engine* engine_;
    float frameSeconds_;
    bool fingerDown_ = false;
    Vec2 fingerPosition_{0.0f};
    int joystickPointer_ = -1;
    Vec2 joystickPosition_{0.0f};
};

}  // namespace kestrel
