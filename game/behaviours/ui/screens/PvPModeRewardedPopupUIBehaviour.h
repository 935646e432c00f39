#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class Button;
class Image;
class Label;
class MidUIBehaviour;
class TopUIBehaviour;

// Entering PvP while its cooldown runs. The popup shows the lobby's cooldown, kept equal to
// the lobby's label, and offers to enter now for one ticket or, without tickets, a rewarded
// video. The enter-now button shows a ticket while tickets are held, a video while one is
// ready, and a spinning loader otherwise. Closing it, a declined video or neither way to pay
// report that the player may not enter.
class PvPModeRewardedPopupUIBehaviour final : public PopupScreenBehaviour {
public:
    static constexpr float kLoaderTurnSeconds = 1.5f;

    Ref<TopUIBehaviour> topUIBehaviour;
    Ref<MidUIBehaviour> midUIBehaviour;
    Ref<Button> enterNowRewardButton;
    Ref<Image> enterNowRewardButtonLoaderIcon, enterNowRewardButtonPlayerIcon, enterNowRewardButtonTicketIcon;
    Ref<Label> pvpModeCooldownTimerLabel;

    void Open(std::function<void(bool)> onEnteredCallback);
    // Hides the popup without an answer (the lobby does this when the cooldown has run out).
    void Close();
    void OnEnterNowClicked();
    // The icon of the enter-now button for the tickets and the video at hand.
    void CheckLoading();
    // Bus handler: a video loaded or tickets were bought.
    void OnOffersChanged();

    bool rewardedVideoInProgress() const { return _rewardedVideoInProgress; }

protected:
    void Awake() override;
    void Update() override;
    void OnCloseButtonClicked() override;
    void OnDestroy() override;

private:
    void CopyCooldown();
    void Answer(bool entered);

    std::function<void(bool)> _onEnteredCallback;
    bool _rewardedVideoInProgress = false;
    TweenHandle _loaderSpin;
    std::uint64_t _enterNowClick = 0;
    Subscriptions _subscriptions;
};

}  // namespace kestrel
