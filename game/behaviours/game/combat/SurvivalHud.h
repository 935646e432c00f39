#pragma once

#include "engine/core/Math.h"

namespace kestrel {

// What the character asks of the HUD that runs the events clocks: whether the survival wave
// is over (no damage then) and the bonus tallies it shows.
class SurvivalHud {
public:
    virtual ~SurvivalHud() = default;

    virtual bool IsSurvivalWaveFinished() const = 0;
    virtual int CurrentSurvivalWave() const = 0;
    // An enemy died at `initialWorldPosition` in Survival; the tallies are the run's totals.
    virtual void UpdateSurvivalEventBars(int coinsCollected, int gemsCollected, const Vec3& initialWorldPosition) = 0;
    virtual void UpdateGemsBonusLabel(int gemsCollected) = 0;
    virtual void UpdateCoinsBonusLabel(int coinsCollected) = 0;
};

}  // namespace kestrel
