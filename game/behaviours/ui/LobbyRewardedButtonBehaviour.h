#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/configs/ShopDepartment.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class GameObject;
class Label;

// The price tag in front of a locked VIP suit on the garage table: how many of the item's
// unlock steps are paid ("1/3"), and how the next one would be paid (a ticket while tickets
// are held, a video while one is ready, a spinning loader otherwise). The suit's drag does
// the paying; the tag only shows.
class LobbyRewardedButtonBehaviour final : public Behaviour {
public:
    static constexpr float kNoAdsNotificationSeconds = 3.0f;
    static constexpr float kLoaderTurnSeconds = 1.5f;

    Ref<Label> priceLabel;
    Ref<GameObject> loaderIcon;
    Ref<GameObject> rewardedIcon;
    Ref<GameObject> ticketIcon;
    Ref<GameObject> noAdsNotification;

    // shopUIBehaviour: the skins-shop screen the item belongs to (may be null until that
    // screen exists; the VIP progress is read from the profile either way).
    void Initialize(const std::string& id, Behaviour* shopUIBehaviour);
    void UpdatePrice();
    void CheckRewardedVideoLoading();
    void ShowNoAdsNotification();

    const std::string& Id() const { return _id; }
    int Price() const { return _price; }
    ShopDepartment Department() const { return _department; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnTicketsPurchased();
    void SpinLoader();
    void StopLoader();

    Ref<Behaviour> _shopUIBehaviour;
    std::string _id;
    int _price = 0;
    ShopDepartment _department = ShopDepartment::Body;
    Subscriptions _subscriptions;
    TweenHandle _loaderSpin;
    TweenHandle _noAdsHide;
};

}  // namespace kestrel
