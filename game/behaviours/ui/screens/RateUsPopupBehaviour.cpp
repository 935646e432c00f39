/*
 * Closing by the button plays the click sound and reports 0 before hiding, while a direct call to
 * Close only hides.
 */
#include "game/behaviours/ui/screens/RateUsPopupBehaviour.h"

#include "game/configs/AudioId.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"

namespace kestrel {

void RateUsPopupBehaviour::Open() {
    ShowPopup();
}

void RateUsPopupBehaviour::Close() {
    HidePopup();
}

void RateUsPopupBehaviour::OnCloseButtonClicked() {
    // Each manager is checked separately, so a missing one skips its own step and the popup still
    // closes.
    if (GameManager* manager = GameManager::Instance()) {
        if (AudioManager* audio = manager->audioManager.Get()) audio->Play(AudioId::ButtonClick);
        if (AnalyticsManager* analytics = manager->analyticsManager.Get()) analytics->RateUs(0);
    }
    Close();
}

}  // namespace kestrel
