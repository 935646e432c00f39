#pragma once

#include <array>
#include <cstddef>
#include <deque>

#include "engine/services/Haptics.h"

namespace kestrel {

// Desktops have no vibration motor: impulses are counted and the latest ones kept in a list,
// for tests, scripts and anyone curious.
class LocalHaptics final : public Haptics {
public:
    static constexpr std::size_t kHistory = 1000;

    // Impulses played since the last Clear(), by kind.
    int Count(HapticImpulse impulse) const { return counts_[static_cast<std::size_t>(impulse)]; }
    int total() const;
    // The latest kHistory impulses, oldest first.
    const std::deque<HapticImpulse>& history() const { return history_; }
    void Clear();

protected:
    void Play(HapticImpulse impulse) override;

private:
    std::array<int, 5> counts_{};
    std::deque<HapticImpulse> history_;
};

}  // namespace kestrel
