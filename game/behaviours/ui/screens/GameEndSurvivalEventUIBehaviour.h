#pragma once

#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"

namespace kestrel {

// The result of a survival run. This screen shows what the run earned and goes on to a new
// game; the count-ups and the reward come with the event results.
class GameEndSurvivalEventUIBehaviour final : public PopupScreenBehaviour {
public:
    void ShowLevelCompleted(int gemsAmount, int coinsAmount, int enemiesKilled);

protected:
    void OnCloseButtonClicked() override;
};

}  // namespace kestrel
