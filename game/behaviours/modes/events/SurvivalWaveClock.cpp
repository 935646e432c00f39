/*
 * Reports the groups due and the end of a survival wave from the total time elapsed. After
 * finishing, updates return an empty tick.
 */
#include "game/behaviours/modes/events/SurvivalWaveClock.h"

#include <algorithm>
#include <cmath>

namespace kestrel {

SurvivalWaveClock::SurvivalWaveClock(int wave, bool fastEvents)
    : wave_(wave),
      spawnSeconds_(fastEvents ? 2 : std::clamp(wave, 1, 7) + 20),
      moments_(SpawnMoments::PeriodTenths(wave)) {}

SurvivalWaveClock::Tick SurvivalWaveClock::Update(float elapsedSeconds, bool arenaClear) {
    Tick tick;
    if (finished_) return tick;
    const int t = static_cast<int>(std::lround(std::max(elapsedSeconds, 0.0f) * 10.0f));
    const int spawnEnd = spawnSeconds_ * 10;
    tick.spawns = moments_.Up(t, spawnEnd);
    // In wave 1 spawning ends at tenth 210; tenths 211 to 219 belong to second 21, which is odd,
    // so 220 is the earliest end.
    const bool clearedAfterSpawns = tick.spawns == 0 && t > spawnEnd && (t / 10) % 2 == 0 && arenaClear;
    if (clearedAfterSpawns || elapsedSeconds >= kLongestSeconds) finished_ = tick.finished = true;
    return tick;
}

}  // namespace kestrel
