/*
 * Swaps the lobby for the event selection and back: opening hides the settings and the lobby,
 * closing restores both and refreshes the lobby's events indicator.
 */
#include "game/behaviours/ui/screens/EventsPopupBehaviour.h"

#include "game/behaviours/ui/MidUIBehaviour.h"
#include "game/behaviours/ui/UIBehaviour.h"

namespace kestrel {

void EventsPopupBehaviour::Open(bool) {
    ShowPopup();
    if (UIBehaviour* router = uiBehaviour.Get()) router->HideSettingsInstantly();
    if (MidUIBehaviour* lobby = midUIBehaviour.Get()) lobby->Hide();
}

void EventsPopupBehaviour::Close() {
    // A close without an open popup must not bring the lobby back.
    if (!isOpen()) return;
    HidePopup();
    if (UIBehaviour* router = uiBehaviour.Get()) router->ShowSettingsInstantly();
    if (MidUIBehaviour* lobby = midUIBehaviour.Get()) {
        lobby->Show();
        lobby->CheckEventsIndicatorState();
    }
}

}  // namespace kestrel
