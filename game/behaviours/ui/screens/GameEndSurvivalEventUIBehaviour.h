#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UIEvent.h"
#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"
#include "game/behaviours/ui/screens/ResultScreenSteps.h"

namespace kestrel {

class Button;
class Label;
class MultiplierRewardButton;
class TopUIBehaviour;

// The result of a survival run (a run always ends completed). It ends the paid entry, starts
// the event's lock, counts up the enemies, coins and gems of the run (already credited) and
// offers to multiply both amounts for a ticket or a video; the get button, which is the close
// button, goes on to a new game.
class GameEndSurvivalEventUIBehaviour final : public PopupScreenBehaviour {
public:
    static constexpr float kPaymentDelay = 2.0f;

    Ref<TopUIBehaviour> topUIBehaviour;
    Ref<Label> enemiesKilledLabel, coinsCollectedLabel, gemsCollectedLabel;
    Ref<Button> getButton;
    Ref<MultiplierRewardButton> multiplierRewardButton;

    void ShowLevelCompleted(int gemsAmount, int coinsAmount, int enemiesKilled);

    int coinsCollected() const { return _coinsCollected; }
    int gemsCollected() const { return _gemsCollected; }
    int enemiesKilled() const { return _enemiesKilled; }

protected:
    void OnCloseButtonClicked() override { Continue(); }

private:
    void PayMultiplier(int multiplier);
    void Continue();

    int _coinsCollected = 0;
    int _gemsCollected = 0;
    int _enemiesKilled = 0;
    ResultScreenSteps _steps;
    bool _setUp = false;
    bool _continuing = false;
    TweenHandle _coinsCountUp, _gemsCountUp, _enemiesCountUp, _pulse;
};

}  // namespace kestrel
