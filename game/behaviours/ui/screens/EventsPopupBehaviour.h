#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"

namespace kestrel {

class MidUIBehaviour;
class UIBehaviour;

// The event selection screen. This screen takes the lobby's place while it is open and gives
// it back when closed; the events and their entry come with the events.
class EventsPopupBehaviour final : public PopupScreenBehaviour {
public:
    Ref<UIBehaviour> uiBehaviour;
    Ref<MidUIBehaviour> midUIBehaviour;

    void Open(bool fromEventsLobby);
    void Close();
    bool IsOpened() const { return isOpen(); }

protected:
    void OnCloseButtonClicked() override { Close(); }
};

}  // namespace kestrel
