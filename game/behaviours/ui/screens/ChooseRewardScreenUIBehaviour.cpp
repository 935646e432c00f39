#include "game/behaviours/ui/screens/ChooseRewardScreenUIBehaviour.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/behaviours/modes/events/SurvivalRewardChoice.h"

namespace kestrel {

void ChooseRewardScreenUIBehaviour::Start() {
    for (std::size_t i = 0; i < rewardOptions.size(); ++i) _listeners.Add(rewardOptions[i], [this, i] { Choose(i); });
}

void ChooseRewardScreenUIBehaviour::OnDestroy() {
    _listeners.Clear();
    PopupScreenBehaviour::OnDestroy();
}

void ChooseRewardScreenUIBehaviour::Open(int currentWave, const std::array<SurvivalRewardType, 3>& cards,
                                         std::function<void(SurvivalRewardType)> onSelected,
                                         std::function<void()> onFinishNow) {
    _onSelected = std::move(onSelected);
    _onFinishNow = std::move(onFinishNow);
    _isOptionSelected = false;
    SetTexts(SurvivalRewardChoice::WaveLabel(currentWave), "");
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // A type without a config of its own offers the first config's.
        const SurvivalRewardConfig* config = SurvivalRewardChoice::ConfigFor(survivalRewardConfigs, cards[i]);
        _cards[i] = config != nullptr ? config->type : cards[i];
        if (Label* title = optionTitles[i].Get())
            title->SetText(config != nullptr ? config->title : std::string(EnumName(cards[i])));
    }
    ShowPopup();
    SetCardsInteractable(false);
    _unlockIn = SurvivalRewardChoice::kCardsLockSeconds;
}

void ChooseRewardScreenUIBehaviour::Update() {
    if (!isOpen() || _unlockIn <= 0.0f) return;
    _unlockIn -= Time::unscaledDeltaTime();
    if (_unlockIn <= 0.0f) SetCardsInteractable(true);
}

void ChooseRewardScreenUIBehaviour::SetCardsInteractable(bool value) {
    for (const Ref<Button>& card : rewardOptions)
        if (Button* b = card.Get()) b->SetInteractable(value);
}

void ChooseRewardScreenUIBehaviour::Choose(std::size_t card) {
    if (_isOptionSelected || !isOpen() || card >= _cards.size()) return;
    _isOptionSelected = true;
    HidePopup();
    if (_onSelected) _onSelected(_cards[card]);
}

void ChooseRewardScreenUIBehaviour::Close() {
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
