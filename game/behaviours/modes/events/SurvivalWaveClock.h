#pragma once

#include "game/behaviours/modes/events/SpawnMoments.h"

namespace kestrel {

// The clock of one survival wave, from the moment it starts (two seconds into the wave).
// Wave w brings a group at every spawn moment of its first clamp(w, 1, 7) + 20 seconds (2 with
// the fast-events switch) and ends at the first even second after that with the arena clear,
// or after 80 seconds whatever is left.
class SurvivalWaveClock {
public:
    static constexpr float kStartDelaySeconds = 2.0f;
    static constexpr float kLongestSeconds = 80.0f;

    SurvivalWaveClock(int wave, bool fastEvents);

    int wave() const { return wave_; }
    int spawnSeconds() const { return spawnSeconds_; }

    struct Tick {
        int spawns = 0;         // groups to bring now
        bool finished = false;  // the wave is over
    };
    // `elapsedSeconds` since the clock started; `arenaClear`: no enemy is left in the arena.
    Tick Update(float elapsedSeconds, bool arenaClear);

private:
    int wave_;
    int spawnSeconds_;
    SpawnMoments moments_;
    bool finished_ = false;
};

}  // namespace kestrel
