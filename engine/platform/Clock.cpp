/*
 * Hands out the time through one replaceable clock behind a mutex. Install swaps the pointer, and
 * Current falls back to a static system clock while it is null. The system clock reads UTC once
 * and gets local time by adding the zone offset for that same instant; the fake one keeps a UTC
 * value and a clamped offset.
 */
#include "engine/platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

namespace kestrel {

namespace {

constexpr int kMaxOffsetMinutes = 14 * 60;

struct CurrentClock {
    std::mutex mutex;
    std::shared_ptr<Clock> installed;
};

CurrentClock& current() {
    static CurrentClock c;
    return c;
}

int OffsetAt(std::time_t when) {
    std::tm local{};
    // tm_gmtoff is in seconds east of UTC, so 3600 gives 60; a failed conversion counts as UTC.
    if (localtime_r(&when, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace

// Rounding absorbs the small gap between the two separate clock reads.
int Clock::LocalOffsetMinutes() const { return static_cast<int>(std::lround((Now() - UtcNow()).TotalMinutes())); }

Clock& Clock::Current() {
    static SystemClock system;
    CurrentClock& c = current();
    std::lock_guard lock(c.mutex);
    return c.installed ? *c.installed : system;
}

void Clock::Install(std::shared_ptr<Clock> clock) {
    CurrentClock& c = current();
    std::lock_guard lock(c.mutex);
    c.installed = std::move(clock);
}

void Clock::Reset() { Install(nullptr); }

DateTime SystemClock::UtcNow() const {
    using namespace std::chrono;
    // Converts to units of 100 ns, the tick size, so AddTicks can take the count as it is.
    const auto since = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(
        system_clock::now().time_since_epoch());
    return DateTime::UnixEpoch().AddTicks(since.count());
}

DateTime SystemClock::Now() const {
    const DateTime utc = UtcNow();
    return utc.AddMinutes(OffsetAt(static_cast<std::time_t>(utc.ToUnixSeconds())));
}

int SystemClock::LocalOffsetMinutes() const { return OffsetAt(std::time(nullptr)); }

FakeClock::FakeClock() : utc_(DateTime::FromCalendar(2026, 1, 1)) {}

FakeClock::FakeClock(DateTime utc, int offsetMinutes) { Set(utc, offsetMinutes); }

void FakeClock::Set(DateTime utc, int offsetMinutes) {
    utc_ = DateTime::FromTicks(utc.ticks);
    SetOffsetMinutes(offsetMinutes);
}

void FakeClock::SetOffsetMinutes(int offsetMinutes) {
    offsetMinutes_ = std::clamp(offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes);
}

}  // namespace kestrel
