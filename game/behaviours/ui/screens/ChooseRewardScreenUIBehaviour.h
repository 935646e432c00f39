#pragma once

#include <array>
#include <functional>

#include "engine/core/Ref.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"
#include "game/behaviours/ui/shop/ButtonListeners.h"
#include "game/configs/SurvivalRewardConfigs.h"

namespace kestrel {

class Button;
class Label;

// The bonus choice between two survival waves: three cards in a random order, locked for the
// first 1.5 s (real time), and the finish-now button that ends the run instead. Only the
// first choice after opening counts.
class ChooseRewardScreenUIBehaviour final : public PopupScreenBehaviour {
public:
    SurvivalRewardConfigs survivalRewardConfigs;
    std::array<Ref<Button>, 3> rewardOptions;
    std::array<Ref<Label>, 3> optionTitles;

    // `cards[i]` is shown on card i.
    void Open(int currentWave, const std::array<SurvivalRewardType, 3>& cards,
              std::function<void(SurvivalRewardType)> onSelected, std::function<void()> onFinishNow);
    bool IsOpened() const { return isOpen(); }
    // Closes without a choice (the run chose another way).
    void Close();
    bool CardsInteractable() const { return _unlockIn <= 0.0f; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void OnCloseButtonClicked() override;

private:
    void Choose(std::size_t card);
    void SetCardsInteractable(bool value);

    std::array<SurvivalRewardType, 3> _cards{};
    std::function<void(SurvivalRewardType)> _onSelected;
    std::function<void()> _onFinishNow;
    bool _isOptionSelected = true;
    float _unlockIn = 0.0f;
    ButtonListeners _listeners;
};

}  // namespace kestrel
