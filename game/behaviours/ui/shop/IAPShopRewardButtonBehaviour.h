#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/platform/DateTime.h"
#include "engine/tween/TweenHandle.h"
#include "game/behaviours/ui/shop/ButtonListeners.h"
#include "game/behaviours/ui/shop/RewardsShopRules.h"
#include "game/configs/IapShopRewardType.h"

namespace kestrel {

class Button;
class GameObject;
class IAPShopUIBehaviour;
class Label;
class TopUIBehaviour;

// One free offer of the rewards shop. A video or a ticket makes its reward wait; a second tap
// takes it and starts 24 hours (UTC) until the offer opens again. The state lives in the
// profile.
class IAPShopRewardButtonBehaviour final : public Behaviour {
public:
    static constexpr int OfferDurationMinutes = RewardsShopRules::kOfferDurationMinutes;
    static constexpr int kRefreshEveryFrames = 30;

    Ref<TopUIBehaviour> topUIBehaviour;
    Ref<IAPShopUIBehaviour> iapShopUIBehaviour;
    IapShopRewardType type = IapShopRewardType::Coins;
    Ref<Button> button;
    VideoPayIcons icons;
    Ref<GameObject> getLabel;
    Ref<GameObject> priceLabel;
    Ref<GameObject> timerContainer;
    Ref<Label> timerLabel;

    // Refreshes the card and answers whether it can be pressed (its reward waits or its offer
    // is open, also before a video has loaded).
    bool IsAvailable();
    void CheckOfferAvailability();
    void OnButtonClicked();
    FreeOfferState state() const { return _state; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    DateTime TimerStart() const;
    void SetTimerStart(DateTime value) const;
    bool ReadyToClaim() const;
    // Static so that a video that ends after the card is gone still books its reward.
    static void SetReadyToClaim(IapShopRewardType offer, bool value);
    void TakeReward();
    void SetState();
    void OnRewardedVideoLoaded();

    FreeOfferState _state = FreeOfferState::Open;
    bool _rewardedVideoInProgress = false;
    bool _subscribed = false;
    ButtonListeners _listeners;
    TweenHandle _spin;
};

}  // namespace kestrel
