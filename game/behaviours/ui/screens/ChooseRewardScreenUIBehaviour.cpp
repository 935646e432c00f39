/*
 * Shows three reward cards and sends back one answer: the picked type through `_onSelected`, or
 * the finish call through `_onFinishNow`. Both ways out share `_isOptionSelected`, which Open
 * clears and the first exit sets, so one opening gives at most one answer. Update runs the card
 * lock down once Open has started it.
 */
#include "game/behaviours/ui/screens/ChooseRewardScreenUIBehaviour.h"

#include "engine/core/Time.h"
#include "game/behaviours/modes/events/SurvivalRewardChoice.h"
#include "game/behaviours/ui/screens/RewardScreenOptionUIBehaviour.h"
#include "game/configs/AudioId.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {

void ChooseRewardScreenUIBehaviour::Open(int currentWave, const std::array<SurvivalRewardType, 3>& cards,
                                         std::function<void(SurvivalRewardType)> onSelected,
                                         std::function<void()> onFinishNow) {
    // Taken on the first opening only, before Appear starts its fade on these objects.
    if (!_alphasCaptured) {
        _alphasCaptured = true;
        _steps.CaptureLayoutAlphas(gameObject());
    }
    _onSelected = std::move(onSelected);
    _onFinishNow = std::move(onFinishNow);
    _isOptionSelected = false;
    SetTexts(SurvivalRewardChoice::WaveLabel(currentWave), "");
    ShowPopup();
    if (AudioManager* audio = GameContext::FindAudio()) audio->Play(AudioId::Firework);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        RewardScreenOptionUIBehaviour* card = rewardOptions[i].Get();
        if (card == nullptr) continue;
        card->survivalRewardConfigs = &survivalRewardConfigs;
        card->Initialize(cards[i], [this](SurvivalRewardType type) { Choose(type); });
    }
    SetCardsInteractable(false);
    _unlockIn = SurvivalRewardChoice::kCardsLockSeconds;
    _steps.Appear(gameObject(), kAppearSeconds);
}

void ChooseRewardScreenUIBehaviour::Update() {
    // Once the time has run out this returns early, so the cards are unlocked a single time per
    // opening.
    if (!isOpen() || _unlockIn <= 0.0f) return;
    _unlockIn -= Time::unscaledDeltaTime();
    if (_unlockIn <= 0.0f) SetCardsInteractable(true);
}

void ChooseRewardScreenUIBehaviour::SetCardsInteractable(bool value) {
    for (const Ref<RewardScreenOptionUIBehaviour>& card : rewardOptions)
        if (RewardScreenOptionUIBehaviour* c = card.Get()) c->SetInteractable(value);
}

void ChooseRewardScreenUIBehaviour::Choose(SurvivalRewardType type) {
    if (_isOptionSelected || !isOpen()) return;
    // Set before the callback runs, so a second tap or a close during it finds the choice already
    // made.
    _isOptionSelected = true;
    HidePopup();
    if (_onSelected) _onSelected(type);
}

void ChooseRewardScreenUIBehaviour::Close() {
    // Counts as answered without calling either callback, so a late tap on a card or on the close
    // button does nothing.
    _isOptionSelected = true;
    HidePopup();
}

void ChooseRewardScreenUIBehaviour::OnCloseButtonClicked() {
    if (_isOptionSelected) return;
    _isOptionSelected = true;
    HidePopup();
    if (_onFinishNow) _onFinishNow();
}

}  // namespace kestrel
