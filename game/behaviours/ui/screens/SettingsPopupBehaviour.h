#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class Button;
class GameObject;
class Transform;

// The settings popup: the sound and vibration switches and the ways back into the consent
// dialogs. The component lives on an object that stays active, so it hears a game start and
// applies the stored switches (mute, haptics) as soon as the scene starts, before the popup was
// ever opened; `panel` is what shows while it is open.
class SettingsPopupBehaviour final : public PopupScreenBehaviour {
public:
    // The on and off look of each switch.
    Ref<GameObject> soundToggleOn, soundToggleOff, vibrationToggleOn, vibrationToggleOff;
    Ref<Button> soundButton, vibrationButton;
    Ref<Button> privacyButton, consentButton;
    // Where the consent button goes: alone (no consent-management button is needed) or beside
    // the privacy button.
    Ref<Transform> consentButtonSoloSlot, consentButtonGroupSlot;

    void Open();
    void Close();

    // Makes the switches' look, the mute and the haptics follow the profile, and places the
    // consent button by what the consent service needs.
    void Refresh();
    bool isSuitEngaged() const { return _isSuitEngaged; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloseButtonClicked() override;

private:
    void OnSuitEngaged();
    void OnSoundButtonClicked();
    void OnVibrationButtonClicked();
    void OnPrivacyButtonClicked();
    void OnConsentButtonClicked();
    void ShowSwitches();
    void PlaceConsentButton();
    void Listen(const Ref<Button>& button, void (SettingsPopupBehaviour::*handler)());

    struct Listener {
        Ref<Button> button;
        std::uint64_t id = 0;
    };
    std::vector<Listener> _listeners;
    Subscriptions _subscriptions;
    bool _isSuitEngaged = false;
};

}  // namespace kestrel
