/*
 * Keeps the cooldown label in step with the lobby's timer, once on opening and then on each
 * Update, and answers the caller with false when the close button is clicked.
 */
#include "game/behaviours/ui/screens/PvPModeRewardedPopupUIBehaviour.h"

#include <utility>

#include "engine/ui/Label.h"
#include "game/behaviours/ui/MidUIBehaviour.h"

namespace kestrel {

void PvPModeRewardedPopupUIBehaviour::Open(std::function<void(bool)> onEnteredCallback) {
    _onEnteredCallback = std::move(onEnteredCallback);
    CopyCooldown();
    ShowPopup();
}

void PvPModeRewardedPopupUIBehaviour::Close() {
    _onEnteredCallback = nullptr;
    HidePopup();
}

void PvPModeRewardedPopupUIBehaviour::Update() {
    CopyCooldown();
}

void PvPModeRewardedPopupUIBehaviour::CopyCooldown() {
    const MidUIBehaviour* lobby = midUIBehaviour.Get();
    Label* label = pvpModeCooldownTimerLabel.Get();
    if (lobby != nullptr && label != nullptr) label->SetText(lobby->CooldownTimerFormatted());
}

void PvPModeRewardedPopupUIBehaviour::OnCloseButtonClicked() {
    // Moved out first because Close clears the field; calling it last means the popup is already
    // hidden when the callback runs.
    std::function<void(bool)> callback = std::move(_onEnteredCallback);
    Close();
    if (callback) callback(false);
}

}  // namespace kestrel
