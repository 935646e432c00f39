/*
 * Turns one finger's press and drag, or a direction fed from another source, into a stick
 * direction, and moves the drawn parts to match. A press records the finger and the base point;
 * press and drag then both go through Follow, which stores the clamped deflection that Direction
 * reads and UpdateVisuals draws. Release clears the hold on pointer up and on disable, but leaves
 * the external direction as it is.
 */
#include "engine/ui/Joystick.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace kestrel {

namespace {
Vec2 ClampMagnitude(const Vec2& v) {
    const float m = glm::length(v);
    return m > 1.0f ? v / m : v;
}
}  // namespace

RectTransform* Joystick::background() const { return background_.Get(); }

RectTransform* Joystick::handle() const { return handle_.Get(); }

void Joystick::Awake() { RectTransform::Ensure(gameObject()); }

void Joystick::OnEnable() {
    if (Engine* e = Engine::Current()) e->Module<UIRegistry>().Register(this);
    base_ = FixedBase();
}

void Joystick::OnDisable() {
    Release();
    if (Engine* e = Engine::Current()) {
        if (UIRegistry* r = e->FindModule<UIRegistry>()) r->Unregister(this);
    }
}

Vec2 Joystick::Direction() const {
    // Skips the dead zone, so even a tiny external value overrides a held finger.
    if (external_ != Vec2(0.0f)) return ClampMagnitude(external_);
    if (!held_) return Vec2(0.0f);
    // Cuts without rescaling: with a dead zone of 0.1, a deflection of 0.1 gives zero and 0.11
    // stays 0.11.
    return glm::length(input_) <= deadZone_ ? Vec2(0.0f) : input_;
}

bool Joystick::IsActive() const { return held_ || external_ != Vec2(0.0f); }

void Joystick::SetPointerDownCallback(std::function<void()> callback) { pointerDown_ = std::move(callback); }

void Joystick::SetExternalDirection(const Vec2& direction) {
    // A NaN or infinite direction becomes zero, which hands control back to the finger. The
    // observer gets the vector unclamped: (3, 4) is passed on as it is, while Direction gives
    // (0.6, 0.8).
    external_ = std::isfinite(direction.x) && std::isfinite(direction.y) ? direction : Vec2(0.0f);
    if (EventSystem::InputObserver* observer = EventSystem::inputObserver()) observer->OnJoystickDirection(external_);
}

void Joystick::SetDeadZone(float deadZone) {
    if (std::isfinite(deadZone)) deadZone_ = Mathf::Clamp01(deadZone);
}

void Joystick::SetHandleRange(float range) {
    if (std::isfinite(range) && range > 0.0f) handleRange_ = range;
}

void Joystick::SetBackground(RectTransform* rect) {
    background_ = rect;
    base_ = FixedBase();
}

void Joystick::SetHandle(RectTransform* rect) {
    handle_ = rect;
    UpdateVisuals();
}

Vec2 Joystick::FixedBase() const {
    if (const RectTransform* bg = background_.Get()) return bg->screenRect().center();
    if (gameObject() == nullptr) return Vec2(0.0f);
    const RectTransform* area = gameObject()->GetComponent<RectTransform>();
    return area ? area->screenRect().center() : Vec2(0.0f);
}

float Joystick::PixelsPerUnit() const {
    // The knob moves in the base's units; the base's parent carries the canvas scale.
    const RectTransform* bg = background_.Get();
    const Transform* t = bg ? bg->transform() : transform();
    const float s = t ? std::fabs(t->lossyScale().x) : 1.0f;
    // Follow divides by this, so a scale collapsed to almost zero counts as 1.
    return s > 1e-6f ? s : 1.0f;
}

void Joystick::Follow(const Vec2& screen) {
    // With a range of 120 and a scale of 2, a finger 120 pixels right of the base gives 120 / 240
    // = 0.5.
    const Vec2 offset = (screen - base_) / (handleRange_ * PixelsPerUnit());
    input_ = std::isfinite(offset.x) && std::isfinite(offset.y) ? ClampMagnitude(offset) : Vec2(0.0f);
    UpdateVisuals();
}

void Joystick::SetShowsOnlyWhileHeld(bool value) {
    showOnlyWhileHeld_ = value;
    UpdateVisuals();
}

void Joystick::UpdateVisuals() {
    if (RectTransform* bg = background_.Get(); bg != nullptr && held_ && mode_ == Mode::Floating) {
        bg->SetPosition(base_);
    }
    if (RectTransform* bg = background_.Get(); bg != nullptr && bg->gameObject() != gameObject()) {
        // A group's alpha, not activation: this runs while the stick itself is being switched off.
        CanvasGroup* group = bg->gameObject()->GetComponent<CanvasGroup>();
        // A group is added only when hiding is wanted; an existing one is still set back to full
        // alpha once the option is off.
        if (group == nullptr && showOnlyWhileHeld_) group = bg->gameObject()->AddComponent<CanvasGroup>();
        if (group != nullptr) group->SetAlpha(!showOnlyWhileHeld_ || held_ ? 1.0f : 0.0f);
    }
    if (RectTransform* h = handle_.Get()) h->SetAnchoredPosition(handlePosition());
}

void Joystick::Release() {
    held_ = false;
    pointerId_ = -1;
    input_ = Vec2(0.0f);
    UpdateVisuals();
}

void Joystick::OnPointerDown(PointerEventData& data) {
    if (held_ || !isActiveAndEnabled()) return;
    held_ = true;
    pointerId_ = data.pointerId;
    // Must be set before Follow, which measures from it. A fixed base is read again at each press,
    // so it picks up a background that has moved.
    base_ = mode_ == Mode::Floating ? data.position : FixedBase();
    Follow(data.position);
    // Last: the callback may hide the stick.
    if (pointerDown_) {
        // Runs a copy, because the callback may replace pointerDown_ while it is still executing.
        auto callback = pointerDown_;
        callback();
    }
}

void Joystick::OnPointerUp(PointerEventData& data) {
    if (held_ && data.pointerId == pointerId_) Release();
}

void Joystick::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Joystick::OnDrag(PointerEventData& data) {
    if (held_ && data.pointerId == pointerId_) Follow(data.position);
}

}  // namespace kestrel
