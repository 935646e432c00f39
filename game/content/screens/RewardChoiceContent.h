#pragma once

namespace kestrel {

class ChooseRewardScreenUIBehaviour;

// The survival bonus choice inside its popup panel (`Screens/ChooseRewardScreen/Panel`): the
// title reads "WAVE n / CLEARED!"; `Card_0..2` are the three cards, each an orange pill with its
// `Badge/Icon`, its `Label` (the bonus title) and, on the gem and coin cards only,
// `ExtraGemsLabel` / `ExtraCoinsLabel` with a small icon; `CloseButton` is "Finish now". It
// also draws the bonus icons the survival configs name.
class RewardChoiceContent {
public:
    static void Build(ChooseRewardScreenUIBehaviour* screen);
    static void RegisterBonusIcons();
};

}  // namespace kestrel
