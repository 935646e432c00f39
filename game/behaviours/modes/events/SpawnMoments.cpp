/*
 * Counts the multiples of a period that a clock has reached, remembering the next one between
 * calls.
 */
#include "game/behaviours/modes/events/SpawnMoments.h"

#include <algorithm>

namespace kestrel {

int SpawnMoments::PeriodTenths(int waveOrStage) { return std::clamp(17 - 2 * waveOrStage, 4, 17); }

int SpawnMoments::Up(int to, int last) {
    const int end = std::min(to, last);
    int fired = 0;
    while (next_ <= end) {
        ++fired;
        next_ += period_;
    }
    return fired;
}

int SpawnMoments::Down(int from, int to) {
    if (!downStarted_) {
        downStarted_ = true;
        // Only the first call uses from, rounded down to a multiple: 300 with period 13 starts at
        // 299.
        downNext_ = from - from % period_;
    }
    const int end = std::max(to, 0);
    int fired = 0;
    while (downNext_ >= end) {
        ++fired;
        downNext_ -= period_;
    }
    return fired;
}

}  // namespace kestrel
