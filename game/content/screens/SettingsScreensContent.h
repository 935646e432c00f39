#pragma once

namespace kestrel {

class CallToActionUIBehaviour;
class CheatConfigUIBehaviour;
class RateUsPopupBehaviour;
class SettingsPopupBehaviour;
class Transform;

// The settings popup, the rate-us popup, the tutorial hints and the developer panel.
class SettingsScreensContent {
public:
    // `Screens/SettingsPopup`: the popup's component on an object that stays active;
    // its `Popup` child shows while it is open.
    static SettingsPopupBehaviour* BuildSettingsPopup(Transform* screensCanvas);
    // `Screens/RateUsPopup`, active while open.
    static RateUsPopupBehaviour* BuildRateUsPopup(Transform* screensCanvas);
    // `Screens/CallToAction`: the start hint, the swipe label and the garage hand.
    static CallToActionUIBehaviour* BuildCallToAction(Transform* screensCanvas);
    // The developer panel on a canvas of its own (`CheatConfig`), above every screen.
    static CheatConfigUIBehaviour* BuildCheatPanel(int sortOrder);
};

}  // namespace kestrel
