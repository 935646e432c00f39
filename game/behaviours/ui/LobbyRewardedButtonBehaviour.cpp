/*
 * Keeps a locked item's price tag showing its paid steps and its next means of payment. Initialize
 * loads the price and draws both; after that a ticket purchase refreshes just the icons, and other
 * changes show when a caller asks for UpdatePrice or CheckRewardedVideoLoading, since nothing here
 * polls. The loader's spin and the notice's hiding run as tweens held in handles and killed in
 * OnDestroy.
 */
#include "game/behaviours/ui/LobbyRewardedButtonBehaviour.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/store/ShopItemCatalog.h"
#include "game/behaviours/ui/store/VipItemsProgress.h"
#include "game/managers/AdsManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void LobbyRewardedButtonBehaviour::Awake() {
    SetShown(noAdsNotification, false);
    if (EventsManager* events = GameContext::FindEvents())
        _subscriptions += events->TicketsPurchased.Subscribe(this, &LobbyRewardedButtonBehaviour::OnTicketsPurchased);
}

void LobbyRewardedButtonBehaviour::OnDestroy() {
    _loaderSpin.Kill();
    _noAdsHide.Kill();
}

void LobbyRewardedButtonBehaviour::Initialize(const std::string& id, Behaviour* shopUIBehaviour) {
    _id = id;
    _shopUIBehaviour = shopUIBehaviour;
    // An id the catalog doesn't know leaves price and department as they were, at first 0 and
    // Body.
    if (const ShopItemConfig* config = ShopItemCatalog::Find(id)) {
        _price = config->price;
        _department = config->department;
    }
    UpdatePrice();
    CheckRewardedVideoLoading();
}

void LobbyRewardedButtonBehaviour::UpdatePrice() {
    if (Label* label = priceLabel.Get()) label->SetText(fmt::format("{}/{}", VipItemsProgress::Check(_id), _price));
}

void LobbyRewardedButtonBehaviour::CheckRewardedVideoLoading() {
    // Tickets come first, so the ticket icon is shown even when a video is ready.
    if (GameContext::Current().PlayerData().TotalTickets() > 0) {
        StopLoader();
        SetShown(loaderIcon, false);
        SetShown(rewardedIcon, false);
        SetShown(ticketIcon, true);
    } else if (GameContext::Current().Ads().IsRewardedVideoReady()) {
        StopLoader();
        SetShown(loaderIcon, false);
        SetShown(ticketIcon, false);
        SetShown(rewardedIcon, true);
    } else {
        SetShown(loaderIcon, true);
        SetShown(rewardedIcon, false);
        SetShown(ticketIcon, false);
        SpinLoader();
    }
}

void LobbyRewardedButtonBehaviour::ShowNoAdsNotification() {
    SetShown(noAdsNotification, true);
    // A repeated call drops the earlier timer, so the notice gets its full three seconds again.
    _noAdsHide.Kill();
    const Ref<GameObject> notice = noAdsNotification;
    // Real time: the notice goes away also while the game is paused.
    _noAdsHide = Tweens::DelayedCall(
        this, kNoAdsNotificationSeconds, [notice] { SetShown(notice, false); }, true);
}

void LobbyRewardedButtonBehaviour::OnTicketsPurchased() { CheckRewardedVideoLoading(); }

void LobbyRewardedButtonBehaviour::SpinLoader() {
    // Repeated checks while waiting let the running spin go on instead of restarting it.
    if (_loaderSpin.IsActive()) return;
    GameObject* loader = loaderIcon.Get();
    if (loader == nullptr) return;
    // The turn is added to the current angle, since -360 degrees as a target is the same
    // orientation as 0. Linear easing keeps the speed even where one loop meets the next.
    _loaderSpin = Tweens::LocalRotate(loader->transform(), Vec3(0.0f, 0.0f, -360.0f), kLoaderTurnSeconds,
                                      RotateMode::LocalAxisAdd)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Restart);
}

void LobbyRewardedButtonBehaviour::StopLoader() { _loaderSpin.Kill(); }

}  // namespace kestrel
