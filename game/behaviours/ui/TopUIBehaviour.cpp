#include "game/behaviours/ui/TopUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {

namespace {

EventsManager* Bus() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->eventsManager.Get() : nullptr;
}

PlayerDataManager* Profile() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->playerDataManager.Get() : nullptr;
}

void Write(const Ref<Label>& label, const std::string& text) {
    if (label != nullptr) label->SetText(text);
}

}  // namespace

Transform* TopUIBehaviour::CoinIconTransform() const {
    return coinIcon ? coinIcon->transform() : nullptr;
}
Transform* TopUIBehaviour::TicketIconTransform() const {
    return ticketIcon ? ticketIcon->transform() : nullptr;
}
Transform* TopUIBehaviour::GemIconTransform() const {
    return gemIcon ? gemIcon->transform() : nullptr;
}

void TopUIBehaviour::Awake() {
    if (EventsManager* bus = Bus()) {
        bus->SuitEngaged.Add(this, &TopUIBehaviour::OnSuitEngaged);
        bus->BonusLevelStarted.Add(this, &TopUIBehaviour::OnBonusLevelStarted);
        bus->GameModeChanged.Add(this, &TopUIBehaviour::OnGameModeChanged);
        bus->KeyCollected.Add(this, &TopUIBehaviour::OnKeyCollected);
    }
}

void TopUIBehaviour::OnDestroy() {
    if (EventsManager* bus = Bus()) {
        bus->SuitEngaged.Remove(this, &TopUIBehaviour::OnSuitEngaged);
        bus->BonusLevelStarted.Remove(this, &TopUIBehaviour::OnBonusLevelStarted);
        bus->GameModeChanged.Remove(this, &TopUIBehaviour::OnGameModeChanged);
        bus->KeyCollected.Remove(this, &TopUIBehaviour::OnKeyCollected);
    }
}

void TopUIBehaviour::Start() {
    UpdateCoinsLabel(false, 0.0f);
    UpdateGemsLabel(false, 0.0f);
    UpdateTicketsLabel(false, 0.0f);
    SetBarsLayoutFor(View::Lobby);
}

void TopUIBehaviour::UpdateCoinsLabel(bool withTween, float delay) {
    PlayerDataManager* profile = Profile();
    if (profile == nullptr) return;
    UpdateAmount({&_currentCoinsNumber, coinsLabelHorizontal, coinsLabelVertical, &_coinsTween},
                 profile->TotalCoins(), withTween, delay);
}

void TopUIBehaviour::UpdateGemsLabel(bool withTween, float delay) {
    PlayerDataManager* profile = Profile();
    if (profile == nullptr) return;
    UpdateAmount({&_currentGemsNumber, gemsLabelHorizontal, gemsLabelVertical, &_gemsTween},
                 profile->TotalGems(), withTween, delay);
}

void TopUIBehaviour::UpdateTicketsLabel(bool withTween, float delay) {
    PlayerDataManager* profile = Profile();
    if (profile == nullptr) return;
    UpdateAmount({&_currentTicketsNumber, ticketsLabelHorizontal, ticketsLabelVertical, &_ticketsTween},
                 profile->TotalTickets(), withTween, delay);
}

void TopUIBehaviour::UpdateAmount(Amount amount, int target, bool withTween, float delay) {
    amount.tween->Kill();
    if (!withTween) {
        *amount.shown = target;
        const std::string text = ExtensionMethods::FormatNumber(target);
        Write(amount.horizontal, text);
        Write(amount.vertical, text);
        return;
    }
    const int from = *amount.shown;
    *amount.shown = target;
    Ref<Label> horizontal = amount.horizontal;
    Ref<Label> vertical = amount.vertical;
    *amount.tween = Tweens::ToInt([from] { return from; },
                                  [horizontal, vertical](int value) {
                                      const std::string text = ExtensionMethods::FormatNumber(value);
                                      Write(horizontal, text);
                                      Write(vertical, text);
                                  },
                                  target, kCountSeconds)
                        .SetEase(Ease::OutQuad)
                        .SetDelay(delay)
                        .SetTarget(this);
}

void TopUIBehaviour::SetBarsLayoutFor(View currentView) {
    Camera* camera = Camera::main();
    const float aspect = camera != nullptr ? camera->aspect() : 0.5625f;
    const bool vertical = aspect >= 0.5f && (currentView == View::Lobby || currentView == View::SkinsShop);
    if (verticalBarsLayout != nullptr) verticalBarsLayout->SetActive(vertical);
    if (horizontalBarsLayout != nullptr) horizontalBarsLayout->SetActive(!vertical);
}

void TopUIBehaviour::ApplyFogColor(const Color& color) {
    if (fog != nullptr) fog->SetColor(color);
}

void TopUIBehaviour::Hide(bool) {
    HideSettings(false);
}

void TopUIBehaviour::HideSettings(bool instantly) {
    if (settingsButton == nullptr) return;
    GameObject* button = settingsButton->gameObject();
    if (instantly) {
        button->SetActive(false);
        return;
    }
    Tweens::DelayedCall(this, 0.25f, [b = Ref<GameObject>(button)] {
        if (b != nullptr) b->SetActive(false);
    });
}

void TopUIBehaviour::ShowSettings(bool) {
    if (settingsButton != nullptr) settingsButton->gameObject()->SetActive(true);
}

void TopUIBehaviour::HideResourcesBars(bool doNotHideHorizontal) {
    if (verticalBarsLayout != nullptr) verticalBarsLayout->SetActive(false);
    if (!doNotHideHorizontal && horizontalBarsLayout != nullptr) horizontalBarsLayout->SetActive(false);
}

void TopUIBehaviour::ShowHorizontalResourcesBar() {
    if (horizontalBarsLayout != nullptr) horizontalBarsLayout->SetActive(true);
}

void TopUIBehaviour::OnSuitEngaged() {
    if (_currentGameMode != GameMode::Battle || fog == nullptr) return;
    _fogTween.Kill();
    _fogTween = Tweens::Fade(fog.Get(), kFogAlpha, kFogFadeIn).SetDelay(kFogDelay);
}

void TopUIBehaviour::OnBonusLevelStarted() {
    if (fog == nullptr) return;
    _fogTween.Kill();
    _fogTween = Tweens::Fade(fog.Get(), 0.0f, 1.0f);
}

void TopUIBehaviour::OnGameModeChanged(GameMode mode) {
    _currentGameMode = mode;
}

void TopUIBehaviour::OnKeyCollected() {
    PlayerDataManager* profile = Profile();
    if (profile == nullptr || keysBarContainer == nullptr) return;
    // The profile counts the keys of finished levels; the one just picked up is one more.
    const int n = profile->KeysCollected() + 1;
    if (key1Active != nullptr) key1Active->SetActive(n > 0);
    if (key2Active != nullptr) key2Active->SetActive(n > 1);
    if (key3Active != nullptr) key3Active->SetActive(n > 2);
    keysBarContainer->SetActive(true);
    _keysTween.Kill();
    _keysTween = Tweens::DelayedCall(this, kKeyBarSeconds, [container = keysBarContainer] {
        if (container != nullptr) container->SetActive(false);
    });
}

}  // namespace kestrel
