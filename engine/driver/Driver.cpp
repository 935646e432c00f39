/*
 * Runs an engine frame by frame and plays a user's input into it. Time moves only through Step,
 * which ticks the recorder, a fake clock and the engine in that order. Gestures queue pointer
 * events and then advance frames so the engine can handle them. The finger and the joystick use
 * separate pointer ids and remember their last position, so a later move or release carries on
 * from there.
 */
#include "engine/driver/Driver.h"
#include "engine/driver/ReplayRecorder.h"
#include "engine/driver/WorldRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace kestrel {

Driver::Driver(Engine& engine, float frameSeconds) : engine_(&engine), frameSeconds_(frameSeconds) {
    InstallWorldRaycaster(engine);
}

void Driver::Rebind(Engine& engine) {
    engine_ = &engine;
    // Held pointers are forgotten without an Up event, because the new engine never received their
    // Down.
    joystickPointer_ = -1;
    fingerDown_ = false;
    InstallWorldRaycaster(engine);
}

void Driver::AdvanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step(frameSeconds_);
}

void Driver::Step(float seconds) {
    ReplayRecorder* recorder = ReplayRecorder::Active();
    if (recorder != nullptr) recorder->OnTick(seconds);
    // The wall clock moves with the frames, so timers measured in it see time pass.
    if (auto* fake = dynamic_cast<FakeClock*>(&Clock::Current())) fake->Advance(TimeSpan::FromSeconds(seconds));
    engine_->Tick(seconds);
    // The tick may have ended or replaced the recording, so the old pointer is compared with the
    // active one before it is used again.
    if (recorder != nullptr && recorder == ReplayRecorder::Active()) recorder->AfterTick();
}

void Driver::AdvanceSeconds(double seconds) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    // Rounds up to whole frames, with a little slack for float error: 0.1 s at a 0.02f frame
    // divides to just over 5, which would otherwise become 6 frames.
    AdvanceFrames(static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-6)));
}

void Driver::SendToBackground() {
    // Focus goes before the pause, and BringToForeground undoes the two in reverse order.
    engine_->SendApplicationFocus(false);
    engine_->SendApplicationPause(true);
}

void Driver::BringToForeground() {
    engine_->SendApplicationPause(false);
    engine_->SendApplicationFocus(true);
}

GameObject* Driver::Find(const std::string& nameOrPath) const { return GameObject::Find(nameOrPath); }

// Gives the centre of a UI rect, or the main camera's projection of any other object. An
// off-screen point is still written to the output, so callers must test the result before using
// it.
bool Driver::ScreenPositionOf(GameObject* object, Vec2& screen) const {
    if (object == nullptr || !object->activeInHierarchy()) return false;
    if (auto* rect = object->GetComponent<RectTransform>()) {
        const UIRect r = rect->screenRect();
        screen = Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    } else {
        Camera* camera = Camera::main();
        if (camera == nullptr) return false;
        const Vec3 p = camera->WorldToScreenPoint(object->transform()->position());
        // A point on or behind the camera plane has no usable screen position.
        if (p.z <= 0.0f) return false;
        screen = Vec2(p.x, p.y);
    }
    return screen.x >= 0 && screen.y >= 0 && screen.x <= Screen::width() && screen.y <= Screen::height();
}

void Driver::Pointer(int phase, int id, Vec2 position) {
    EventSystem::QueuePointer(PointerEvent{static_cast<PointerPhase>(phase), id, position});
}

bool Driver::Tap(GameObject* object) {
    Vec2 at;
    if (!ScreenPositionOf(object, at)) return false;
    Pointer(static_cast<int>(PointerPhase::Down), kTapPointer, at);
    AdvanceFrames(1);
    // Uses the saved position and not the object, which the frame in between may have moved or
    // destroyed.
    Pointer(static_cast<int>(PointerPhase::Up), kTapPointer, at);
    AdvanceFrames(1);
    return true;
}

bool Driver::Drag(GameObject* object, Vec2 referenceDelta, double seconds) {
    Vec2 from;
    if (!ScreenPositionOf(object, from)) return false;
    Press(from);
    Move(referenceDelta, seconds);
    Lift();
    return true;
}

void Driver::Press(Vec2 screen) {
    // There is one finger, so an earlier press is ended before a new one starts.
    if (fingerDown_) Lift();
    fingerDown_ = true;
    fingerPosition_ = screen;
    Pointer(static_cast<int>(PointerPhase::Down), kTapPointer, screen);
    AdvanceFrames(1);
}

void Driver::Move(Vec2 referenceDelta, double seconds) {
    // Deltas are given for a surface 1080 wide: at a width of 540, a delta of 200 moves 100
    // pixels.
    const float scale = static_cast<float>(Screen::width()) / 1080.0f;
    const Vec2 from = fingerPosition_;
    const Vec2 delta = referenceDelta * scale;
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / frameSeconds_)));
    for (int i = 1; i <= steps; ++i) {
        // Each point is worked out from the start rather than added up, so the last step lands on
        // the full delta. With no finger down the position still moves, but no event is sent.
        fingerPosition_ = from + delta * (static_cast<float>(i) / steps);
        if (fingerDown_) Pointer(static_cast<int>(PointerPhase::Move), kTapPointer, fingerPosition_);
        AdvanceFrames(1);
    }
}

void Driver::Lift() {
    if (!fingerDown_) return;
    fingerDown_ = false;
    Pointer(static_cast<int>(PointerPhase::Up), kTapPointer, fingerPosition_);
    AdvanceFrames(1);
}

Joystick* Driver::FirstActiveJoystick() const {
    for (Joystick* j : UIRegistry::Current().Joysticks()) {
        if (j != nullptr && j->isActiveAndEnabled()) return j;
    }
    return nullptr;
}

// The stick stays held on return. Further calls only move the same pointer, until ReleaseJoystick
// lifts it.
bool Driver::HoldJoystick(Vec2 direction, double seconds) {
    Joystick* stick = FirstActiveJoystick();
    if (stick == nullptr) return false;
    const float len = glm::length(direction);
    // Only pushes longer than 1 are shortened, so (3, 4) becomes (0.6, 0.8) while a half push
    // stays a half push.
    if (len > 1.0f) direction /= len;
    const float scale = static_cast<float>(Screen::width()) / 1080.0f;
    if (joystickPointer_ < 0) {
        auto* rect = stick->GetComponent<RectTransform>();
        if (rect == nullptr) return false;
        const UIRect r = rect->screenRect();
        const Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        joystickPointer_ = kJoystickPointer;
        joystickPosition_ = centre;
        Pointer(static_cast<int>(PointerPhase::Down), joystickPointer_, centre);
        AdvanceFrames(1);
        // That frame may have loaded a new scene and taken the stick with the old one.
        stick = FirstActiveJoystick();
        if (stick == nullptr) {
            // Lifts the pointer just pressed, so the next call starts with a new Down.
            ReleaseJoystick();
            return false;
        }
        joystickPosition_ = stick->basePosition();
    }
    const Vec2 target = stick->basePosition() + direction * stick->handleRange() * scale;
    Pointer(static_cast<int>(PointerPhase::Move), joystickPointer_, target);
    joystickPosition_ = target;
    // With zero seconds no frame runs here, and the queued move waits for the next one.
    AdvanceSeconds(seconds);
    return true;
}

void Driver::ReleaseJoystick() {
    // A negative id means no pointer is held. The release uses the stored position, so it works
    // even when the stick is gone.
    if (joystickPointer_ < 0) return;
    Pointer(static_cast<int>(PointerPhase::Up), joystickPointer_, joystickPosition_);
    joystickPointer_ = -1;
    AdvanceFrames(1);
}

}  // namespace kestrel
