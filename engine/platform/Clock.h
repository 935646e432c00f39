#pragma once

#include <memory>

#include "engine/platform/DateTime.h"

namespace kestrel {

// Wall-clock time. Now() is local time: its ticks include the offset from UTC, so values
// saved from Now() jump with daylight saving or a zone change; UtcNow() does not.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime UtcNow() const = 0;
    virtual DateTime Now() const = 0;
    // Local minus UTC, in minutes (+60 for UTC+01:00).
    virtual int LocalOffsetMinutes() const;

    // The process-wide clock: a SystemClock unless one was installed.
    static Clock& Current();
    // Installing null restores the system clock.
    static void Install(std::shared_ptr<Clock> clock);
    static void Reset();
};

// The operating system's clock and zone.
class SystemClock final : public Clock {
public:
    DateTime UtcNow() const override;
    DateTime Now() const override;
    int LocalOffsetMinutes() const override;
};

// A clock tests and scripts set and move by hand.
class FakeClock final : public Clock {
public:
    FakeClock();
    explicit FakeClock(DateTime utc, int offsetMinutes = 0);

    DateTime UtcNow() const override { return utc_; }
    DateTime Now() const override { return utc_.AddMinutes(offsetMinutes_); }
    int LocalOffsetMinutes() const override { return offsetMinutes_; }

    void Set(DateTime utc, int offsetMinutes = 0);
    void Advance(TimeSpan span) { utc_ = utc_.Add(span); }
    // Offsets are clamped to +-14 h, the widest real zones.
    void SetOffsetMinutes(int offsetMinutes);

private:
    DateTime utc_;
    int offsetMinutes_ = 0;
};

}  // namespace kestrel
