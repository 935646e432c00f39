#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kestrel {

class Toggle;

// At most one of its toggles is on; with allowSwitchOff false the one that is on cannot be
// switched off by a click.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    bool AnyTogglesOn() const;
    // The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();

    // Kept by the toggles themselves.
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // Turns every other toggle off (with notification).
    void NotifyToggleOn(Toggle* toggle);

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace kestrel
