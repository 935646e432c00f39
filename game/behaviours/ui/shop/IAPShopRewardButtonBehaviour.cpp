/*
 * Runs one free offer card through its states: open, reward waiting, timer running, then open
 * again. The timer start and the waiting flag live in the player data, and CheckOfferAvailability
 * derives the state and the visible parts from them, so a change to that data must be followed by
 * a call to it. Refreshes come from a frame poll, a loaded video and the button itself. A ticket
 * or an earned video reward only sets the waiting flag; the next press pays out and starts the
 * timer.
 */
#include "game/behaviours/ui/shop/IAPShopRewardButtonBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/screens/IAPShopUIBehaviour.h"
#include "game/configs/AudioId.h"
#include "game/configs/ShopSection.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.Get()) go->SetActive(shown);
}

constexpr float kLabelDelay = 0.6f;

}  // namespace

void IAPShopRewardButtonBehaviour::Start() {
    _listeners.Add(button, [this] { OnButtonClicked(); });
    if (GameContext::Find() != nullptr) {
        GameContext::Current().Events().RewardedVideoLoaded.Add(this,
                                                                &IAPShopRewardButtonBehaviour::OnRewardedVideoLoaded);
        // Remembered so that OnDestroy removes only a handler that was really added, as there may
        // be no game context at this point.
        _subscribed = true;
    }
    CheckOfferAvailability();
}

void IAPShopRewardButtonBehaviour::Update() {
    // The countdown shows whole seconds, so a check each frame is not needed; at 60 frames a
    // second this makes two a second.
    if (Time::frameCount() % kRefreshEveryFrames == 0) CheckOfferAvailability();
}

void IAPShopRewardButtonBehaviour::OnDestroy() {
    _listeners.Clear();
    // The loader's turn loops without end, so it has to be stopped here.
    _spin.Kill();
    if (_subscribed && GameContext::Find() != nullptr)
        GameContext::Current().Events().RewardedVideoLoaded.Remove(
            this, &IAPShopRewardButtonBehaviour::OnRewardedVideoLoaded);
    _subscribed = false;
}

void IAPShopRewardButtonBehaviour::OnRewardedVideoLoaded() {
    // The event can also reach a card whose object is hidden; that card is left alone.
    if (gameObject()->activeInHierarchy()) CheckOfferAvailability();
}

// Each offer type has its own timer in the player data, so cards of different types count down
// independently.
DateTime IAPShopRewardButtonBehaviour::TimerStart() const {
    const PlayerDataManager& data = GameContext::Current().PlayerData();
    switch (type) {
        case IapShopRewardType::TicketCoins: return data.TicketCoinsRewardTimerStarted();
        case IapShopRewardType::Gems: return data.GemsRewardTimerStarted();
        case IapShopRewardType::Coins: return data.CoinsRewardTimerStarted();
    }
    return DateTime::MinValue();
}

void IAPShopRewardButtonBehaviour::SetTimerStart(DateTime value) const {
    PlayerDataManager& data = GameContext::Current().PlayerData();
    switch (type) {
        case IapShopRewardType::TicketCoins: data.SetTicketCoinsRewardTimerStarted(value); break;
        case IapShopRewardType::Gems: data.SetGemsRewardTimerStarted(value); break;
        case IapShopRewardType::Coins: data.SetCoinsRewardTimerStarted(value); break;
    }
}

bool IAPShopRewardButtonBehaviour::ReadyToClaim() const {
    const PlayerDataManager& data = GameContext::Current().PlayerData();
    switch (type) {
        case IapShopRewardType::TicketCoins: return data.TicketCoinsRewardReadyToClaim();
        case IapShopRewardType::Gems: return data.GemsRewardReadyToClaim();
        case IapShopRewardType::Coins: return data.CoinsRewardReadyToClaim();
    }
    return false;
}

void IAPShopRewardButtonBehaviour::SetReadyToClaim(IapShopRewardType offer, bool value) {
    PlayerDataManager& data = GameContext::Current().PlayerData();
    switch (offer) {
        case IapShopRewardType::TicketCoins: data.SetTicketCoinsRewardReadyToClaim(value); break;
        case IapShopRewardType::Gems: data.SetGemsRewardReadyToClaim(value); break;
        case IapShopRewardType::Coins: data.SetCoinsRewardReadyToClaim(value); break;
    }
}

// Checks first because _state is only as fresh as the last refresh.
bool IAPShopRewardButtonBehaviour::IsAvailable() {
    CheckOfferAvailability();
    return _state != FreeOfferState::TimerRunning;
}

void IAPShopRewardButtonBehaviour::CheckOfferAvailability() {
    // One reading of the clock serves the whole check, so the label and the state agree on the
    // moment.
    const DateTime now = Clock::Current().UtcNow();
    const DateTime stored = TimerStart();
    const DateTime start = RewardsShopRules::EffectiveTimerStart(stored, now);
    // Only a timer that was never started gets a different start here, so an ordinary refresh does
    // not write to the player data.
    if (start != stored) SetTimerStart(start);
    if (Label* label = timerLabel.Get()) label->SetText(RewardsShopRules::TimerText(start, now));
    _state = RewardsShopRules::State(ReadyToClaim(), RewardsShopRules::IsTimerRunning(start, now));
    SetState();
}

void IAPShopRewardButtonBehaviour::SetState() {
    Button* b = button.Get();
    switch (_state) {
        case FreeOfferState::RewardWaiting:
            if (b != nullptr) b->SetInteractable(true);
            VideoPayIconsView::HideAll(icons, _spin);
            SetShown(priceLabel, false);
            SetShown(timerContainer, false);
            SetShown(getLabel, true);
            break;
        case FreeOfferState::TimerRunning:
            if (b != nullptr) b->SetInteractable(false);
            VideoPayIconsView::HideAll(icons, _spin);
            SetShown(priceLabel, false);
            SetShown(timerContainer, true);
            SetShown(getLabel, false);
            break;
        case FreeOfferState::Open:
            // An open offer can be pressed even when no video is ready; only this card's own video
            // in progress locks it.
            if (b != nullptr) b->SetInteractable(!_rewardedVideoInProgress);
            SetShown(timerContainer, false);
            SetShown(getLabel, false);
            SetShown(priceLabel, true);
            VideoPayIconsView::Refresh(icons, _spin, this);
            break;
    }
}

void IAPShopRewardButtonBehaviour::TakeReward() {
    // The 24 hours count from taking the reward, not from the video or ticket that earned it. The
    // flag must be cleared as well: a waiting reward outranks the timer in State, so the next
    // press would pay again.
    SetTimerStart(Clock::Current().UtcNow());
    SetReadyToClaim(type, false);
    const FreeOfferReward reward = RewardsShopRules::RewardOf(type);
    PlayerDataManager& data = GameContext::Current().PlayerData();
    // Saturating sums keep a very large total from wrapping round to a negative one.
    data.SetTotalCoins(SaturatingAdd(data.TotalCoins(), reward.coins));
    data.SetTotalGems(SaturatingAdd(data.TotalGems(), reward.gems));
    data.SetTotalTickets(SaturatingAdd(data.TotalTickets(), reward.tickets));
    TopUIBehaviour* top = topUIBehaviour.Get();
    IAPShopUIBehaviour* shop = iapShopUIBehaviour.Get();
    const Vec3 from = transform()->position();
    // More than one branch can run: TicketCoins pays 200 coins and 1 ticket, so both the ticket
    // and the coin labels and animations are played.
    if (reward.tickets > 0) {
        if (top != nullptr) top->UpdateTicketsLabel(true, kLabelDelay);
        if (shop != nullptr) shop->PlayRewardAnimation(ShopSection::Tickets, from);
    }
    if (reward.gems > 0) {
        if (top != nullptr) top->UpdateGemsLabel(true, kLabelDelay);
        if (shop != nullptr) shop->PlayRewardAnimation(ShopSection::Gems, from);
    }
    if (reward.coins > 0) {
        if (top != nullptr) top->UpdateCoinsLabel(true, kLabelDelay);
        if (shop != nullptr) shop->PlayRewardAnimation(ShopSection::Coins, from);
    }
    if (reward.tickets > 0) GameContext::Current().Events().RaiseTicketsPurchased();
}

void IAPShopRewardButtonBehaviour::OnButtonClicked() {
    // The state on screen may be out of date, so it is worked out again before anything is paid or
    // spent.
    CheckOfferAvailability();
    if (_state == FreeOfferState::TimerRunning || _rewardedVideoInProgress) return;
    if (_state == FreeOfferState::RewardWaiting) {
        TakeReward();
        CheckOfferAvailability();
        return;
    }
    PlayerDataManager& data = GameContext::Current().PlayerData();
    if (data.TotalTickets() > 0) {
        // The ticket buys the waiting flag, not the reward itself: with 3 tickets, this press
        // leaves 2 and the next press pays out.
        data.SetTotalTickets(SaturatingAdd(data.TotalTickets(), -1));
        if (TopUIBehaviour* top = topUIBehaviour.Get()) top->UpdateTicketsLabel(false, 0.0f);
        if (data.TotalTickets() <= 0) GameContext::Current().Events().RaiseAllTicketsUsed();
        SetReadyToClaim(type, true);
        CheckOfferAvailability();
        return;
    }
    AdsManager& ads = GameContext::Current().Ads();
    const bool ready = ads.IsRewardedVideoReady();
    GameContext::Current().Audio().Play(ready ? AudioId::ButtonClick : AudioId::ButtonInactive);
    // Only a ready video locks the card and stops the audio. Without one the request below is
    // still made, but the card stays pressable and the music plays on.
    if (ready) {
        if (Button* b = button.Get()) b->SetInteractable(false);
        _rewardedVideoInProgress = true;
        GameContext::Current().Audio().StopAll();
    }
    // The callback may run after the card is destroyed, so it gets a Ref and a copy of the type
    // instead of a bare this.
    const Ref<IAPShopRewardButtonBehaviour> self(this);
    const IapShopRewardType offer = type;
    const bool musicStopped = ready;
    ads.ShowRewardedAndThen(
        [self, offer, musicStopped](bool rewardEarned) {
            if (GameContext::Find() == nullptr) return;
            if (musicStopped && GameContext::Current().PlayerData().SoundEnabled())
                GameContext::Current().Audio().PlayMusic(AudioId::Music);
            // Has to stay ahead of the card lookup below, which returns early when the card is
            // gone.
            if (rewardEarned) SetReadyToClaim(offer, true);
            IAPShopRewardButtonBehaviour* card = self.Get();
            if (card == nullptr) return;
            // Cleared before the check, because the Open state would otherwise keep the button
            // locked.
            card->_rewardedVideoInProgress = false;
            if (Button* b = card->button.Get()) b->SetInteractable(true);
            card->CheckOfferAvailability();
        },
        RewardsShopRules::PlacementOf(type));
}

}  // namespace kestrel
