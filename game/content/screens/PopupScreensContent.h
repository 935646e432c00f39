#pragma once

#include <string>

namespace kestrel {

class CallToActionUIBehaviour;
class ChestScreenUIBehaviour;
class EventsLobbyUIBehaviour;
class EventsPopupBehaviour;
class GameEndEventsUIBehaviour;
class GameEndPvpUIBehaviour;
class GameEndSurvivalEventUIBehaviour;
class GemsWelcomeBonusPopupUIBehaviour;
class IAPShopUIBehaviour;
class MissionsPopupBehaviour;
class PopupScreenBehaviour;
class PvPModeRewardedPopupUIBehaviour;
class PvPModeWelcomePopupUIBehaviour;
class RateUsPopupBehaviour;
class SettingsPopupBehaviour;
class ShopUIBehaviour;
class Transform;
class VipMembershipRewardPopupUiBehaviour;

// The lobby's popups and the screens that stand in for the shops and the mode results: each a
// panel with a title, a message and one button named "CloseButton", hidden until opened.
class PopupScreensContent {
public:
    static constexpr const char* kCloseButtonName = "CloseButton";

    struct Screens {
        ChestScreenUIBehaviour* chests = nullptr;
        CallToActionUIBehaviour* callToAction = nullptr;
        GameEndPvpUIBehaviour* gameEndPvp = nullptr;
        GameEndEventsUIBehaviour* gameEndEvents = nullptr;
        GameEndSurvivalEventUIBehaviour* gameEndSurvival = nullptr;
        RateUsPopupBehaviour* rateUs = nullptr;
        VipMembershipRewardPopupUiBehaviour* vipReward = nullptr;
        GemsWelcomeBonusPopupUIBehaviour* welcomeBonus = nullptr;
        ShopUIBehaviour* skinsShop = nullptr;
        IAPShopUIBehaviour* iapShop = nullptr;
        EventsPopupBehaviour* eventsPopup = nullptr;
        EventsLobbyUIBehaviour* eventsLobby = nullptr;
        PvPModeWelcomePopupUIBehaviour* pvpWelcome = nullptr;
        PvPModeRewardedPopupUIBehaviour* pvpRewarded = nullptr;
        SettingsPopupBehaviour* settings = nullptr;
    };

    // Builds every screen under the screens canvas, bottom to top in this order; the screens
    // other content builds (the classic result) go above them.
    static Screens Build(Transform* screensCanvas);
    // The missions popup on its own canvas: the canvas object carries the popup, its "Popup"
    // child is what opens.
    static MissionsPopupBehaviour* BuildMissionsPopup(int sortOrder);

private:
    struct Texts {
        std::string title;
        std::string message;
        std::string button;
        bool large = false;
    };
    template <class T>
    static T* BuildPopup(const std::string& name, Transform* parent, const Texts& texts);
    static void BuildPanel(PopupScreenBehaviour* screen, Transform* root, const Texts& texts);
};

}  // namespace kestrel
