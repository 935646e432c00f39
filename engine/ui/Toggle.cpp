/*
 * Flips a boolean on click, shows it through the checkmark's alpha and keeps a toggle group in
 * step. Set does the work for clicks and both setters: it asks the group whether switching off is
 * allowed, stores the state, lets the group turn the others off, and notifies last.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace kestrel {

ToggleGroup* Toggle::group() const { return group_.Get(); }

void Toggle::SetIsOn(bool value) { Set(value, true); }

void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    ToggleGroup* g = group_.Get();
    if (g != nullptr && !value && !g->allowSwitchOff()) {
        // The only toggle on in a group that needs one stays on.
        bool otherOn = false;
        if (Toggle* active = g->ActiveToggle(); active != nullptr && active != this) otherOn = true;
        if (!otherOn) return;
    }
    isOn_ = value;
    ShowCheckmark();
    // isOn_ is already true here. The others send their own off events before this toggle's event,
    // even when notify is false.
    if (value && g != nullptr) g->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowCheckmark() {
    if (Graphic* c = checkmark_.Get()) {
        Color t = c->tint();
        t.a = isOn_ ? 1.0f : 0.0f;
        c->SetTint(t);
    }
}

void Toggle::SetCheckmark(Graphic* graphic) {
    checkmark_ = graphic;
    ShowCheckmark();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    if (group != nullptr) {
        group->Register(this);
        // A toggle that joins while on turns the group's others off.
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    // Only clicks are blocked; code can still call SetIsOn.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

}  // namespace kestrel
