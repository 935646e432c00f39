#pragma once

namespace kestrel {

class EventsPopupBehaviour;

// The event selection screen's own parts, inside the popup panel (`Screens/EventsPopup/Panel`):
//   DontDie/Title, DontDie/Stages/Stage_1..5 (the progress icons), DontDie/EnterButton (its
//   caption "Label": the price or "Continue"), DontDie/Timer (the lock, "Available in ..."),
//   and the same for Survival without the stages.
class EventsScreensContent {
public:
    static void BuildSelection(EventsPopupBehaviour* screen);
};

}  // namespace kestrel
