/*
 * Books the end of a don't-die stage, shows its result and leads on to a new game. The two Show
 * methods are the ways in; each runs EnsureSetUp first and then sets the shared parts of the
 * layout afresh, because the same objects serve a win and a loss. A win offers either the
 * multiplier button or the get button, and a loss the continue button. These paths meet in
 * Continue, which acts once. PayMultiplier relies on the amount and prize type that
 * ShowLevelCompleted stored.
 */
#include "game/behaviours/ui/screens/GameEndEventsUIBehaviour.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Saturating.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Haptics.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/behaviours/modes/events/DontDiePrizes.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/screens/MultiplierRewardButton.h"
#include "game/configs/AudioId.h"
#include "game/configs/MultiplierButtonType.h"
#include "game/managers/AdPlacement.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"
#include "game/managers/WarehouseManager.h"

namespace kestrel {

namespace {

void SetShown(GameObject* go, bool shown) {
    if (go != nullptr) go->SetActive(shown);
}

// For components, whose game object is switched. Game objects themselves are passed with `.Get()`
// and so reach the overload above.
template <class T>
void SetShown(const Ref<T>& component, bool shown) {
    if (T* c = component.Get()) c->gameObject()->SetActive(shown);
}

// A multiplier costs a video or a ticket, so one of them must be at hand. Without a game context
// there is nothing to pay with.
bool CanPayForMultiplier(const GameContext* game) {
    return game != nullptr && (game->Ads().IsRewardedVideoReady() || game->PlayerData().TotalTickets() > 0);
}

}  // namespace

// Looks for the department's name anywhere in the id, with case counting. An id containing "legs"
// gets scale 0.65 and the lowered effect; an id that matches no rule keeps scale 1 and no offset.
GameEndEventsUIBehaviour::ItemPose GameEndEventsUIBehaviour::PoseFor(std::string_view itemId) {
    // The first rule that matches, in this order.
    const auto has = [itemId](std::string_view part) { return itemId.find(part) != std::string_view::npos; };
    ItemPose pose;
    if (has("body") || has("hands")) {
        pose.scale = 0.8f;
    } else if (has("legs")) {
        pose.scale = 0.65f;
        pose.lowerEffect = true;
    } else if (has("helmet")) {
        pose.scale = 1.5f;
    } else if (has("element")) {
        pose.scale = 3.0f;
        pose.modelOffset = Vec3(0.0f, 0.2f, 0.0f);
    }
    return pose;
}

// Runs its body once. The background colour has to be read before an item prize makes the
// background clear, and a second listener on the get button would add a needless second call to
// Continue.
void GameEndEventsUIBehaviour::EnsureSetUp() {
    if (_setUp) return;
    _setUp = true;
    _steps.CaptureLayoutAlphas(gameObject());
    if (Image* background = backgroundImage.Get()) _backgroundColor = background->color();
    if (Button* get = getButton.Get()) _getToken = get->onClick.AddListener([this] { Continue(); });
    // With no close button assigned, a click on the continue button arrives in
    // OnCloseButtonClicked.
    if (!closeButton) closeButton = continueButton;
}

void GameEndEventsUIBehaviour::OnDestroy() {
    if (Button* get = getButton.Get()) get->onClick.RemoveListener(_getToken);
    PopupScreenBehaviour::OnDestroy();
}

void GameEndEventsUIBehaviour::ShowLevelCompleted(PrizeType type, int amount, const std::string& itemId) {
    EnsureSetUp();
    _coinsOrGemsCollected = amount;
    _prizeType = type;
    GameContext* game = GameContext::Find();
    if (game != nullptr) {
        // Booked before anything is shown, so the won stage counts however the player leaves this
        // screen.
        DontDiePrizes::BookStageWon(game->PlayerData(), Clock::Current().UtcNow());
        game->Audio().Play(AudioId::LevelCompleted);
    }

    ShowPopup();
    SetShown(ribbonFail.Get(), false);
    SetShown(ribbonSuccess.Get(), true);
    // Both buttons start hidden. On a win the continue button stays so, and the get button returns
    // only through OfferGetButton.
    SetShown(continueButton, false);
    SetShown(getButton, false);

    const bool item = type == PrizeType::Item;
    SetShown(backgroundForItem.Get(), item);
    SetShown(itemContainer.Get(), item);
    SetShown(coinsCollectedContainer.Get(), !item);
    // An earlier item prize may have left the background clear, so the captured colour is put back
    // first.
    if (Image* background = backgroundImage.Get()) background->SetColor(_backgroundColor);
    ClearItemPrize();
    if (item) {
        if (!itemId.empty()) ShowItemPrize(itemId);
    } else {
        SetShown(gemIcon, type == PrizeType::Gems);
        SetShown(coinIcon, type == PrizeType::Coins);
    }

    MultiplierRewardButton* multiplier = multiplierRewardButton.Get();
    // An item cannot be multiplied, and an amount of zero gives nothing to multiply. In these
    // cases, or with no button or means of payment, the get button is offered at once so that
    // there is a way on.
    if (item || amount <= 0 || multiplier == nullptr || !CanPayForMultiplier(game)) {
        SetShown(multiplier != nullptr ? multiplier->gameObject() : nullptr, false);
        OfferGetButton();
    } else {
        multiplier->gameObject()->SetActive(true);
        const MultiplierButtonType offer = type == PrizeType::Gems ? MultiplierButtonType::GemsOnly
                                                                   : MultiplierButtonType::CoinsOnly;
        // The first callback pays for the multiplied prize, the second goes on without it.
        multiplier->Init(
            offer, amount, amount, [this](int m) { PayMultiplier(m); }, [this] { Continue(); });
    }

    _steps.Appear(gameObject());
    // Has to follow Appear: a tween running on the background would write over the clear colour,
    // so it is killed before the colour is set.
    if (Image* background = backgroundImage.Get(); background != nullptr && item) {
        // Clear from the start: the stand shows through.
        Tweens::Kill(background);
        background->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
    ResultScreenSteps::ShowAmountsRow(topUIBehaviour.Get());
    if (!item) {
        // An earlier count-up is stopped first, or two tweens would write to the same label.
        _countUp.Kill();
        _countUp = ResultScreenSteps::CountUp({coinsCollectedLabel}, 0, amount,
                                              ResultScreenSteps::CountStyle::PlusFormatted, true, this);
    }
    Services::haptics().Success();
}

// A loss has no prize, so the prize parts, the get button and the multiplier are all hidden, and
// the continue button is shown at once as the way on.
void GameEndEventsUIBehaviour::ShowLevelFailed() {
    EnsureSetUp();
    if (PlayerDataManager* profile = GameContext::FindPlayerData()) DontDiePrizes::BookStageLost(*profile);
    ShowPopup();
    SetShown(ribbonFail.Get(), true);
    SetShown(ribbonSuccess.Get(), false);
    SetShown(coinsCollectedContainer.Get(), false);
    SetShown(itemContainer.Get(), false);
    SetShown(backgroundForItem.Get(), false);
    ClearItemPrize();
    if (Image* background = backgroundImage.Get()) background->SetColor(_backgroundColor);
    SetShown(getButton, false);
    SetShown(multiplierRewardButton, false);
    SetShown(continueButton, true);
    _steps.Appear(gameObject());
    ResultScreenSteps::ShowAmountsRow(topUIBehaviour.Get());
    _pulse.Kill();
    if (Button* next = continueButton.Get()) _pulse = ResultScreenSteps::Pulse(next->transform(), false);
    Services::haptics().Failure();
}

void GameEndEventsUIBehaviour::OfferGetButton() {
    Button* get = getButton.Get();
    if (get == nullptr) return;
    get->gameObject()->SetActive(true);
    _pulse.Kill();
    _pulse = ResultScreenSteps::Pulse(get->transform(), false);
}

// If the slot, the warehouse or the item's template is missing, the stand simply stays empty; the
// rest of the screen does not depend on the model.
void GameEndEventsUIBehaviour::ShowItemPrize(const std::string& itemId) {
    GameObject* slot = itemSlot.Get();
    const WarehouseManager* warehouse = GameContext::FindWarehouse();
    if (slot == nullptr || warehouse == nullptr) return;
    const WarehouseManager::SuitItemTemplate* itemTemplate = warehouse->FindSuitItemTemplate(itemId);
    if (itemTemplate == nullptr) return;
    slot->SetActive(true);
    DraggableSuitBehaviour* model = Instantiate(*itemTemplate, slot->transform());
    if (model == nullptr) return;
    // On show only: it cannot be picked up from here.
    model->SetEnabled(false);
    const ItemPose pose = PoseFor(itemId);
    Transform* t = model->transform();
    t->SetLocalPosition(pose.modelOffset);
    t->SetLocalScale(Vec3(pose.scale));
    if (ParticleSystem* effect = model->idleEffect.Get(); effect != nullptr && pose.lowerEffect)
        effect->transform()->SetLocalPosition(kLoweredEffect);
    // One full turn takes 4 s, or 90 degrees a second. The end of a turn looks the same as its
    // start and the easing is linear, so the endless restart shows no jump. The link ends the
    // tween with the model.
    Tweens::LocalRotate(t, Vec3(0.0f, 360.0f, 0.0f), kItemTurnSeconds, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart)
        .SetLink(model);
    _shownItem = model->gameObject();
}

// Called by both Show methods before a new prize can appear, so the stand never holds two models.
void GameEndEventsUIBehaviour::ClearItemPrize() {
    if (GameObject* shown = _shownItem.Get()) Object::Destroy(shown);
    _shownItem = nullptr;
}

void GameEndEventsUIBehaviour::PayMultiplier(int multiplier) {
    ResultScreenSteps::PayForMultiplier(
        this, topUIBehaviour.Get(), AdPlacement::GameEndSuccessGetX3DontDie, kPaymentDelay,
        [this, multiplier] {
            // The prize itself was paid when the stage was won: this adds the rest of the
            // multiplied amount.
            PlayerDataManager& profile = GameContext::Current().PlayerData();
            // Widened to 64 bits before multiplying, so the product cannot overflow an int. With
            // 50 coins and a multiplier of 3 the extra is 100, and the label counts on from 50 to
            // 150.
            const std::int64_t extra = static_cast<std::int64_t>(_coinsOrGemsCollected) * (multiplier - 1);
            const bool gems = _prizeType == PrizeType::Gems;
            if (gems) profile.SetTotalGems(SaturatingAdd(profile.TotalGems(), extra));
            else profile.SetTotalCoins(SaturatingAdd(profile.TotalCoins(), extra));
            _countUp.Kill();
            _countUp = ResultScreenSteps::CountUp({coinsCollectedLabel}, _coinsOrGemsCollected,
                                                  SaturatingAdd(_coinsOrGemsCollected, extra),
                                                  ResultScreenSteps::CountStyle::PlusFormatted, true, this);
            if (TopUIBehaviour* top = topUIBehaviour.Get()) {
                if (gems) top->UpdateGemsLabel(true, 0.0f);
                else top->UpdateCoinsLabel(true, 0.0f);
            }
        },
        [this] { Continue(); });
}

// The close button, the get button and the multiplier can each end up here, so `_continuing` lets
// only the first call start a game. It is not cleared again. Tweens are killed beforehand so that
// no pulse or count-up runs on into the new game.
void GameEndEventsUIBehaviour::Continue() {
    if (_continuing) return;
    _continuing = true;
    HidePopup();
    Tweens::KillAll();
    GameManager::StartNewGame();
}

}  // namespace kestrel
