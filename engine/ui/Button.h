#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace kestrel {

// A press-and-release on the button, without dragging beyond the event system's threshold,
// calls the click listeners while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    // A click from code: the listeners run when the button is active and interactable.
    void Click();
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace kestrel
