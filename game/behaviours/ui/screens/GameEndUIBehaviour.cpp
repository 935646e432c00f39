/*
 * Runs the screen after a level: it shows a win or a loss, credits the gems of a win, offers to
 * multiply the amounts and may then offer a suit. ShowLevelCompleted and ShowLevelFailed both
 * start from ShowScreen, which resets what is visible, and both lead to OnContinueClicked. From
 * there the flow goes straight to StartNewGame or first through OfferNewSuitForReward, whose
 * buttons call the same continuation. The stored offer index decides which suit comes next, and
 * tickets take precedence over videos as payment.
 */
#include "game/behaviours/ui/screens/GameEndUIBehaviour.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/core/Transform.h"
#include "engine/platform/Format.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/events/MannequinForEventsLobbyBehaviour.h"
#include "game/behaviours/ui/screens/MultiplierRewardButton.h"
#include "game/behaviours/ui/store/ItemUnlock.h"
#include "game/configs/AudioId.h"
#include "game/configs/MultiplierButtonType.h"
#include "game/configs/ShopItemType.h"
#include "game/managers/AdPlacement.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {

namespace {

constexpr float kResultsFadeSeconds = 0.5f;
// Slightly longer than the fade, so the results are switched off only after they have faded out.
constexpr float kResultsHideDelay = 0.51f;
constexpr float kOfferAppearSeconds = 0.5f;
constexpr float kOfferBackdropSeconds = 0.3f;
// The refusal becomes clickable when its label has finished fading in, 2.3 + 0.3 = 2.6 seconds
// after the offer opens.
constexpr float kOfferNoThanksDelay = 2.3f;
constexpr float kOfferNoThanksSeconds = 0.3f;
constexpr float kOfferNoThanksAlpha = 0.48f;
constexpr float kOfferFigureDelay = 0.1f;
constexpr float kFigureTurnSeconds = 4.0f;
constexpr float kFigureStartScale = 0.1f;
constexpr float kFigureScale = 0.8f;
constexpr float kFigureGrowSeconds = 0.3f;
constexpr float kLoaderTurnSeconds = 1.5f;

// Leaves an unset reference alone, so a layout may lack some of the parts this screen switches.
template <class T>
void SetShown(const Ref<T>& ref, bool shown) {
    if (T* t = ref.Get()) t->gameObject()->SetActive(shown);
}

// A GameObject is switched directly, without the gameObject() step of the template; overload
// resolution prefers this one for a Ref<GameObject>.
void SetShown(const Ref<GameObject>& ref, bool shown) {
    if (GameObject* go = ref.Get()) go->SetActive(shown);
}

void SetInteractable(const Ref<Button>& button, bool value) {
    if (Button* b = button.Get()) b->SetInteractable(value);
}

// Brings a 64-bit product back into int range through the saturating add, where a plain cast could
// wrap to a wrong amount.
int Saturated(std::int64_t value) { return SaturatingAdd(0, value); }

// For suit 7 the ids are body_7, helmet_7, hands_7 and legs_7. IsSuitComplete and UnlockRewardSuit
// share this list, so a suit counts as complete exactly when the pieces the reward unlocks are
// owned.
std::array<std::string, 4> SuitItemIds(int suit) {
    return {fmt::format("body_{}", suit), fmt::format("helmet_{}", suit), fmt::format("hands_{}", suit),
            fmt::format("legs_{}", suit)};
}

bool IsSuitComplete(const PlayerDataManager& data, int suit) {
    // One missing piece is enough to keep the suit on offer.
    for (const std::string& id : SuitItemIds(suit)) {
        if (!data.IsUnlocked(id)) return false;
    }
    return true;
}

// Appends the item to the unlocked and the new items and reports it; an item already owned is
// left alone.
void UnlockItem(const std::string& itemId, ShopItemType rarity, bool isUnlockForRewardGameEnd) {
    ItemUnlock::Book(itemId, rarity, {.isUnlockForRewardGameEnd = isUnlockForRewardGameEnd});
}

// A partly owned suit is filled up: UnlockItem passes over the owned pieces and books the rest.
void UnlockRewardSuit(int suit) {
    for (const std::string& id : SuitItemIds(suit)) UnlockItem(id, ShopItemType::Vip, true);
}

// Moves the stored index without wrapping it; GetSuitIdForReward brings it into range when it is
// read.
void ChangeOfferIndex(int delta) {
    PlayerDataManager& data = GameContext::Current().PlayerData();
    data.SetCurrentSuitForRewardOfferIndex(data.CurrentSuitForRewardOfferIndex() + delta);
}

}  // namespace

void GameEndUIBehaviour::Awake() { EnsureSetUp(); }

// Called from Awake and from both show methods, so it works whichever comes first. The alphas and
// the coin position must be taken before the screen fades or shifts anything, and the flag keeps
// later calls from capturing altered values.
void GameEndUIBehaviour::EnsureSetUp() {
    if (_setUp) return;
    _setUp = true;
    _steps.CaptureLayoutAlphas(gameObject());
    if (GameObject* coins = coinsCollectedMultiplierContainer.Get())
        _coinsMultiplierLayoutPosition = coins->transform()->localPosition();
}

// The listeners capture this screen, so they are removed before a button that outlives it could
// call them. The spin loops without end and has to be stopped by hand.
void GameEndUIBehaviour::OnDestroy() {
    _loaderSpin.Kill();
    if (Button* button = continueButton.Get()) button->onClick.RemoveListener(_continueToken);
    if (Button* button = newItemNoThanksButton.Get()) button->onClick.RemoveListener(_offerNoThanksToken);
    if (Button* button = newItemUnlockButton.Get()) button->onClick.RemoveListener(_offerUnlockToken);
}

// Puts the parts into a known state for a win or a loss; the show methods then switch on what
// their case needs, so this must run first. On a win the continue button starts hidden and
// ShowLevelCompleted decides whether it returns.
void GameEndUIBehaviour::ShowScreen(bool completed) {
    gameObject()->SetActive(true);
    SetShown(resultsContainer, true);
    SetShown(newItemContainer, false);
    SetShown(bgForItemContainer, false);
    SetShown(itemSlot, false);
    SetShown(ribbonFail, !completed);
    SetShown(ribbonSuccess, completed);
    SetShown(coinsCollectedContainer, completed);
    // The panel backs the amounts a won level pays; a lost level shows none, so no empty box.
    if (GameObject* results = resultsContainer.Get()) {
        if (Transform* panel = results->transform()->Find("Panel")) panel->gameObject()->SetActive(completed);
    }
    SetShown(gemsCollectedContainer, false);
    SetShown(coinsCollectedMultiplierContainer, false);
    SetShown(gemsCollectedMultiplierContainer, false);
    SetShown(multiplierContainer, false);
    SetShown(continueButton, !completed);
    SetInteractable(continueButton, true);
    if (!completed) SetShown(multiplierRewardButton, false);
}

void GameEndUIBehaviour::ShowLevelCompleted(int numberOfTotalCoinsCollected, float multiplier,
                                            const std::vector<std::string>& itemsCollected) {
    EnsureSetUp();
    _levelCompleted = true;
    // The multiplier doubles as the sign of a boss fight: 1.0 is an ordinary win, anything above
    // it, such as 1.5, a boss win. IsNeedToOfferSuitForReward relies on this flag later.
    _bossFightCompleted = multiplier > 1.0f;
    _coinsCollected = numberOfTotalCoinsCollected;

    UnlockCollectedItems(itemsCollected);
    GameContext::Current().Audio().Play(AudioId::LevelCompleted);
    ShowScreen(true);

    if (multiplier > 1.0f) {
        SetShown(coinsCollectedContainer, false);
        SetShown(gemsCollectedContainer, false);
        SetShown(multiplierContainer, true);
        SetShown(gemsCollectedMultiplierContainer, true);
        if (GameObject* coins = coinsCollectedMultiplierContainer.Get()) {
            coins->SetActive(true);
            Transform* t = coins->transform();
            // Measured from the stored layout position rather than the current one, so showing the
            // screen again does not shift the container further.
            t->SetLocalPosition(_coinsMultiplierLayoutPosition - kCoinsShiftForMultiplier * t->right());
        }
        if (Label* label = multiplierLabel.Get())
            label->SetText(fmt::format("x{}", Format::Custom(multiplier, ".0", ExtensionMethods::CurrentCulture())));
    } else {
        SetShown(gemsCollectedContainer, true);
    }

    // A negative count would take gems away; a win never costs any.
    _gemsCollected = std::max(0, _coinsCollected) / 4;
    // With 130 coins the win brings 32 gems, as the division drops the remainder. They are
    // credited here, before any multiplier, which is why PayMultiplier adds only the rest.
    PlayerDataManager& data = GameContext::Current().PlayerData();
    data.SetTotalGems(SaturatingAdd(data.TotalGems(), _gemsCollected));
    _gemsCountUp = ResultScreenSteps::CountUp({gemsCollectedLabel, gemsCollectedLabel2}, 0, _gemsCollected,
                                              ResultScreenSteps::CountStyle::PlusFormatted, false, this);
    if (TopUIBehaviour* top = topUIBehaviour.Get()) top->UpdateGemsLabel(true, 0.0f);

    // A win without coins cannot be multiplied, and the multiplier needs a ready video or a ticket
    // to pay with.
    const bool canMultiply = _coinsCollected > 0 &&
                             (GameContext::Current().Ads().IsRewardedVideoReady() || data.TotalTickets() > 0);
    MultiplierRewardButton* button = multiplierRewardButton.Get();
    if (!canMultiply || button == nullptr) {
        SetShown(multiplierRewardButton, false);
        // ShowScreen hid the continue button for a win, so without the multiplier it has to come
        // back or the player could not go on.
        SetShown(continueButton, true);
        if (Button* next = continueButton.Get()) ResultScreenSteps::Pulse(next->transform(), false);
    } else {
        button->Init(
            MultiplierButtonType::GemsAndCoins, _coinsCollected, _gemsCollected,
            [this](int chosen) { PayMultiplier(chosen); }, [this] { OnContinueClicked(); });
    }

    _steps.Appear(gameObject());
    _coinsCountUp = ResultScreenSteps::CountUp({coinsCollectedLabel, coinsCollectedLabel2}, 0, _coinsCollected,
                                               ResultScreenSteps::CountStyle::PlusFormatted, true, this);
    if (Label* ribbon = ribbonSuccessLabel.Get()) ribbon->SetText(kLevelCompletedText);
    WireContinueButton();
    Services::haptics().Success();
}

// Nothing is credited or counted up on a loss; ShowScreen has already made the continue button
// visible.
void GameEndUIBehaviour::ShowLevelFailed() {
    EnsureSetUp();
    ShowScreen(false);
    _steps.Appear(gameObject());
    if (Button* next = continueButton.Get()) ResultScreenSteps::Pulse(next->transform(), false);
    WireContinueButton();
    Services::haptics().Failure();
}

void GameEndUIBehaviour::UnlockCollectedItems(const std::vector<std::string>& itemsCollected) {
    for (const std::string& id : itemsCollected) UnlockItem(id, ShopItemType::Rare, false);
}

void GameEndUIBehaviour::WireContinueButton() {
    Button* button = continueButton.Get();
    // A zero token means no listener yet. Showing the screen twice thus still leaves a single
    // listener on the button.
    if (button == nullptr || _continueToken != 0) return;
    _continueToken = button->onClick.AddListener([this] { OnContinueClicked(); });
}

// Hands the crediting step and the way onward to PayForMultiplier as two callbacks, so the totals
// change only when it runs the first.
void GameEndUIBehaviour::PayMultiplier(int multiplier) {
    auto pay = [this, multiplier] {
        PlayerDataManager& data = GameContext::Current().PlayerData();
        const std::int64_t coins = _coinsCollected;
        const std::int64_t gems = _gemsCollected;
        // The single amounts are already credited, so the profile gets multiplier - 1 shares while
        // the labels show the full product. With 100 coins, 25 gems and a multiplier of 3 the
        // totals grow by 200 and 50, and the labels run from 100 to 300 and from 25 to 75.
        data.SetTotalCoins(SaturatingAdd(data.TotalCoins(), coins * (multiplier - 1)));
        _coinsCountUp.Kill();
        _coinsCountUp = ResultScreenSteps::CountUp({coinsCollectedLabel, coinsCollectedLabel2}, _coinsCollected,
                                                   Saturated(coins * multiplier),
                                                   ResultScreenSteps::CountStyle::PlusFormatted, true, this);
        data.SetTotalGems(SaturatingAdd(data.TotalGems(), gems * (multiplier - 1)));
        _gemsCountUp.Kill();
        _gemsCountUp = ResultScreenSteps::CountUp({gemsCollectedLabel, gemsCollectedLabel2}, _gemsCollected,
                                                  Saturated(gems * multiplier),
                                                  ResultScreenSteps::CountStyle::PlusFormatted, false, this);
        if (TopUIBehaviour* top = topUIBehaviour.Get()) {
            top->UpdateCoinsLabel(true, 0.0f);
            top->UpdateGemsLabel(true, 0.0f);
        }
    };
    ResultScreenSteps::PayForMultiplier(this, topUIBehaviour.Get(), AdPlacement::GameEndSuccessGetX3Battle,
                                        kPaymentDelay, std::move(pay), [this] { OnContinueClicked(); });
}

bool GameEndUIBehaviour::IsNeedToOfferSuitForReward() const {
    const int level = GameContext::Current().PlayerData().CurrentLevel();
    // A win at level 4 is enough, even without a boss. Levels 5 and 6 bring no offer at all, and
    // from level 7 on only a boss win does.
    return (level == 4 && _levelCompleted) || (level >= 7 && _bossFightCompleted);
}

void GameEndUIBehaviour::OnContinueClicked() {
    // The continue button and the multiplier's callbacks both lead here, and a second call would
    // open the offer or start the game twice.
    if (_continued) return;
    _continued = true;
    SetInteractable(continueButton, false);
    if (IsNeedToOfferSuitForReward()) {
        OfferNewSuitForReward([this] { StartNewGame(); });
    } else {
        StartNewGame();
    }
}

void GameEndUIBehaviour::StartNewGame() {
    // Ends the endless figure and loader turns and the pending delayed calls of this screen before
    // the new game begins.
    Tweens::KillAll();
    GameContext::Current().Audio().Play(AudioId::ButtonClick);
    GameManager::StartNewGame();
}

// Picks from the suits still incomplete, in the order of kRewardSuits, or returns nothing when all
// are complete. It may also write the index back to the profile.
std::optional<int> GameEndUIBehaviour::GetSuitIdForReward() {
    PlayerDataManager& data = GameContext::Current().PlayerData();
    std::vector<int> candidates;
    for (int suit : kRewardSuits) {
        if (!IsSuitComplete(data, suit)) candidates.push_back(suit);
    }
    // Must come before the modulo below, which would divide by zero on an empty list.
    if (candidates.empty()) return std::nullopt;
    const int k = static_cast<int>(candidates.size());
    // With three candidates, index 3 is stored back as 0 and names the first, while 4 stays as it
    // is and names the second. An index of -1 gives -1 + 3 = 2, the third.
    if (data.CurrentSuitForRewardOfferIndex() % k == 0) data.SetCurrentSuitForRewardOfferIndex(0);
    // A damaged profile may hold a negative index; it still names a place in the list.
    const int position = ((data.CurrentSuitForRewardOfferIndex() % k) + k) % k;
    return candidates[static_cast<std::size_t>(position)];
}

void GameEndUIBehaviour::OfferNewSuitForReward(std::function<void()> onContinue) {
    const std::optional<int> suit = GetSuitIdForReward();
    if (!suit) {
        onContinue();
        return;
    }
    // The index advances before the player answers, so a refusal leads to the next suit. Unlocking
    // takes the step back, because the unlocked suit drops out of the list: after accepting the
    // first of three, index 0 names the former second.
    ChangeOfferIndex(+1);
    _offeredSuit = *suit;
    _offerOpen = true;

    if (TopUIBehaviour* top = topUIBehaviour.Get()) top->Hide(false);
    ResultScreenSteps::FadeOut(resultsContainer.Get(), kResultsFadeSeconds);
    if (Image* background = bgImage.Get()) Tweens::Fade(background, 0.0f, kResultsFadeSeconds);
    Tweens::DelayedCall(this, kResultsHideDelay, [this] { SetShown(resultsContainer, false); });

    SetShown(bgForItemContainer, true);
    SetShown(newItemContainer, true);
    _steps.Appear(newItemContainer.Get(), kOfferAppearSeconds);
    if (SpriteRenderer* backdrop = bgSpriteRenderer.Get()) {
        Color color = backdrop->color();
        color.a = 0.0f;
        backdrop->SetColor(color);
        Tweens::Fade(backdrop, 1.0f, kOfferBackdropSeconds);
    }
    SetInteractable(newItemUnlockButton, true);
    if (Button* refuse = newItemNoThanksButton.Get()) {
        // The refusal stays disabled until its label is visible. A button without a label has
        // nothing to wait for and is enabled at once.
        refuse->SetInteractable(false);
        if (Label* label = refuse->GetComponentInChildren<Label>(true)) {
            Color color = label->color();
            color.a = 0.0f;
            label->SetColor(color);
            const Ref<Button> refuseRef(refuse);
            Tweens::Fade(label, kOfferNoThanksAlpha, kOfferNoThanksSeconds)
                .SetDelay(kOfferNoThanksDelay)
                .OnComplete([this, refuseRef] {
                    // Unless the unlock button has already decided.
                    if (Button* unlock = newItemUnlockButton.Get(); unlock == nullptr || unlock->interactable())
                        SetInteractable(refuseRef, true);
                });
        } else {
            refuse->SetInteractable(true);
        }
    }
    const int offered = *suit;
    Tweens::DelayedCall(this, kOfferFigureDelay, [this, offered] { ShowOfferedSuit(offered); });

    if (Button* refuse = newItemNoThanksButton.Get()) {
        // An earlier offer's listener would still hold its own continuation, so it is removed
        // before the new one is added; the unlock button is treated the same way.
        refuse->onClick.RemoveListener(_offerNoThanksToken);
        _offerNoThanksToken = refuse->onClick.AddListener([this, onContinue] {
            SetOfferButtonsInteractable(false);
            onContinue();
        });
    }
    if (Button* unlock = newItemUnlockButton.Get()) {
        unlock->onClick.RemoveListener(_offerUnlockToken);
        _offerUnlockToken = unlock->onClick.AddListener(
            [this, offered, onContinue] { OnUnlockSuitClicked(offered, onContinue); });
    }
    const bool tickets = GameContext::Current().PlayerData().TotalTickets() > 0;
    SetShown(newItemUnlockButtonTicketIcon, tickets);
    SetShown(newItemUnlockButtonRewardIcon, !tickets);
    EventsManager* events = GameContext::FindEvents();
    // Subscribed once, so that a video that finishes loading while the offer is open updates the
    // button.
    if (!_videoLoadedSubscription.IsActive() && events != nullptr) {
        _videoLoadedSubscription = events->RewardedVideoLoaded.Subscribe(this,
                                                                         &GameEndUIBehaviour::OnRewardedVideoLoaded);
    }
    // Settles all three icons for the present state, including the loader, which the two lines
    // above the subscription do not touch.
    CheckRewardedVideoLoading();
}

void GameEndUIBehaviour::ShowOfferedSuit(int suit) {
    SetShown(itemSlot, true);
    MannequinForEventsLobbyBehaviour* figure = mannequin.Get();
    if (figure == nullptr) return;
    // The pieces go in as body, hands, legs, helmet, which differs from the order of SuitItemIds.
    figure->ApplySuit(fmt::format("body_{}", suit), fmt::format("hands_{}", suit), fmt::format("legs_{}", suit),
                      fmt::format("helmet_{}", suit), kOfferElementId);
    // Each loop adds a full 360 degrees at constant speed, so the restart shows no jump.
    Tweens::LocalRotate(figure->AnimatedModel(), Vec3(0.0f, 360.0f, 0.0f), kFigureTurnSeconds, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
    Transform* t = figure->transform();
    t->SetLocalScale(Vec3(kFigureStartScale));
    Tweens::Scale(t, kFigureScale, kFigureGrowSeconds);
}

void GameEndUIBehaviour::SetOfferButtonsInteractable(bool value) {
    SetInteractable(newItemNoThanksButton, value);
    SetInteractable(newItemUnlockButton, value);
}

// Pays with a ticket if there is one, otherwise with a video. When neither is available the game
// goes on without the suit, and the offer index keeps its advance.
void GameEndUIBehaviour::OnUnlockSuitClicked(int suit, const std::function<void()>& onContinue) {
    // Both buttons are locked first, so a second click cannot pay again or continue while a video
    // is playing.
    SetOfferButtonsInteractable(false);
    PlayerDataManager& data = GameContext::Current().PlayerData();
    if (data.TotalTickets() > 0) {
        data.SetTotalTickets(SaturatingAdd(data.TotalTickets(), -1));
        ChangeOfferIndex(-1);
        UnlockRewardSuit(suit);
        onContinue();
        return;
    }
    AdsManager& ads = GameContext::Current().Ads();
    if (!ads.IsRewardedVideoReady()) {
        onContinue();
        return;
    }
    GameContext::Current().Audio().StopAll();
    // The video ends later, when this screen or the game context may be gone; the callback checks
    // both before it touches the profile or continues.
    const Ref<GameEndUIBehaviour> self(this);
    ads.ShowRewardedAndThen(
        [self, suit, onContinue](bool rewardEarned) {
            GameContext* game = GameContext::Find();
            if (self == nullptr || game == nullptr) return;
            // A video that earns no reward still continues the game but leaves the suit locked,
            // and the next offer moves on as after a refusal.
            if (rewardEarned) {
                ChangeOfferIndex(-1);
                UnlockRewardSuit(suit);
            }
            onContinue();
        },
        AdPlacement::GameEndSuccessUnlockSuitBattle);
}

void GameEndUIBehaviour::OnRewardedVideoLoaded() {
    // Videos can also load while no offer is open or the screen is inactive, and then the icons
    // are left as they are.
    if (_offerOpen && isActiveAndEnabled()) CheckRewardedVideoLoading();
}

// Shows one icon of three: ticket, video or loader. Tickets are tested first to match
// OnUnlockSuitClicked, so the icon tells what a click will use.
void GameEndUIBehaviour::CheckRewardedVideoLoading() {
    if (GameContext::Current().PlayerData().TotalTickets() > 0) {
        StopLoaderSpin();
        SetShown(newItemUnlockButtonLoaderIcon, false);
        SetShown(newItemUnlockButtonRewardIcon, false);
        SetShown(newItemUnlockButtonTicketIcon, true);
    } else if (GameContext::Current().Ads().IsRewardedVideoReady()) {
        StopLoaderSpin();
        SetShown(newItemUnlockButtonLoaderIcon, false);
        SetShown(newItemUnlockButtonTicketIcon, false);
        SetShown(newItemUnlockButtonRewardIcon, true);
    } else {
        SetShown(newItemUnlockButtonTicketIcon, false);
        SetShown(newItemUnlockButtonRewardIcon, false);
        SetShown(newItemUnlockButtonLoaderIcon, true);
        GameObject* loader = newItemUnlockButtonLoaderIcon.Get();
        // Repeated checks without a video come through here again; the test keeps a second spin
        // from being added to the running one.
        if (loader != nullptr && !_loaderSpin.IsActive()) {
            _loaderSpin = Tweens::LocalRotate(loader->transform(), Vec3(0.0f, 0.0f, -360.0f), kLoaderTurnSeconds,
                                              RotateMode::LocalAxisAdd)
                              .SetEase(Ease::Linear)
                              .SetLoops(-1, LoopType::Restart);
        }
    }
}

void GameEndUIBehaviour::StopLoaderSpin() { _loaderSpin.Kill(); }

}  // namespace kestrel
