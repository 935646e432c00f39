/*
 * Holds references to toggles and keeps at most one on when a member reports turning on. It turns
 * the others off through SetIsOn, whose Set reads allowSwitchOff_, so that flag is raised for the
 * loop and then restored.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace kestrel {

void ToggleGroup::Register(Toggle* toggle) {
    for (const auto& t : toggles_) {
        if (t.Get() == toggle) return;
    }
    toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Also drops references that have become null.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Ref<Toggle>& t) { return t.IsNull() || t.Get() == toggle; }),
                   toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& ref : toggles_) {
        if (Toggle* t = ref.Get(); t != nullptr && t->isOn()) return t;
    }
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allow = allowSwitchOff_;
    allowSwitchOff_ = true;
    // Turning a toggle off runs its listeners, which may register or unregister toggles; the copy
    // keeps this loop's iterators valid.
    const std::vector<Ref<Toggle>> toggles = toggles_;
    for (const auto& ref : toggles) {
        if (Toggle* t = ref.Get()) t->SetIsOn(false);
    }
    allowSwitchOff_ = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    const bool allow = allowSwitchOff_;
    // The others may go off although the group needs one on: `toggle` is on.
    allowSwitchOff_ = true;
    const std::vector<Ref<Toggle>> toggles = toggles_;
    for (const auto& ref : toggles) {
        Toggle* t = ref.Get();
        // Switching off never calls back into NotifyToggleOn, so the calls end here.
        if (t != nullptr && t != toggle) t->SetIsOn(false);
    }
    allowSwitchOff_ = allow;
}

}  // namespace kestrel
