/*
 * Keeps the sound and vibration switches, the audio mute, the haptics and the place of the consent
 * button in step with the stored profile. Start wires the buttons and bus events and then applies
 * the stored state through Refresh; Open repeats Refresh before it shows the popup. A switch click
 * writes and saves the profile first, then redraws the switches and passes the new value to the
 * audio or haptics service. Handlers attached through Listen run only while the popup is open, and
 * OnDestroy takes listeners and subscriptions off again.
 */
#include "game/behaviours/ui/screens/SettingsPopupBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Consent.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "game/configs/AudioId.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

void PlayClick() {
    if (AudioManager* audio = GameContext::FindAudio()) audio->Play(AudioId::ButtonClick);
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get()) go->SetActive(shown);
}

// With no profile the sound counts as on, so Refresh then unmutes instead of silencing the game.
bool SoundEnabled() {
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    return profile == nullptr || profile->SoundEnabled();
}

bool VibrationEnabled() {
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    return profile == nullptr || profile->VibrationEnabled();
}

}  // namespace

void SettingsPopupBehaviour::Start() {
    Listen(soundButton, &SettingsPopupBehaviour::OnSoundButtonClicked);
    Listen(vibrationButton, &SettingsPopupBehaviour::OnVibrationButtonClicked);
    Listen(privacyButton, &SettingsPopupBehaviour::OnPrivacyButtonClicked);
    Listen(consentButton, &SettingsPopupBehaviour::OnConsentButtonClicked);
    if (EventsManager* bus = GameContext::FindEvents()) {
        _subscriptions += bus->SuitEngaged.Subscribe(this, &SettingsPopupBehaviour::OnSuitEngaged);
        _subscriptions += bus->StoreItemMoved.Subscribe(this, &SettingsPopupBehaviour::Close);
    }
    // A stored "off" holds from the first frame of every game, the first after a restart too.
    Refresh();
}

// The flag is set here and never cleared, so from the first suit start on this object no longer
// restarts the music when the sound is switched on.
void SettingsPopupBehaviour::OnSuitEngaged() {
    _isSuitEngaged = true;
    Close();
}

// The listeners capture `this`, so they must be gone before the object is. A Ref that no longer
// yields a button is skipped.
void SettingsPopupBehaviour::OnDestroy() {
    _subscriptions.Reset();
    for (Listener& l : _listeners) {
        if (Button* button = l.button.Get()) button->onClick.RemoveListener(l.id);
    }
    _listeners.clear();
    PopupScreenBehaviour::OnDestroy();
}

// Keeps the button together with the id from AddListener, since OnDestroy needs both to remove it.
// An unset button is skipped, so a layout may leave one out. The open state is checked at click
// time, not when the listener is added.
void SettingsPopupBehaviour::Listen(const Ref<Button>& button, void (SettingsPopupBehaviour::*handler)()) {
    Button* b = button.Get();
    if (b == nullptr) return;
    _listeners.push_back({button, b->onClick.AddListener([this, handler] {
                              if (isOpen()) (this->*handler)();
                          })});
}

void SettingsPopupBehaviour::Open() {
    PlayClick();
    // Refreshed before showing, so the panel appears with the current switches and button places.
    Refresh();
    ShowPopup();
}

void SettingsPopupBehaviour::Close() { HidePopup(); }

void SettingsPopupBehaviour::Refresh() {
    ShowSwitches();
    if (AudioManager* audio = GameContext::FindAudio()) audio->Mute(!SoundEnabled());
    Services::haptics().SetEnabled(VibrationEnabled());
    PlaceConsentButton();
}

void SettingsPopupBehaviour::ShowSwitches() {
    const bool sound = SoundEnabled();
    const bool vibration = VibrationEnabled();
    SetShown(soundToggleOn, sound);
    SetShown(soundToggleOff, !sound);
    SetShown(vibrationToggleOn, vibration);
    SetShown(vibrationToggleOff, !vibration);
}

void SettingsPopupBehaviour::PlaceConsentButton() {
    Button* consent = consentButton.Get();
    if (consent == nullptr) return;
    const bool grouped = Services::consent().IsConsentManagementButtonNeeded();
    Transform* slot = grouped ? consentButtonGroupSlot.Get() : consentButtonSoloSlot.Get();
    if (slot != nullptr) {
        // The scale and position follow the new parent because they are local to it: scale 1 at
        // offset 0 puts the button exactly on the slot.
        consent->transform()->SetParent(slot, false);
        consent->transform()->SetLocalScale(Vec3(1.0f));
        consent->transform()->SetLocalPosition(Vec3(0.0f));
    }
    // Without a consent-management button the privacy button has nothing to open.
    if (Button* privacy = privacyButton.Get()) privacy->gameObject()->SetActive(grouped);
}

void SettingsPopupBehaviour::OnSoundButtonClicked() {
    PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return;
    const bool sound = !profile->SoundEnabled();
    profile->SetSoundEnabled(sound);
    // A switch is the player's explicit choice: it must survive the app being killed.
    profile->ForceSave();
    ShowSwitches();
    AudioManager* audio = GameContext::FindAudio();
    if (audio != nullptr) {
        if (!sound) audio->StopAll();
        // The mute changes before the click is played, so switching the sound on can be heard at
        // once. StopAll runs earlier still, or it would cut that click off.
        audio->Mute(!sound);
        audio->Play(AudioId::ButtonClick);
        // In the lobby the music comes back at once; during a game it waits for the next one.
        if (sound && !_isSuitEngaged) audio->PlayMusic(AudioId::Music);
    }
}

void SettingsPopupBehaviour::OnVibrationButtonClicked() {
    PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return;
    const bool vibration = !profile->VibrationEnabled();
    profile->SetVibrationEnabled(vibration);
    profile->ForceSave();
    ShowSwitches();
    Haptics& haptics = Services::haptics();
    // Set before Light, so the pulse is requested under the new setting and confirms a switch to
    // on.
    haptics.SetEnabled(vibration);
    haptics.Light();
    PlayClick();
}

void SettingsPopupBehaviour::OnPrivacyButtonClicked() {
    PlayClick();
    Services::consent().ShowConsentManagement();
    Close();
}

void SettingsPopupBehaviour::OnConsentButtonClicked() {
    PlayClick();
    Services::consent().ShowDataProtection();
    Close();
}

void SettingsPopupBehaviour::OnCloseButtonClicked() {
    PlayClick();
    Close();
}

}  // namespace kestrel
