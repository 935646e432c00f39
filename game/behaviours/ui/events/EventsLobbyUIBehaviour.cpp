/*
 * Runs the event lobby from opening to the start of the game. Open hides the level scenery and
 * sets up the title, prizes and start button; the arrows then turn the carousel, and the mannequin
 * newly selected decides which start button is shown. The three start paths, after taking payment
 * where there is one, meet in StartGame, which plays the exit and ends in OnTransitionOpaque,
 * where the mode is announced. Two flags guard this: _rewardedVideoInProgress holds off arrows,
 * back and offer updates during a video, and _starting, once set, blocks every later press.
 */
#include "game/behaviours/ui/events/EventsLobbyUIBehaviour.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/ui/ButtonLook.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/UIBehaviour.h"
#include "game/behaviours/ui/events/EventPrizeUIBehaviour.h"
#include "game/behaviours/ui/events/MannequinForEventsLobbyBehaviour.h"
#include "game/behaviours/ui/screens/EventsPopupBehaviour.h"
#include "game/managers/AdPlacement.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

void SetShown(GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void SetShown(const Ref<Button>& button, bool shown) {
    if (Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

void SetInteractable(const Ref<Button>& button, bool value) {
    if (Button* b = button.Get()) b->SetInteractable(value);
}

// The mannequins from left to right, without `except`.
std::vector<MannequinForEventsLobbyBehaviour*> LeftToRight(
    const std::array<Ref<MannequinForEventsLobbyBehaviour>, 3>& mannequins,
    const MannequinForEventsLobbyBehaviour* except = nullptr) {
    // The order comes from the current local x, not from the array, because a turn changes who
    // stands where. Empty references are dropped, so the result can be shorter than three.
    std::vector<MannequinForEventsLobbyBehaviour*> sorted;
    for (const auto& m : mannequins)
        if (m && m.Get() != except) sorted.push_back(m.Get());
    std::sort(sorted.begin(), sorted.end(),
              [](auto* a, auto* b) { return a->transform()->localPosition().x < b->transform()->localPosition().x; });
    return sorted;
}

void PlaySound(AudioId id) {
    if (GameContext* game = GameContext::Find()) game->Audio().Play(id);
}

}  // namespace

// The subscriptions last until OnDestroy, so news can also come while the lobby is closed;
// OnOffersChanged ignores it then, and Open reads the balances afresh.
void EventsLobbyUIBehaviour::Awake() {
    if (EventsManager* events = GameContext::FindEvents()) {
        _subscriptions += events->RewardedVideoLoaded.Subscribe(this, &EventsLobbyUIBehaviour::OnOffersChanged);
        _subscriptions += events->TicketsPurchased.Subscribe(this, &EventsLobbyUIBehaviour::OnOffersChanged);
    }
}

void EventsLobbyUIBehaviour::Start() { Initialise(); }

// Start, Open and Turn all call this, whichever comes first; the flag keeps the listeners from
// being added twice.
void EventsLobbyUIBehaviour::Initialise() {
    if (_initialised) return;
    _initialised = true;
    _listeners.Add(leftArrowButton, [this] { OnLeftArrowClicked(); });
    _listeners.Add(rightArrowButton, [this] { OnRightArrowClicked(); });
    _listeners.Add(startForFreeButton, [this] { OnStartForFreeClicked(); });
    _listeners.Add(startForCoinsButton, [this] { OnStartForCoinsClicked(); });
    _listeners.Add(startForRewardButton, [this] { OnStartForRewardClicked(); });
    _listeners.Add(backButton, [this] { OnBackClicked(); });
    SetShown(startForFreeButton, true);
    SetShown(startForCoinsButton, false);
    SetShown(startForRewardButton, false);
    const std::vector<MannequinForEventsLobbyBehaviour*> sorted = LeftToRight(mannequins);
    // The slots are the resting places from left to right, read once before the first turn moves a
    // mannequin. Slot 1 is the middle one.
    for (std::size_t i = 0; i < sorted.size() && i < _mannequinsSlots.size(); ++i)
        _mannequinsSlots[i] = sorted[i]->transform()->localPosition();
    for (MannequinForEventsLobbyBehaviour* m : sorted) {
        if (m->IsSelected()) {
            _selectedMannequin = m;
            break;
        }
    }
}

void EventsLobbyUIBehaviour::LateUpdate() { PlacePriceTags(); }

void EventsLobbyUIBehaviour::PlacePriceTags() {
    const Camera* camera = setCamera.Get();
    for (std::size_t i = 0; i < priceTags.size(); ++i) {
        RectTransform* tag = priceTags[i].Get();
        const MannequinForEventsLobbyBehaviour* mannequin = mannequins[i].Get();
        if (tag == nullptr || mannequin == nullptr) continue;
        const bool shown = camera != nullptr && !mannequin->IsSelected();
        tag->gameObject()->SetActive(shown);
        if (!shown) continue;
        // Half the tag's height is taken off the anchor's screen point: a tag 40 high whose anchor
        // lands at y 200 is put at y 180.
        const Vec3 at = camera->WorldToScreenPoint(mannequin->transform()->position() + kPriceTagAnchor);
        tag->SetPosition(Vec2(at.x, at.y - tag->screenRect().height * 0.5f));
    }
}

void EventsLobbyUIBehaviour::OnDestroy() {
    _subscriptions.Reset();
    _listeners.Clear();
    _loaderSpin.Kill();
}

bool EventsLobbyUIBehaviour::IsOpened() const { return gameObject()->activeSelf(); }

void EventsLobbyUIBehaviour::Open(GameMode gameMode, UIBehaviour* uiBehaviour,
                                  EventsPopupBehaviour* eventsPopupBehaviour) {
    _selectedGameMode = gameMode;
    _uiBehaviour = uiBehaviour;
    _eventsPopupBehaviour = eventsPopupBehaviour;
    gameObject()->SetActive(true);
    SetShown(eventsLobbyContainer.Get(), true);
    Initialise();
    SetScenery(false);
    const bool survival = gameMode == GameMode::EventsSurvival;
    if (Label* title = titleLabel.Get()) title->SetText(survival ? kSurvivalTitle : kDontDieTitle);
    SetShown(prizesContainerSurvivalMode.Get(), survival);
    SetShown(prizesContainerDontDieMode.Get(), !survival);
    if (!survival) FillPrizeRow();
    // Coins or tickets may have come in since the lobby was last open.
    if (MannequinForEventsLobbyBehaviour* selected = _selectedMannequin.Get())
        ShowStartButtonFor(selected->GetSuitPrice());
}

// Ends the spin that CheckRewardLoading hands to the reward icons. The selected mannequin is left
// as it is, so the next Open starts from the same choice.
void EventsLobbyUIBehaviour::ReturnToEventSelectionScreen() {
    _loaderSpin.Kill();
    gameObject()->SetActive(false);
    SetShown(eventsLobbyContainer.Get(), false);
    SetScenery(true);
}

void EventsLobbyUIBehaviour::SetScenery(bool shown) {
    SetShown(levelContentContainer.Get(), shown);
    SetShown(backgroundContainer.Get(), shown);
    SetShown(mainCharacter.Get(), shown);
}

void EventsLobbyUIBehaviour::FillPrizeRow() {
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr) return;
    const std::array<DontDiePrize, 5> row = DontDiePrizes::Row(eventPrizeConfigs, *profile);
    for (std::size_t i = 0; i < row.size(); ++i) {
        EventPrizeUIBehaviour* cell = prizesUIBehaviours[i].Get();
        if (cell == nullptr) continue;
        const DontDiePrize& prize = row[i];
        // Cells 0 to 3 take a type and an amount. For the last one i + 1 is 5, the row's size, so
        // it takes an item id; if its prize is not an item, the empty id makes the cell show gems.
        if (i + 1 < row.size()) {
            cell->Initialize(prize.type, prize.amount, prize.received, prize.current);
        } else {
            cell->Initialize(prize.type == PrizeType::Item ? prize.itemId : std::string(), prize.current);
        }
    }
}

std::array<std::string, 5> EventsLobbyUIBehaviour::GetSelectedSuit() const {
    if (const MannequinForEventsLobbyBehaviour* selected = _selectedMannequin.Get()) return selected->GetSuit();
    for (const auto& m : mannequins)
        if (m && m->IsSelected()) return m->GetSuit();
    return {};
}

DontDiePrize EventsLobbyUIBehaviour::GetCurrentPrize() const {
    // Reads the cells and not the profile, so the answer is the row as it was last filled. Without
    // a current cell a default prize comes back.
    for (const auto& cell : prizesUIBehaviours) {
        if (cell && cell->IsCurrentPrize())
            return DontDiePrize{cell->GetPrizeType(), cell->PrizeAmount(), cell->PrizeItemId(), cell->IsReceived(),
                                true};
    }
    return DontDiePrize{};
}

// ---- the carousel

void EventsLobbyUIBehaviour::OnLeftArrowClicked() {
    // The arrows are not disabled during a video, so the handler has to refuse: a turn would
    // change the suit the video is paying for.
    if (_rewardedVideoInProgress || _starting) return;
    Turn(true);
}

void EventsLobbyUIBehaviour::OnRightArrowClicked() {
    if (_rewardedVideoInProgress || _starting) return;
    Turn(false);
}

// The arrows stay off until the moves end, because the order is read from the x positions and a
// second turn in mid-move would sort figures that are still between slots.
void EventsLobbyUIBehaviour::Turn(bool towardsRight) {
    Initialise();
    PlaySound(AudioId::ButtonClick);
    SetInteractable(leftArrowButton, false);
    SetInteractable(rightArrowButton, false);
    const std::vector<MannequinForEventsLobbyBehaviour*> sorted = LeftToRight(mannequins);
    // The tables below need exactly three figures; with fewer, the turn is dropped and the arrows
    // are given back.
    if (sorted.size() != _mannequinsSlots.size()) {
        SetInteractable(leftArrowButton, true);
        SetInteractable(rightArrowButton, true);
        return;
    }
    // Left arrow: left to middle, middle to right, right round to the left. Right arrow: the
    // other way round.
    const std::array<std::size_t, 3> to = towardsRight ? std::array<std::size_t, 3>{1, 2, 0}
                                                       : std::array<std::size_t, 3>{2, 0, 1};
    // Each finished move takes one off, and at 0 the arrows come back. If a start was pressed
    // meanwhile, they stay off.
    _movesRunning = static_cast<int>(sorted.size());
    // to[i] is the slot for figure i, counted from the left. With {1, 2, 0}, figure 0 goes to the
    // middle, 1 to the right and 2 round to the left.
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        Tweens::LocalMove(sorted[i]->transform(), _mannequinsSlots[to[i]], kCarouselMoveSeconds)
            .SetEase(Ease::InOutSine)
            .SetLink(this)
            .OnComplete([this] {
                if (--_movesRunning > 0 || _starting) return;
                SetInteractable(leftArrowButton, true);
                SetInteractable(rightArrowButton, true);
            });
    }
    // The figure bound for the middle slot is selected at once, without waiting for its move, so
    // the start button already belongs to the new suit while the carousel turns.
    Select(towardsRight ? sorted[0] : sorted[2]);
}

// Marks one mannequin and unmarks the others. Null unmarks them all and leaves the start buttons
// as they were.
void EventsLobbyUIBehaviour::Select(MannequinForEventsLobbyBehaviour* mannequin) {
    for (const auto& m : mannequins)
        if (m) m->SetIsSelected(m.Get() == mannequin);
    _selectedMannequin = mannequin;
    if (mannequin != nullptr) ShowStartButtonFor(mannequin->GetSuitPrice());
}

void EventsLobbyUIBehaviour::ShowStartButtonFor(SuitPrice price) {
    SetShown(startForFreeButton, price == SuitPrice::Free);
    SetShown(startForCoinsButton, price == SuitPrice::Coins);
    SetShown(startForRewardButton, price == SuitPrice::RewardedVideo);
    if (price == SuitPrice::Coins) {
        const PlayerDataManager* profile = GameContext::FindPlayerData();
        // At 499 coins the button gets its disabled look, at 500 its enabled one.
        // OnStartForCoinsClicked checks the balance itself and does not rely on this.
        ButtonLook::ShowEnabled(startForCoinsButton.Get(), profile != nullptr && profile->TotalCoins() >= kCoinsPrice);
    } else if (price == SuitPrice::RewardedVideo) {
        CheckRewardLoading();
    }
}

// ---- the reward start button

void EventsLobbyUIBehaviour::OnOffersChanged() {
    // An update during a video or a start could otherwise switch the reward button back on.
    if (IsOpened() && !_rewardedVideoInProgress && !_starting) CheckRewardLoading();
}

void EventsLobbyUIBehaviour::CheckRewardLoading() {
    GameContext* game = GameContext::Find();
    const bool tickets = game != nullptr && game->PlayerData().TotalTickets() > 0;
    const bool video = game != nullptr && game->Ads().IsRewardedVideoReady();
    SetInteractable(startForRewardButton, tickets || video);
    VideoPayIconsView::Refresh(startForRewardButtonIcons, _loaderSpin, this);
}

// ---- the start buttons

void EventsLobbyUIBehaviour::OnStartForFreeClicked() {
    if (_starting) return;
    StartGame(startForFreeButton.Get());
}

void EventsLobbyUIBehaviour::OnStartForCoinsClicked() {
    if (_starting) return;
    GameContext* game = GameContext::Find();
    if (game == nullptr) return;
    PlayerDataManager& profile = game->PlayerData();
    // 1200 coins become 700, and 499 are refused. The _starting check above keeps a second press
    // from paying twice.
    if (profile.TotalCoins() < kCoinsPrice) return;
    profile.SetTotalCoins(profile.TotalCoins() - kCoinsPrice);
    if (UIBehaviour* router = _uiBehaviour.Get()) router->UpdateCoinsBar();
    StartGame(startForCoinsButton.Get());
}

void EventsLobbyUIBehaviour::OnStartForRewardClicked() {
    if (_starting || _rewardedVideoInProgress) return;
    GameContext* game = GameContext::Find();
    if (game == nullptr) return;
    PlayerDataManager& profile = game->PlayerData();
    // A ticket goes first, even if a video is ready: 3 tickets become 2 and the game starts
    // without a video.
    if (profile.TotalTickets() > 0) {
        profile.SetTotalTickets(profile.TotalTickets() - 1);
        if (TopUIBehaviour* top = topUIBehaviour.Get()) top->UpdateTicketsLabel(false, 0.0f);
        StartGame(startForRewardButton.Get());
        return;
    }
    AdsManager& ads = game->Ads();
    const bool ready = ads.IsRewardedVideoReady();
    game->Audio().Play(ready ? AudioId::ButtonClick : AudioId::ButtonInactive);
    // Only a ready video locks the lobby and silences the audio; the ad call below is made in
    // either case.
    if (ready) {
        SetInteractable(startForRewardButton, false);
        _rewardedVideoInProgress = true;
        game->Audio().StopAll();
    }
    // The lobby may be gone when the callback comes, so the callback holds a Ref and checks it
    // instead of capturing this.
    const Ref<EventsLobbyUIBehaviour> self(this);
    ads.ShowRewardedAndThen(
        [self, ready](bool rewardEarned) {
            EventsLobbyUIBehaviour* lobby = self.Get();
            if (lobby == nullptr) return;
            lobby->_rewardedVideoInProgress = false;
            GameContext* now = GameContext::Find();
            // Music is started again only if it was stopped above, which the captured ready tells,
            // and only with sound switched on.
            if (ready && now != nullptr && now->PlayerData().SoundEnabled()) now->Audio().PlayMusic(AudioId::Music);
            if (rewardEarned) {
                lobby->StartGame(lobby->startForRewardButton.Get());
                return;
            }
            // Without a reward the lobby stays open, and CheckRewardLoading has the last word on
            // whether the button can be pressed.
            SetInteractable(lobby->startForRewardButton, true);
            lobby->CheckRewardLoading();
        },
        AdPlacement::EventLobbyVipSuitReward);
}

void EventsLobbyUIBehaviour::OnBackClicked() {
    if (_starting || _rewardedVideoInProgress) return;
    PlaySound(AudioId::ButtonClick);
    if (EventsPopupBehaviour* popup = _eventsPopupBehaviour.Get()) popup->Open(true);
    ReturnToEventSelectionScreen();
}

void EventsLobbyUIBehaviour::FadeOut(GameObject* root) { ButtonLook::FadeTo(root, 0.0f, kFadeOutSeconds); }

void EventsLobbyUIBehaviour::StartGame(Button* pressed) {
    if (_starting) return;
    // Set before the exit begins, so that carousel moves still running and offer updates cannot
    // switch the buttons back on.
    _starting = true;
    if (pressed != nullptr) {
        pressed->SetInteractable(false);
        FadeOut(pressed->gameObject());
    }
    for (const Ref<Button>& arrow : {leftArrowButton, rightArrowButton}) {
        SetInteractable(arrow, false);
        if (Button* b = arrow.Get()) FadeOut(b->gameObject());
    }
    SetInteractable(backButton, false);
    FadeOut(prizesContainerDontDieMode.Get());
    FadeOut(prizesContainerSurvivalMode.Get());
    for (const Ref<RectTransform>& tag : priceTags)
        if (RectTransform* t = tag.Get()) FadeOut(t->gameObject());

    MannequinForEventsLobbyBehaviour* selected = _selectedMannequin.Get();
    if (selected != nullptr) selected->PlayStartAnimation();
    const std::vector<MannequinForEventsLobbyBehaviour*> others = LeftToRight(mannequins, selected);
    for (std::size_t i = 0; i < others.size(); ++i) {
        Transform* t = others[i]->transform();
        // With a selected mannequin two others remain, the left one first: from x -2 it steps out
        // to -5, and its partner from 2 to 5.
        const float side = i == 0 ? -kSideStepDistance : kSideStepDistance;
        Tweens::LocalMoveX(t, t->localPosition().x + side, kSideStepSeconds).SetLink(this);
    }

    Image* transition = transitionScreen.Get();
    if (transition == nullptr) {
        OnTransitionOpaque();
        return;
    }
    Color clear = transition->color();
    // The alpha is cleared before the image is activated, or an image left opaque would flash over
    // the lobby.
    clear.a = 0.0f;
    transition->SetColor(clear);
    transition->gameObject()->SetActive(true);
    // The screen is covered after 0.7 + 0.5 = 1.2 seconds, when the 0.25 second fades and the 0.5
    // second side steps are over.
    Tweens::Fade(transition, 1.0f, kTransitionFadeSeconds).SetDelay(kTransitionDelay).SetLink(this).OnComplete([this] {
        OnTransitionOpaque();
    });
}

// The lobby is closed before the mode is announced, so whoever handles that event finds IsOpened()
// false. Unlike ReturnToEventSelectionScreen, this leaves the scenery hidden.
void EventsLobbyUIBehaviour::OnTransitionOpaque() {
    if (UIBehaviour* router = _uiBehaviour.Get()) router->HideCoinsAndGemsBars();
    _loaderSpin.Kill();
    gameObject()->SetActive(false);
    SetShown(eventsLobbyContainer.Get(), false);
    if (GameContext* game = GameContext::Find()) game->Events().RaiseGameModeChanged(_selectedGameMode);
    Image* transition = transitionScreen.Get();
    if (transition == nullptr) return;
    // The lobby is gone; the fade back belongs to the transition image itself.
    Tweens::Fade(transition, 0.0f, kTransitionFadeSeconds)
        .SetDelay(kTransitionOutDelay)
        .SetLink(transition)
        .OnComplete([image = Ref<Image>(transition)] {
            if (Image* i = image.Get()) i->gameObject()->SetActive(false);
        });
}

}  // namespace kestrel
