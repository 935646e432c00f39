/*
 * Runs one round of opening chests with keys, from drawing the top prize to paying the player and
 * fading the screen out. A tapped slot calls SpendKeyOn, and OpenChest once its shake ends; that
 * pays the prize and raises ChestOpened. OnChestOpened, subscribed in Open, then shows the keys
 * left, offers more or closes. _round decides keys and prizes, and the key count in the player
 * data is copied from it. Between the start of Close and the hiding of the popup, _closing turns
 * input away.
 */
#include "game/behaviours/ui/screens/ChestScreenUIBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/rewards/RewardIconFlight.h"
#include "game/behaviours/ui/screens/ChestSlotUIBehaviour.h"
#include "game/behaviours/ui/store/ItemUnlock.h"
#include "game/behaviours/ui/store/ShopItemCatalog.h"
#include "game/configs/AudioId.h"
#include "game/managers/AdPlacement.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

constexpr float kOfferGrowSeconds = 0.25f;
constexpr float kLoaderTurnSeconds = 1.5f;

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.Get()) go->SetActive(active);
}

void SetButtonShown(const Ref<Button>& button, bool shown) {
    if (Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

}  // namespace

// The catalog is only a fallback: configs already set on the screen are kept.
void ChestScreenUIBehaviour::Awake() {
    if (shopItemConfigs.configs.empty()) shopItemConfigs = ShopItemCatalog::Get();
}

TopUIBehaviour* ChestScreenUIBehaviour::TopUI() const { return topUIBehaviour.Get(); }

void ChestScreenUIBehaviour::OnDestroy() {
    Unsubscribe();
    PopupScreenBehaviour::OnDestroy();
}

void ChestScreenUIBehaviour::Open(std::function<void()> onClosedCallback) {
    _onClosedCallback = std::move(onClosedCallback);
    // The screen is built hidden, so it may not have woken yet.
    if (shopItemConfigs.configs.empty()) shopItemConfigs = ShopItemCatalog::Get();
    _closing = false;
    if (TopUIBehaviour* hud = topUIBehaviour.Get()) {
        hud->HideAssemblyBar();
        hud->HideHealthBar();
        hud->HideResourcesBars(true);
        hud->ShowHorizontalResourcesBar();
    }
    // SpendKeyOn refuses taps while the stored count is zero, so it is filled before the chests
    // are set up.
    if (PlayerDataManager* profile = GameContext::FindPlayerData()) profile->SetKeysCollected(kKeysPerRound);
    // Drops whatever an earlier Open left behind; otherwise the same handlers would be hooked
    // twice and react twice to one click or one chest.
    Unsubscribe();
    if (EventsManager* bus = GameContext::FindEvents()) {
        _subscriptions += bus->ChestOpened.Subscribe(this, &ChestScreenUIBehaviour::OnChestOpened);
        _subscriptions += bus->RewardedVideoLoaded.Subscribe(this, &ChestScreenUIBehaviour::OnRewardedVideoLoaded);
    }
    if (Button* button = getKeysRewardButton.Get())
        _getKeysClick = button->onClick.AddListener([this] { OnGetKeysButtonClicked(); });
    if (Button* button = noThanksButton.Get())
        _noThanksClick = button->onClick.AddListener([this] { OnNoThanksButtonClicked(); });

    // InitPrizes has to come before ShowKeys, which draws the key icons from the round that
    // InitPrizes begins.
    ShowPopup();
    InitPrizes();
    ShowKeys();
    FadeIn();
    RefreshVideoIcons();
}

// Without player data no item counts as unlocked. When ChooseTopPrize finds nothing, the round
// begins with no item id and kNoTopPrizeIndex, and the gems icon stands in for the prize on the
// screen and in the slots.
void ChestScreenUIBehaviour::InitPrizes() {
    const PlayerDataManager* profile = GameContext::FindPlayerData();
    const ShopItemConfig* prize = ChestRound::ChooseTopPrize(
        shopItemConfigs, [profile](const std::string& id) { return profile != nullptr && profile->IsUnlocked(id); });
    std::string icon = gemsIcon;
    if (prize != nullptr) {
        _round.Begin(prize->id, ChestRound::DrawTopPrizeIndex(Random::generator()));
        icon = prize->icon;
    } else {
        _round.Begin("", ChestRound::kNoTopPrizeIndex);
    }
    if (Image* slot = topPrizeSlot.Get()) slot->SetSprite(icon);
    if (Label* label = topPrizeLabel.Get()) label->SetText(prize != nullptr ? "Top prize" : "Top prize: gems");
    for (std::size_t i = 0; i < chests.size(); ++i) {
        // The position in `chests` is the index the slot later hands back to SpendKeyOn.
        if (ChestSlotUIBehaviour* chest = chests[i].Get()) chest->Init(this, static_cast<int>(i), icon);
    }
}

bool ChestScreenUIBehaviour::SpendKeyOn(int chestIndex) {
    if (_closing || !isOpen()) return false;
    PlayerDataManager* profile = GameContext::FindPlayerData();
    if (profile == nullptr || profile->KeysCollected() <= 0) return false;
    // Tap comes last because it changes the round: a refusal by the earlier checks leaves the
    // round as it was.
    if (!_round.Tap(chestIndex)) return false;
    profile->SetKeysCollected(_round.keys());
    Services::haptics().Light();
    if (AudioManager* audio = GameContext::FindAudio()) audio->Play(AudioId::ButtonClick);
    return true;
}

// The prize is drawn here and not at the tap, so with several chests shaking at once the order in
// which they finish decides which gets which draw. Without player data nothing is drawn, as there
// is nobody to pay.
void ChestScreenUIBehaviour::OpenChest(ChestSlotUIBehaviour* chest) {
    PlayerDataManager* profile = GameContext::FindPlayerData();
    if (chest == nullptr || profile == nullptr) return;
    const ChestRound::Prize prize = _round.Open(Random::generator());
    switch (prize.type) {
        case PrizeType::Item:
            if (const ShopItemConfig* item = shopItemConfigs.Find(prize.itemId)) ItemUnlock::Book(item->id, item->type);
            break;
        // The saturating add holds a nearly full balance at its limit instead of letting it
        // overflow.
        case PrizeType::Coins: profile->SetTotalCoins(SaturatingAdd(profile->TotalCoins(), prize.amount)); break;
        case PrizeType::Gems: profile->SetTotalGems(SaturatingAdd(profile->TotalGems(), prize.amount)); break;
    }
    chest->ShowPrize(prize);
    if (prize.type != PrizeType::Item) {
        if (AudioManager* audio = GameContext::FindAudio()) audio->Play(AudioId::MissionGetReward);
        // The icon flies to the matching counter in the top bar. A slot with no sprite name for
        // the currency skips the flight; the balance has already been paid above.
        const bool coins = prize.type == PrizeType::Coins;
        const std::string& sprite = coins ? chest->coinIconTemplate : chest->gemIconTemplate;
        TopUIBehaviour* hud = topUIBehaviour.Get();
        Image* destination = hud == nullptr ? nullptr : (coins ? hud->coinIcon.Get() : hud->gemIcon.Get());
        if (!sprite.empty())
            RewardIconFlight::ToTarget(sprite, transform(), chest->transform(),
                                       destination != nullptr ? destination->transform() : nullptr, Vec2(80.0f));
    }
    if (AudioManager* audio = GameContext::FindAudio()) audio->Play(AudioId::ApplyRobotItem);
    // Raised after the prize is paid and shown, because OnChestOpened refreshes the balance labels
    // and may start closing the screen.
    if (EventsManager* bus = GameContext::FindEvents()) bus->RaiseChestOpened();
}

void ChestScreenUIBehaviour::OnChestOpened() {
    if (TopUIBehaviour* hud = topUIBehaviour.Get()) {
        hud->UpdateCoinsLabel(true, 0.0f);
        hud->UpdateGemsLabel(true, 0.0f);
    }
    // A finished round is checked before the offer. It closes with the wait, which leaves the last
    // prize in view for a moment.
    if (_round.IsFinished()) {
        for (const Ref<GameObject>& key : keyIcons) SetActive(key, false);
        Close(false);
        return;
    }
    if (_round.OffersMoreKeys()) {
        ShowOffer();
    } else {
        ShowKeys();
    }
}

void ChestScreenUIBehaviour::ShowOffer() {
    // A click on an earlier offer may have left both buttons disabled.
    SetButtonsInteractable(true);
    for (const Ref<Button>& button : {getKeysRewardButton, noThanksButton}) {
        Button* b = button.Get();
        if (b == nullptr) continue;
        b->gameObject()->SetActive(true);
        Transform* t = b->transform();
        // Starting from zero makes the buttons grow in anew at each offer.
        t->SetLocalScale(Vec3(0.0f));
        Tweens::Scale(t, 1.0f, kOfferGrowSeconds);
    }
    SetActive(tapToOpenLabel, false);
    SetActive(keysContainer, false);
    RefreshVideoIcons();
}

void ChestScreenUIBehaviour::ShowKeys() {
    SetButtonShown(getKeysRewardButton, false);
    SetButtonShown(noThanksButton, false);
    SetActive(tapToOpenLabel, true);
    SetActive(keysContainer, true);
    // Icon i is on while the round has more than i keys: with 2 keys, icons 0 and 1 show and icon
    // 2 is hidden.
    for (std::size_t i = 0; i < keyIcons.size(); ++i) SetActive(keyIcons[i], _round.keys() > static_cast<int>(i));
}

void ChestScreenUIBehaviour::SetButtonsInteractable(bool interactable) {
    if (Button* b = getKeysRewardButton.Get()) b->SetInteractable(interactable);
    if (Button* b = noThanksButton.Get()) b->SetInteractable(interactable);
}

// A ticket is used before a video and grants the keys at once. The video path grants them only in
// its callback, and only when the reward was earned.
void ChestScreenUIBehaviour::OnGetKeysButtonClicked() {
    if (_closing || _rewardedVideoInProgress) return;
    GameContext* game = GameContext::Find();
    if (game == nullptr) return;
    // Disabled before either path starts, so a quick second click cannot spend another ticket.
    SetButtonsInteractable(false);
    PlayerDataManager& profile = game->PlayerData();
    if (profile.TotalTickets() > 0) {
        profile.SetTotalTickets(profile.TotalTickets() - 1);
        if (TopUIBehaviour* hud = topUIBehaviour.Get()) hud->UpdateTicketsLabel(false, 0.0f);
        _round.GrantKeys();
        profile.SetKeysCollected(_round.keys());
        ShowKeys();
        return;
    }
    const bool ready = game->Ads().IsRewardedVideoReady();
    game->Audio().Play(ready ? AudioId::ButtonClick : AudioId::ButtonInactive);
    if (ready) {
        // Blocks further clicks on this button until the callback clears it.
        _rewardedVideoInProgress = true;
        game->Audio().StopAll();
    }
    // The callback can arrive after the screen is destroyed, so it keeps a Ref and resolves it
    // instead of capturing `this`.
    const Ref<ChestScreenUIBehaviour> self(this);
    game->Ads().ShowRewardedAndThen(
        [self](bool rewardEarned) {
            ChestScreenUIBehaviour* screen = self.Get();
            if (screen == nullptr) return;
            screen->_rewardedVideoInProgress = false;
            // Close has already set the stored keys to zero; granting now would bring them back
            // after the round.
            if (screen->_closing) return;
            if (rewardEarned) {
                screen->_round.GrantKeys();
                if (PlayerDataManager* data = GameContext::FindPlayerData())
                    data->SetKeysCollected(screen->_round.keys());
                screen->ShowKeys();
            } else {
                // Without a reward the offer stays up, so the player can try again or decline.
                screen->SetButtonsInteractable(true);
            }
        },
        AdPlacement::ChestsGetKeysReward);
}

void ChestScreenUIBehaviour::OnNoThanksButtonClicked() {
    if (_closing) return;
    SetButtonsInteractable(false);
    Close(true);
}

void ChestScreenUIBehaviour::OnRewardedVideoLoaded() {
    if (isOpen()) RefreshVideoIcons();
}

// Exactly one of the three icons is switched on: the ticket if the player has any, else the player
// icon if a video is ready, else the loader. With no game context it is the loader.
void ChestScreenUIBehaviour::RefreshVideoIcons() {
    const GameContext* game = GameContext::Find();
    const bool tickets = game != nullptr && game->PlayerData().TotalTickets() > 0;
    const bool video = !tickets && game != nullptr && game->Ads().IsRewardedVideoReady();
    SetActive(getKeysRewardButtonTicketIcon, tickets);
    SetActive(getKeysRewardButtonPlayerIcon, video);
    SetActive(getKeysRewardButtonLoaderIcon, !tickets && !video);
    if (GameObject* loader = getKeysRewardButtonLoaderIcon.Get()) {
        // This method runs repeatedly and the spin loops without end, so the old one is killed
        // before another can start on top of it.
        Tweens::Kill(loader->transform());
        if (!tickets && !video) {
            loader->transform()->SetLocalEulerAngles(Vec3(0.0f));
            // A full turn ends at the angle it began with, so the rotate mode must let it run the
            // whole way round. Linear easing keeps the speed even where one loop meets the next.
            Tweens::LocalRotate(loader->transform(), Vec3(0.0f, 0.0f, -360.0f), kLoaderTurnSeconds,
                                RotateMode::FastBeyond360)
                .SetEase(Ease::Linear)
                .SetLoops(-1);
        }
    }
}

// An id of 0 means "not hooked". Both are zeroed at the end, so Open, Close and OnDestroy can call
// this in any order and more than once.
void ChestScreenUIBehaviour::Unsubscribe() {
    _subscriptions.Reset();
    if (_getKeysClick != 0 && getKeysRewardButton != nullptr)
        getKeysRewardButton->onClick.RemoveListener(_getKeysClick);
    if (_noThanksClick != 0 && noThanksButton != nullptr) noThanksButton->onClick.RemoveListener(_noThanksClick);
    _getKeysClick = 0;
    _noThanksClick = 0;
}

// `instantly` skips only the wait before the fade, not the fade itself. After a finished round the
// fade starts at 1.0 s and the popup is hidden at 1.51 s; after a refusal it is hidden at 0.51 s.
// A second call in that time does nothing.
void ChestScreenUIBehaviour::Close(bool instantly) {
    if (_closing || !isOpen()) return;
    _closing = true;
    SetButtonsInteractable(false);
    Unsubscribe();
    // Keys that were not spent are dropped as soon as closing starts.
    if (PlayerDataManager* profile = GameContext::FindPlayerData()) profile->SetKeysCollected(0);
    const Ref<ChestScreenUIBehaviour> self(this);
    const auto finish = [self] {
        ChestScreenUIBehaviour* screen = self.Get();
        if (screen == nullptr) return;
        screen->FadeOut();
        // Moved out and cleared before the call, so one Open leads to at most one callback. It
        // runs as the fade begins, not once the screen is hidden.
        std::function<void()> callback = std::move(screen->_onClosedCallback);
        screen->_onClosedCallback = nullptr;
        if (callback) callback();
        // The delay is just longer than the 0.5 s fade, so the popup is not hidden halfway through
        // it.
        Tweens::DelayedCall(screen, kDeactivateAfterSeconds, [self] {
            if (ChestScreenUIBehaviour* s = self.Get()) {
                s->HidePopup();
                s->_closing = false;
            }
        });
    };
    if (instantly) {
        finish();
    } else {
        Tweens::DelayedCall(this, kCloseWaitSeconds, finish);
    }
}

void ChestScreenUIBehaviour::FadeIn() {
    GameObject* root = panel != nullptr ? panel.Get() : gameObject();
    for (Graphic* graphic : root->GetComponentsInChildren<Graphic>(true)) {
        // emplace keeps the alpha recorded first. On a later opening the graphics are found faded
        // to 0, yet one that began at 0.6 still returns to 0.6.
        auto [it, added] = _alphas.emplace(graphic, graphic->color().a);
        Tweens::Kill(graphic);
        Color color = graphic->color();
        color.a = 0.0f;
        graphic->SetColor(color);
        Tweens::Fade(graphic, it->second, kFadeSeconds);
    }
}

void ChestScreenUIBehaviour::FadeOut() {
    GameObject* root = panel != nullptr ? panel.Get() : gameObject();
    for (Graphic* graphic : root->GetComponentsInChildren<Graphic>(true)) {
        // Records graphics added since FadeIn before their alpha is lost; those already known keep
        // their entry.
        _alphas.emplace(graphic, graphic->color().a);
        Tweens::Kill(graphic);
        Tweens::Fade(graphic, 0.0f, kFadeSeconds);
    }
}

}  // namespace kestrel
