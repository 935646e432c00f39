/*
 * Does calendar and time-span arithmetic on a single 64-bit count of 100 ns ticks, where tick 0 is
 * midnight on 0001-01-01. Calendar fields are not stored: the getters work them out from the
 * ticks, going through a day number and CivilFromDays for dates, and DaysFromCivil makes the way
 * back. Span arithmetic saturates at the 64-bit limits, while adding to a date also clamps to the
 * calendar's range. The Try functions reject bad input instead of clamping it, and write their
 * outputs only on success.
 */
#include "engine/platform/DateTime.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace kestrel {

namespace {

// Shifts the civil algorithm's 1970-based day numbers so that 0001-01-01 becomes day 0.
constexpr std::int64_t kDaysTo1970 = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    // An addition overflows only when both operands have the same sign, so the sign of b alone
    // tells which end was passed.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
    return r;
}

std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    // Subtracting a negative b can only overflow upwards, hence the test is the reverse of the one
    // for addition.
    if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? INT64_MAX : INT64_MIN;
    return r;
}

// value x scale rounded to a whole tick, saturated; NaN counts as zero.
std::int64_t ScaledTicks(double value, std::int64_t scale) {
    const double t = std::round(value * static_cast<double>(scale));
    // NaN and out-of-range values have to be caught before the cast, which is undefined for them.
    if (std::isnan(t)) return 0;
    // 2^63 is exactly representable; anything at or past it does not fit.
    if (t >= 9223372036854775808.0) return INT64_MAX;
    if (t <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<std::int64_t>(t);
}

std::int64_t ClampTicks(std::int64_t t) { return std::clamp<std::int64_t>(t, 0, DateTime::MaxTicks); }

// Days since 0001-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithm).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month offsets below the same in every year.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Months run from March = 0, and (153 * m + 2) / 5 is the number of days before month m:
    // April, month 1, gives 155 / 5 = 31. For 0001-01-01 the month is 10 and doy is 306, so the
    // sum at the end is 306 - 719468 + 719162 = 0.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + kDaysTo1970;
}

struct Civil {
    int year, month, day;
};

// The inverse of DaysFromCivil, over the same years starting in March. Day 0 gives z = 306, year 0
// of the era and month 10, which turn back into January 1 of year 1.
Civil CivilFromDays(std::int64_t days) {
    const std::int64_t z = days - kDaysTo1970 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far in the 400-year era, so that a plain division by 365
    // gives the year; without this, the last days of a leap year would spill into the next.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Months 10 and 11 are January and February, which belong to the following calendar year; the
    // next line adds it back.
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return {y, m, d};
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view s, std::size_t& pos, int count, int& out) {
    // On failure neither pos nor out has changed, since both are written only after the last digit
    // has passed.
    if (pos + count > s.size()) return false;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    pos += count;
    out = v;
    return true;
}

// The part of a second as text with its point, or nothing for a whole second: 5,000,000 ticks give
// ".5". The early return also matters to the trimming loop, which relies on a nonzero digit to
// stop at.
std::string FractionText(std::int64_t ticks) {
    const std::int64_t frac = ticks % TimeSpan::TicksPerSecond;
    if (frac == 0) return {};
    std::string s = fmt::format(".{:07d}", frac);
    while (s.back() == '0') s.pop_back();
    return s;
}

}  // namespace

TimeSpan TimeSpan::FromDays(double days) { return {ScaledTicks(days, TicksPerDay)}; }
TimeSpan TimeSpan::FromHours(double hours) { return {ScaledTicks(hours, TicksPerHour)}; }
TimeSpan TimeSpan::FromMinutes(double minutes) { return {ScaledTicks(minutes, TicksPerMinute)}; }
TimeSpan TimeSpan::FromSeconds(double seconds) { return {ScaledTicks(seconds, TicksPerSecond)}; }
TimeSpan TimeSpan::FromMilliseconds(double ms) { return {ScaledTicks(ms, TicksPerMillisecond)}; }

TimeSpan TimeSpan::Duration() const { return ticks < 0 ? -*this : *this; }
// INT64_MIN has no positive counterpart, so it becomes INT64_MAX; Duration relies on this too.
TimeSpan TimeSpan::operator-() const { return {ticks == INT64_MIN ? INT64_MAX : -ticks}; }
TimeSpan TimeSpan::operator+(TimeSpan other) const { return {SaturatingAdd(ticks, other.ticks)}; }
TimeSpan TimeSpan::operator-(TimeSpan other) const { return {SaturatingSub(ticks, other.ticks)}; }

DateTime DateTime::FromTicks(std::int64_t t) { return {ClampTicks(t)}; }

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Checks each field strictly, so February 30 and a leap second written as :60 both fail, and out
// is then left as it was.
bool DateTime::TryFromCalendar(int year, int month, int day, int hour, int minute, int second, int millisecond,
                               DateTime& out) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    if (day < 1 || day > DaysInMonth(year, month)) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    if (millisecond < 0 || millisecond > 999) return false;
    out.ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                millisecond * TimeSpan::TicksPerMillisecond;
    return true;
}

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // The day comes last because its limit depends on the clamped year and month: 2023-02-31
    // becomes 2023-02-28. With all fields in range, the call below cannot fail.
    day = std::clamp(day, 1, DaysInMonth(year, month));
    DateTime out;
    TryFromCalendar(year, month, day, std::clamp(hour, 0, 23), std::clamp(minute, 0, 59), std::clamp(second, 0, 59),
                    std::clamp(millisecond, 0, 999), out);
    return out;
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    // The calendar spans about 3.2e11 s; the clamp keeps the tick product in range.
    const std::int64_t s = std::clamp<std::int64_t>(seconds, -400'000'000'000LL, 400'000'000'000LL);
    return FromTicks(UnixEpochTicks + s * TimeSpan::TicksPerSecond);
}

std::int64_t DateTime::ToUnixSeconds() const {
    // For 1.5 s before 1970, d is -15,000,000 and the rounding up of its magnitude gives
    // 24,999,999 / 10,000,000 = 2, so the result is -2, not -1.
    const std::int64_t d = ClampTicks(ticks) - UnixEpochTicks;
    // Floor, so instants before 1970 still count whole seconds down.
    return d >= 0 ? d / TimeSpan::TicksPerSecond : -((-d + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
}

// The getters clamp first because ticks can be set directly to a value outside the calendar.
int DateTime::Year() const { return CivilFromDays(ClampTicks(ticks) / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ClampTicks(ticks) / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ClampTicks(ticks) / TimeSpan::TicksPerDay).day; }
int DateTime::Hour() const { return static_cast<int>(ClampTicks(ticks) / TimeSpan::TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ClampTicks(ticks) / TimeSpan::TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ClampTicks(ticks) / TimeSpan::TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ClampTicks(ticks) / TimeSpan::TicksPerMillisecond % 1000); }

// Sunday is 0 and Saturday 6: day 0 gives 1, Monday.
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((ClampTicks(ticks) / TimeSpan::TicksPerDay + 1) % 7);
}

// Counts from 1, so February 1 is 32.
int DateTime::DayOfYear() const {
    const std::int64_t days = ClampTicks(ticks) / TimeSpan::TicksPerDay;
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::Date() const {
    const std::int64_t t = ClampTicks(ticks);
    return {t - t % TimeSpan::TicksPerDay};
}

TimeSpan DateTime::TimeOfDay() const { return {ClampTicks(ticks) % TimeSpan::TicksPerDay}; }

// These round the amount to a whole tick once, before adding; a NaN amount leaves the date where
// it is, apart from the clamp.
DateTime DateTime::AddDays(double days) const { return AddTicks(ScaledTicks(days, TimeSpan::TicksPerDay)); }
DateTime DateTime::AddHours(double hours) const { return AddTicks(ScaledTicks(hours, TimeSpan::TicksPerHour)); }
DateTime DateTime::AddMinutes(double minutes) const { return AddTicks(ScaledTicks(minutes, TimeSpan::TicksPerMinute)); }
DateTime DateTime::AddSeconds(double seconds) const { return AddTicks(ScaledTicks(seconds, TimeSpan::TicksPerSecond)); }
DateTime DateTime::AddMilliseconds(double ms) const { return AddTicks(ScaledTicks(ms, TimeSpan::TicksPerMillisecond)); }
// Saturating before the final clamp keeps a huge span from wrapping round: it ends at MaxTicks, or
// at 0 when negative.
DateTime DateTime::AddTicks(std::int64_t t) const { return {ClampTicks(SaturatingAdd(ClampTicks(ticks), t))}; }
DateTime DateTime::Add(TimeSpan span) const { return AddTicks(span.ticks); }

// Works on the raw ticks of both dates, without the clamp the getters use.
TimeSpan DateTime::operator-(DateTime other) const { return {SaturatingSub(ticks, other.ticks)}; }

std::string DateTime::ToTicksString() const { return std::to_string(ticks); }

bool DateTime::TryParseTicks(std::string_view text, DateTime& out) {
    text = Trim(text);
    if (text.empty()) return false;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const int digit = c - '0';
        // Tested before multiplying, so v can neither overflow nor pass MaxTicks. With a limit of
        // 95 and v = 9, the digit 5 passes (90 / 10 = 9) but 6 does not (89 / 10 = 8).
        if (v > (MaxTicks - digit) / 10) return false;
        v = v * 10 + digit;
    }
    out.ticks = v;
    return true;
}

std::string DateTime::ToIso8601() const {
    // Clamped once here, so that the fields and the fraction come from the same value.
    const DateTime t = FromTicks(ticks);
    return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}{}Z", t.Year(), t.Month(), t.Day(), t.Hour(),
                       t.Minute(), t.Second(), FractionText(t.ticks));
}

std::string DateTime::ToIso8601(int offsetMinutes) const {
    // Keeps the hours to two digits and within what TryParseIso8601 accepts.
    offsetMinutes = std::clamp(offsetMinutes, -(23 * 60 + 59), 23 * 60 + 59);
    const DateTime t = AddMinutes(offsetMinutes);
    // Splitting the magnitude keeps the sign out of the remainder: -90 prints as -01:30.
    const int a = std::abs(offsetMinutes);
    return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}{}{}{:02d}:{:02d}", t.Year(), t.Month(), t.Day(),
                       t.Hour(), t.Minute(), t.Second(), FractionText(t.ticks), offsetMinutes < 0 ? '-' : '+', a / 60,
                       a % 60);
}

// Accepts a date alone or with a time, whose seconds, fraction and zone are optional. A missing
// time means midnight and a missing zone means UTC. The result is in UTC, with the written offset
// returned beside it.
bool DateTime::TryParseIso8601(std::string_view text, DateTime& utc, int& offsetMinutes) {
    const std::string_view s = Trim(text);
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    // The length test has to come before s[pos++], which both reads the separator and steps over
    // it.
    if (!ReadDigits(s, pos, 4, year) || pos >= s.size() || s[pos++] != '-') return false;
    if (!ReadDigits(s, pos, 2, month) || pos >= s.size() || s[pos++] != '-') return false;
    if (!ReadDigits(s, pos, 2, day)) return false;
    int offset = 0;
    if (pos < s.size()) {
        const char sep = s[pos++];
        if (sep != 'T' && sep != 't' && sep != ' ') return false;
        if (!ReadDigits(s, pos, 2, hour) || pos >= s.size() || s[pos++] != ':') return false;
        if (!ReadDigits(s, pos, 2, minute)) return false;
        if (pos < s.size() && s[pos] == ':') {
            ++pos;
            if (!ReadDigits(s, pos, 2, second)) return false;
            if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
                ++pos;
                int digits = 0;
                while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                    // Ticks hold seven places; further digits are dropped.
                    if (digits < 7) fraction = fraction * 10 + (s[pos] - '0');
                    ++digits;
                    ++pos;
                }
                if (digits == 0) return false;
                // Pads to seven places: ".25" is read as 25 and becomes 2,500,000 ticks.
                for (int i = digits; i < 7; ++i) fraction *= 10;
            }
        }
        if (pos < s.size()) {
            const char z = s[pos++];
            if (z == 'Z' || z == 'z') {
                if (pos != s.size()) return false;
            } else if (z == '+' || z == '-') {
                int oh = 0, om = 0;
                if (!ReadDigits(s, pos, 2, oh)) return false;
                // The colon and the minutes are both optional, so +02, +0230 and +02:30 all parse.
                if (pos < s.size() && s[pos] == ':') ++pos;
                if (pos < s.size() && !ReadDigits(s, pos, 2, om)) return false;
                if (pos != s.size() || oh > 23 || om > 59) return false;
                offset = (oh * 60 + om) * (z == '-' ? -1 : 1);
            } else {
                return false;
            }
        }
    }
    DateTime local;
    if (!TryFromCalendar(year, month, day, hour, minute, second, 0, local)) return false;
    // The text holds local time, so the offset is subtracted: 13:30+01:30 is 12:00 UTC.
    const std::int64_t t = local.ticks + fraction - offset * TimeSpan::TicksPerMinute;
    // A valid local date can still leave the calendar here: 0001-01-01T00:00+01:00 falls an hour
    // before tick 0 and is refused.
    if (t < 0 || t > MaxTicks) return false;
    utc.ticks = t;
    offsetMinutes = offset;
    return true;
}

}  // namespace kestrel
