#pragma once

#include <array>
#include <functional>

#include "engine/core/Ref.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"
#include "game/behaviours/ui/screens/ResultScreenSteps.h"
#include "game/configs/SurvivalRewardConfigs.h"

namespace kestrel {

class RewardScreenOptionUIBehaviour;

// The bonus choice between two survival waves: three cards in a random order, locked for the
// first 1.5 s (real time), and the finish-now button that ends the run instead. Only the
// first choice after opening counts. It opens with the fireworks sound and fades in.
class ChooseRewardScreenUIBehaviour final : public PopupScreenBehaviour {
public:
    static constexpr float kAppearSeconds = 0.5f;

    SurvivalRewardConfigs survivalRewardConfigs;
    std::array<Ref<RewardScreenOptionUIBehaviour>, 3> rewardOptions;

    // `cards[i]` is shown on card i.
    void Open(int currentWave, const std::array<SurvivalRewardType, 3>& cards,
              std::function<void(SurvivalRewardType)> onSelected, std::function<void()> onFinishNow);
    bool IsOpened() const { return isOpen(); }
    // Closes without a choice (the run chose another way).
    void Close();
    bool CardsInteractable() const { return _unlockIn <= 0.0f; }

    void Update() override;

protected:
    void OnCloseButtonClicked() override;

private:
    void Choose(SurvivalRewardType type);
    void SetCardsInteractable(bool value);

    std::function<void(SurvivalRewardType)> _onSelected;
    std::function<void()> _onFinishNow;
    bool _isOptionSelected = true;
    float _unlockIn = 0.0f;
    ResultScreenSteps _steps;
    bool _alphasCaptured = false;
};

}  // namespace kestrel
