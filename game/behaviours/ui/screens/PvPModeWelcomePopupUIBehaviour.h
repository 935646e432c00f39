#pragma once

#include <functional>

#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"

namespace kestrel {

// The popup of the first free PvP entry: its button enters the mode.
class PvPModeWelcomePopupUIBehaviour final : public PopupScreenBehaviour {
public:
    void Open(std::function<void()> onEnteredCallback);
    void Close();

protected:
    void OnCloseButtonClicked() override;

private:
    std::function<void()> _onEnteredCallback;
};

}  // namespace kestrel
