#pragma once

#include <string>

#include "game/behaviours/modes/events/SpawnMoments.h"

namespace kestrel {

// The don't-die countdown of one stage: 30 seconds (2 with the fast-events switch), an enemy
// at every spawn moment of the time left; the stage is won when it runs out.
class DontDieCountdown {
public:
    static constexpr float kNoticeSeconds = 2.5f;

    DontDieCountdown(int stage, bool fastEvents);

    int stage() const { return stage_; }
    float durationSeconds() const { return duration_; }
    float remainingSeconds() const { return remaining_; }
    // "28.9 sec" while running, "0 sec" at the end.
    std::string Label() const;

    struct Tick {
        int spawns = 0;
        bool finished = false;
    };
    Tick Update(float elapsedSeconds);

private:
    int stage_;
    float duration_;
    float remaining_;
    SpawnMoments moments_;
    bool finished_ = false;
};

}  // namespace kestrel
