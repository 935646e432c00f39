#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrel {

// A signed duration in ticks of 100 ns. Arithmetic saturates at MinValue/MaxValue instead
// of overflowing, and the From* factories clamp out-of-range or NaN input.
struct TimeSpan {
    std::int64_t ticks = 0;

    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 600'000'000;
    static constexpr std::int64_t TicksPerHour = 36'000'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;

    static constexpr TimeSpan FromTicks(std::int64_t t) { return TimeSpan{t}; }
    // Rounded to the nearest tick.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan Zero() { return TimeSpan{0}; }
    static constexpr TimeSpan MinValue() { return TimeSpan{INT64_MIN}; }
    static constexpr TimeSpan MaxValue() { return TimeSpan{INT64_MAX}; }

    // Components: whole days, then 0-23 hours, 0-59 minutes, 0-59 seconds, 0-999 ms; the
    // sign of each follows the span (-90 s has Minutes() == -1 and Seconds() == -30).
    int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>((ticks / TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((ticks / TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks / TicksPerSecond) % 60); }
    int Milliseconds() const { return static_cast<int>((ticks / TicksPerMillisecond) % 1000); }

    // The whole span as a fraction of the unit.
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    TimeSpan Duration() const;
    TimeSpan operator-() const;
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
};

// A calendar instant in ticks of 100 ns since 0001-01-01 00:00:00 (proleptic Gregorian, no
// leap seconds). It carries no zone: whether a value is local or UTC is the caller's to know,
// and subtraction ignores it. Every operation clamps to [MinValue, MaxValue].
struct DateTime {
    std::int64_t ticks = 0;

    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    static constexpr DateTime MinValue() { return DateTime{0}; }
    static constexpr DateTime MaxValue() { return DateTime{MaxTicks}; }
    static constexpr DateTime UnixEpoch() { return DateTime{UnixEpochTicks}; }

    // Clamps ticks into [0, MaxTicks].
    static DateTime FromTicks(std::int64_t ticks);
    // Out-of-range fields are clamped (month into 1-12, day into the month, ...).
    static DateTime FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                 int millisecond = 0);
    // Rejects out-of-range fields instead.
    static bool TryFromCalendar(int year, int month, int day, int hour, int minute, int second, int millisecond,
                                DateTime& out);
    static DateTime FromUnixSeconds(std::int64_t seconds);
    std::int64_t ToUnixSeconds() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    // 1-366.
    int DayOfYear() const;
    // The same day at midnight.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;

    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime Add(TimeSpan span) const;

    TimeSpan operator-(DateTime other) const;
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    friend constexpr auto operator<=>(DateTime, DateTime) = default;
    friend constexpr bool operator==(DateTime, DateTime) = default;

    // The decimal tick count, as saved in settings ("638765280000000000").
    std::string ToTicksString() const;
    // Digits only (surrounding ASCII spaces allowed); rejects signs, junk, overflow and
    // values past MaxValue. `out` is untouched on failure.
    static bool TryParseTicks(std::string_view text, DateTime& out);

    // "YYYY-MM-DDTHH:MM:SS[.fffffff]Z", reading this value as UTC.
    std::string ToIso8601() const;
    // "YYYY-MM-DDTHH:MM:SS[.fffffff]+HH:MM", reading this value as UTC and printing it at the
    // given offset from UTC.
    std::string ToIso8601(int offsetMinutes) const;
    // Accepts "2026-03-01", "2026-03-01T10:00", "2026-03-01 10:00:00", fractions of a second,
    // and a zone of "Z", "+02:00", "+0200" or "+02". Without a zone the text is taken as UTC.
    // `utc` receives the instant in UTC, `offsetMinutes` the written offset (local = utc +
    // offset). Both are untouched on failure.
    static bool TryParseIso8601(std::string_view text, DateTime& utc, int& offsetMinutes);
};

}  // namespace kestrel
