/*
 * Lets a waiting player enter early by spending a ticket or watching a rewarded video, and reports
 * the outcome through a one-shot callback. Open stores the callback, shows the popup and picks the
 * button's icon; bus events pick it again while the popup is open. A click spends a ticket at once
 * or hands over to the ads manager, whose answer comes back through a closure. Closing, paying and
 * the video's answer meet in Answer, which hides the popup before it calls back.
 */
#include "game/behaviours/ui/screens/PvPModeRewardedPopupUIBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/MidUIBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/managers/AdPlacement.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

void SetShown(const Ref<Image>& image, bool shown) {
    if (Image* i = image.Get()) i->gameObject()->SetActive(shown);
}

}  // namespace

void PvPModeRewardedPopupUIBehaviour::Awake() {
    if (Button* enter = enterNowRewardButton.Get())
        _enterNowClick = enter->onClick.AddListener([this] { OnEnterNowClicked(); });
    if (EventsManager* events = GameContext::FindEvents()) {
        _subscriptions += events->RewardedVideoLoaded.Subscribe(this,
                                                                &PvPModeRewardedPopupUIBehaviour::OnOffersChanged);
        _subscriptions += events->TicketsPurchased.Subscribe(this, &PvPModeRewardedPopupUIBehaviour::OnOffersChanged);
    }
}

void PvPModeRewardedPopupUIBehaviour::OnOffersChanged() {
    // A hidden popup needs no refresh, because Open calls CheckLoading itself.
    if (isOpen()) CheckLoading();
}

void PvPModeRewardedPopupUIBehaviour::OnDestroy() {
    if (_enterNowClick != 0 && enterNowRewardButton != nullptr)
        enterNowRewardButton->onClick.RemoveListener(_enterNowClick);
    _enterNowClick = 0;
    _loaderSpin.Kill();
    // The base still has to release the close button's listener.
    PopupScreenBehaviour::OnDestroy();
}

void PvPModeRewardedPopupUIBehaviour::Open(std::function<void(bool)> onEnteredCallback) {
    _onEnteredCallback = std::move(onEnteredCallback);
    CopyCooldown();
    ShowPopup();
    // Starting a video leaves the button disabled, so each opening enables it again.
    if (Button* enter = enterNowRewardButton.Get()) enter->SetInteractable(true);
    CheckLoading();
}

void PvPModeRewardedPopupUIBehaviour::Close() {
    // Dropped uncalled: after this, Answer has nothing to run until the next Open.
    _onEnteredCallback = nullptr;
    _loaderSpin.Kill();
    HidePopup();
}

void PvPModeRewardedPopupUIBehaviour::Update() { CopyCooldown(); }

void PvPModeRewardedPopupUIBehaviour::CopyCooldown() {
    const MidUIBehaviour* lobby = midUIBehaviour.Get();
    Label* label = pvpModeCooldownTimerLabel.Get();
    if (lobby != nullptr && label != nullptr) label->SetText(lobby->CooldownTimerFormatted());
}

void PvPModeRewardedPopupUIBehaviour::CheckLoading() {
    GameContext* game = GameContext::Find();
    const bool tickets = game != nullptr && game->PlayerData().TotalTickets() > 0;
    // Tickets come first, so exactly one icon is chosen: with 2 tickets and a ready video it is
    // the ticket, and without a game context it is the loader.
    const bool video = !tickets && game != nullptr && game->Ads().IsRewardedVideoReady();
    SetShown(enterNowRewardButtonTicketIcon, tickets);
    SetShown(enterNowRewardButtonPlayerIcon, video);
    SetShown(enterNowRewardButtonLoaderIcon, !tickets && !video);
    if (tickets || video) {
        _loaderSpin.Kill();
        return;
    }
    Image* loader = enterNowRewardButtonLoaderIcon.Get();
    // CheckLoading can run again while the loader is still turning; a second relative rotation
    // must not be stacked on the first.
    if (loader == nullptr || _loaderSpin.IsActive()) return;
    _loaderSpin = Tweens::LocalRotate(loader->transform(), Vec3(0.0f, 0.0f, -360.0f), kLoaderTurnSeconds,
                                      RotateMode::LocalAxisAdd)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1)
                      .SetLink(this);
}

void PvPModeRewardedPopupUIBehaviour::OnEnterNowClicked() {
    // The flag also blocks a second click while the video's answer is pending.
    if (!isOpen() || _rewardedVideoInProgress) return;
    GameContext& game = GameContext::Current();
    PlayerDataManager& profile = game.PlayerData();
    if (profile.TotalTickets() > 0) {
        profile.SetTotalTickets(profile.TotalTickets() - 1);
        if (TopUIBehaviour* top = topUIBehaviour.Get()) top->UpdateTicketsLabel(false, 0.0f);
        Answer(true);
        return;
    }
    AdsManager& ads = game.Ads();
    const bool ready = ads.IsRewardedVideoReady();
    game.Audio().Play(ready ? AudioId::ButtonClick : AudioId::ButtonInactive);
    // Records whether this click silenced the audio, so that the answer restarts only music that
    // was stopped here.
    bool restartMusic = false;
    if (ready) {
        if (Button* enter = enterNowRewardButton.Get()) enter->SetInteractable(false);
        _rewardedVideoInProgress = true;
        restartMusic = true;
        game.Audio().StopAll();
    }
    // The answer may come after the popup is destroyed, so the closure holds a Ref and checks it
    // instead of capturing this.
    const Ref<PvPModeRewardedPopupUIBehaviour> self(this);
    ads.ShowRewardedAndThen(
        [self, restartMusic](bool rewardEarned) {
            PvPModeRewardedPopupUIBehaviour* popup = self.Get();
            if (popup == nullptr) return;
            popup->_rewardedVideoInProgress = false;
            GameContext* now = GameContext::Find();
            if (now != nullptr && restartMusic && now->PlayerData().SoundEnabled())
                now->Audio().PlayMusic(AudioId::Music);
            popup->Answer(rewardEarned);
        },
        AdPlacement::PvpModeEnterNowReward);
}

void PvPModeRewardedPopupUIBehaviour::OnCloseButtonClicked() { Answer(false); }

void PvPModeRewardedPopupUIBehaviour::Answer(bool entered) {
    // The callback is taken out before Close clears the member and runs last, so it may call Open
    // again without its new callback being wiped.
    std::function<void(bool)> callback = std::move(_onEnteredCallback);
    Close();
    if (callback) callback(entered);
}

}  // namespace kestrel
