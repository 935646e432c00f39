#include "game/behaviours/ui/screens/SettingsPopupBehaviour.h"

#include "game/configs/AudioId.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {

namespace {

void PlayClick() {
    if (AudioManager* audio = GameContext::FindAudio()) {
        audio->Play(AudioId::ButtonClick);
    }
}

}  // namespace

void SettingsPopupBehaviour::Open() {
    PlayClick();
    ShowPopup();
}

void SettingsPopupBehaviour::Close() {
    HidePopup();
}

void SettingsPopupBehaviour::OnCloseButtonClicked() {
    PlayClick();
    Close();
}

}  // namespace kestrel
