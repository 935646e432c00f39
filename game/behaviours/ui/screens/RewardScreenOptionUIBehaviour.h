#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"
#include "game/configs/SurvivalRewardConfigs.h"

namespace kestrel {

class Button;
class Image;
class Label;

// One card of the survival bonus choice: the bonus's icon and title from the configs, and the
// amount a gem or coin bonus adds. A click hands the card's bonus to the choice screen.
class RewardScreenOptionUIBehaviour final : public Behaviour {
public:
    using Selected = std::function<void(SurvivalRewardType)>;

    // The choice screen's configs (it outlives its cards).
    const SurvivalRewardConfigs* survivalRewardConfigs = nullptr;
    Ref<Button> button;
    Ref<Image> imageSlot;
    Ref<Label> titleLabel;
    // Shown only on the gem and the coin card; their texts are the layout's.
    Ref<Label> extraGemsLabel, extraCoinsLabel;

    // Shows the first config of `rewardType`, or the first config when none is of that type
    // (the card then offers that config's type).
    void Initialize(SurvivalRewardType rewardType, Selected onSelectedCallback);

    SurvivalRewardType rewardType() const { return _rewardType; }
    bool IsInteractable() const;
    void SetInteractable(bool value);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Wire();
    void OnClicked();

    SurvivalRewardType _rewardType = SurvivalRewardType::RestoreSuit;
    Selected _onSelectedCallback;
    UIEvent<>::Token _clickToken = 0;
    bool _wired = false;
};

}  // namespace kestrel
