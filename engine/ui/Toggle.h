#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace kestrel {

class ToggleGroup;

// An on/off switch flipped by a click. Its checkmark graphic shows while it is on. In a group,
// turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    Graphic* checkmark() const { return checkmark_.Get(); }
    void SetCheckmark(Graphic* graphic);
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowCheckmark();

    bool isOn_ = false;
    Ref<Graphic> checkmark_;
    Ref<ToggleGroup> group_;
};

}  // namespace kestrel
