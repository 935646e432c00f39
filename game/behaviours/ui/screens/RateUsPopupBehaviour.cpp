#include "game/behaviours/ui/screens/RateUsPopupBehaviour.h"

#include "game/configs/AudioId.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {

void RateUsPopupBehaviour::Open() {
    ShowPopup();
}

void RateUsPopupBehaviour::Close() {
    HidePopup();
}

void RateUsPopupBehaviour::OnCloseButtonClicked() {
    if (GameContext* game = GameContext::Find()) {
        if (AudioManager* audio = game->FindAudio()) audio->Play(AudioId::ButtonClick);
        if (AnalyticsManager* analytics = game->FindAnalytics()) analytics->RateUs(0);
    }
    Close();
}

}  // namespace kestrel
