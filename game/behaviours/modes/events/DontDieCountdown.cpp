/*
 * Turns the time since a stage began into the time left, the enemies due and the end of the stage.
 * Update expects the total elapsed time, not a frame's step, and passes the rest in tenths to the
 * spawn moments. After the finishing update, later ones return an empty tick.
 */
#include "game/behaviours/modes/events/DontDieCountdown.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace kestrel {

DontDieCountdown::DontDieCountdown(int stage, bool fastEvents)
    : stage_(stage),
      duration_(fastEvents ? 2.0f : 30.0f),
      remaining_(duration_),
      moments_(SpawnMoments::PeriodTenths(stage)) {}

std::string DontDieCountdown::Label() const {
    if (finished_) return "0 sec";
    return fmt::format("{:.1f} sec", remaining_);
}

DontDieCountdown::Tick DontDieCountdown::Update(float elapsedSeconds) {
    Tick tick;
    if (finished_) return tick;
    remaining_ = std::max(duration_ - elapsedSeconds, 0.0f);
    const int from = static_cast<int>(std::lround(duration_ * 10.0f));
    tick.spawns = moments_.Down(from, static_cast<int>(std::lround(remaining_ * 10.0f)));
    if (elapsedSeconds >= duration_) finished_ = tick.finished = true;
    return tick;
}

}  // namespace kestrel
