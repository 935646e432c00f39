/*
 * Shows the welcome popup and runs the callback given to Open once its close button is pressed.
 */
#include "game/behaviours/ui/screens/PvPModeWelcomePopupUIBehaviour.h"

#include <utility>

namespace kestrel {

void PvPModeWelcomePopupUIBehaviour::Open(std::function<void()> onEnteredCallback) {
    _onEnteredCallback = std::move(onEnteredCallback);
    ShowPopup();
}

void PvPModeWelcomePopupUIBehaviour::Close() { HidePopup(); }

void PvPModeWelcomePopupUIBehaviour::OnCloseButtonClicked() {
    std::function<void()> callback = std::move(_onEnteredCallback);
    _onEnteredCallback = nullptr;
    Close();
    // Runs last, so the callback may open the popup again.
    if (callback) callback();
}

}  // namespace kestrel
