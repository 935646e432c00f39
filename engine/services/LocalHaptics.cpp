/*
 * Counts impulses by kind and keeps the latest ones; dropping an old impulse from the history
 * leaves its count, and so the total, unchanged.
 */
#include "engine/services/LocalHaptics.h"

#include <numeric>

namespace kestrel {

int LocalHaptics::total() const { return std::accumulate(counts_.begin(), counts_.end(), 0); }

void LocalHaptics::Clear() {
    counts_.fill(0);
    history_.clear();
}

void LocalHaptics::Play(HapticImpulse impulse) {
    ++counts_[static_cast<std::size_t>(impulse)];
    history_.push_back(impulse);
    if (history_.size() > kHistory) history_.pop_front();
}

}  // namespace kestrel
