#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/DateTime.h"
#include "engine/tween/TweenHandle.h"
#include "game/configs/OpeningMode.h"
#include "game/configs/SlotType.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class Button;
class CallToActionUIBehaviour;
class EventsPopupBehaviour;
class GameObject;
class IAPShopUIBehaviour;
class Image;
class Label;
class MissionsPopupBehaviour;
class PvPModeRewardedPopupUIBehaviour;
class PvPModeWelcomePopupUIBehaviour;
class ShopUIBehaviour;
class StoreBehaviour;

// The lobby's button layer over the garage: it opens the skins shop, the missions, the rewards
// shop and the events, enters PvP, pages the garage with two arrows and pulses marks on buttons
// with something waiting. It gates PvP and the events by level, runs the PvP cooldown and fades
// away when the suit is engaged.
class MidUIBehaviour final : public Behaviour {
public:
    static constexpr int kPvpCooldownMinutes = 30;
    static constexpr int kPvpOpensAtLevel = 10;
    static constexpr int kEventsOpenAtLevel = 15;
    static constexpr int kEventPriceGems = 500;
    // The periodic checks run on every this many frames.
    static constexpr int kCheckEveryFrames = 30;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 0.6f;
    static constexpr float kFadeSeconds = 0.25f;
    // After the suit is engaged the layer goes away this long (real time) later.
    static constexpr float kDeactivateDelay = 0.3f;

    Ref<StoreBehaviour> storeBehaviour;
    Ref<ShopUIBehaviour> shopUIBehaviour;
    Ref<CallToActionUIBehaviour> callToActionUIBehaviour;
    Ref<MissionsPopupBehaviour> missionsPopupBehaviour;
    Ref<PvPModeWelcomePopupUIBehaviour> pvpModeWelcomePopupUIBehaviour;
    Ref<PvPModeRewardedPopupUIBehaviour> pvpModeRewardedPopupUIBehaviour;
    Ref<IAPShopUIBehaviour> iapShopUIBehaviour;
    Ref<EventsPopupBehaviour> eventsPopupBehaviour;
    Ref<Button> shopButton, missionsButton, iapShopButton, pvpModeButton, eventsButton;
    Ref<Button> pvpModeButtonLocked, eventsButtonLocked;
    Ref<Image> missionsButtonIndicator, iapShopButtonIndicator, pvpModeButtonIndicator, eventsButtonIndicator;
    Ref<GameObject> pvpModeCooldownTimer;
    Ref<Label> pvpModeCooldownTimerLabel;
    Ref<Button> leftArrowButton, rightArrowButton;
    Ref<Image> leftArrowButtonIndicator, rightArrowButtonIndicator;
    Ref<Image> overlaySwitcher;
    Ref<GameObject> mainButtonsContainer;

    void Show();
    void Hide();
    void GoToEventsIfNeeded();
    void UpdateArrowButtons();
    void ShowLeftArrowButton(bool isShow, bool showNotificationIcon);
    void ShowRightArrowButton(bool isShow, bool showNotificationIcon);
    void CheckMissionIndicatorState();
    void CheckEventsIndicatorState();
    void CheckIapIndicatorState();
    void CheckPvpAndEventsButtonsState();
    void CheckPvpModeAvailability();
    void AdjustMainButtonsPosition();
    void OnShopButtonClick(OpeningMode mode);
    void OnPvpModeButtonClicked();
    void ActivatePvPMode();
    const std::string& CooldownTimerFormatted() const { return _cooldownTimerFormatted; }

    struct ModeButtons {
        bool pvp = false, pvpLocked = false, events = false, eventsLocked = false;
        friend bool operator==(const ModeButtons&, const ModeButtons&) = default;
    };
    // Which of the PvP and events buttons show at a level (PvP opens at 10, events at 15).
    static ModeButtons ModeButtonsFor(int currentLevel, bool pvpModeActivated);

    struct Arrows {
        bool left = false, leftMark = false, right = false, rightMark = false;
        friend bool operator==(const Arrows&, const Arrows&) = default;
    };
    // The page arrows and their new-item marks on `currentPage` of `numberOfPages`.
    static Arrows ArrowsFor(int currentPage, int numberOfPages, const std::vector<int>& pagesWithNewItems);

    // The cooldown label for the time elapsed since the last PvP game ended.
    static std::string FormatCooldown(TimeSpan elapsed);
    // Upwards shift of the main buttons, in screen pixels, for a screen of this aspect
    // (width / height) and height in pixels.
    static float MainButtonsOffset(float aspect, int screenHeight);

    bool suitEngaged() const { return _suitEngaged; }
    bool pvpModeAvailable() const { return _pvpModeAvailable; }
    bool pvpModeActivated() const { return _pvpModeActivated; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Listener {
        Ref<Button> button;
        std::uint64_t token = 0;
    };

    void Listen(const Ref<Button>& button, std::function<void()> action);
    void OnSuitEngaged();
    void OnLockedItemClicked(SlotType slotType);
    void OnDressingStepFinished();
    void OnMissionsButtonClicked();
    void OnIapShopButtonClicked();
    void OnEventsButtonClicked();
    void OnLeftArrowButtonClicked();
    void OnRightArrowButtonClicked();
    void UpdatePvpIndicator();
    void ShowArrowButton(const Ref<Button>& button, const Ref<Image>& mark, TweenHandle& pulse, bool isShow,
                         bool showNotificationIcon);
    bool AnySuitIsInDragging() const;

    bool _suitEngaged = false;
    bool _pvpModeAvailable = false;
    bool _pvpModeActivated = false;
    Subscriptions _subscriptions;
    std::string _cooldownTimerFormatted;
    std::vector<Listener> _listeners;
    TweenHandle _missionsIndicatorSequence, _eventsIndicatorSequence, _pvpModeIndicatorSequence,
        _iapShopIndicatorSequence, _leftArrowIndicatorSequence, _rightArrowIndicatorSequence;
};

}  // namespace kestrel
