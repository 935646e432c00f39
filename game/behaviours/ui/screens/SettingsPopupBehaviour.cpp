/*
 * Opening the popup and clicking its close button both play the click sound, whereas a direct call
 * to Close hides it silently.
 */
#include "game/behaviours/ui/screens/SettingsPopupBehaviour.h"

#include "game/configs/AudioId.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"

namespace kestrel {

namespace {

// Without a game manager or an audio manager the sound is skipped and the popup still works.
void PlayClick() {
    GameManager* manager = GameManager::Instance();
    if (AudioManager* audio = manager != nullptr ? manager->audioManager.Get() : nullptr) {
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
