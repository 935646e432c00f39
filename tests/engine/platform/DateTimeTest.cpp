/*
 * Checks the tick-based DateTime and TimeSpan types: calendar conversion, validation, arithmetic,
 * and the tick-string and ISO 8601 text forms. A tick is 100 nanoseconds, counted from
 * 0001-01-01T00:00:00, so expected values are either literal tick counts or dates built by
 * FromCalendar. That makes the first test the anchor: it ties FromCalendar to literal ticks before
 * later tests use it to state their expectations. Two styles of input handling run through the
 * cases. The Try functions report bad input through their result and leave the outputs alone,
 * while the plain factories and operators clamp or saturate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/DateTime.h"

namespace kestrel {
namespace {

TEST(DateTimeTest, CalendarFieldsMatchKnownTicks) {
    struct Case {
        int y, m, d;
        std::int64_t ticks;
        int dayOfWeek, dayOfYear;
    };
    // The rows cover both ends of the calendar and leap-day effects. March 1 is day 61 in 1600, a
    // leap year (31 + 29 + 1), but day 60 in 2026. Day of week counts from Sunday as 0: 0001-01-01
    // is a Monday, and 584082 days later, two days past a whole number of weeks, 1600-03-01 gives
    // 3 for Wednesday.
    const Case cases[] = {
        {1, 1, 1, 0, 1, 1},
        {1600, 3, 1, 504'646'848'000'000'000, 3, 61},
        {1970, 1, 1, DateTime::UnixEpochTicks, 4, 1},
        {2024, 2, 29, 638'447'616'000'000'000, 4, 60},
        {2026, 3, 1, 639'079'200'000'000'000, 0, 60},
        {9999, 12, 31, 3'155'378'112'000'000'000, 5, 365},
    };
    for (const Case& c : cases) {
        const DateTime t = DateTime::FromCalendar(c.y, c.m, c.d);
        EXPECT_EQ(t.ticks, c.ticks) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
    }
    // Calendar input stops at milliseconds, and one millisecond is 10000 ticks. The latest instant
    // FromCalendar can express is therefore 9999 ticks short of MaxTicks.
    const DateTime last = DateTime::FromCalendar(9999, 12, 31, 23, 59, 59, 999);
    EXPECT_EQ(last.ticks, DateTime::MaxTicks - 9999);
    EXPECT_EQ(DateTime::FromCalendar(2024, 12, 31).DayOfYear(), 366);
}

TEST(DateTimeTest, EveryFewDaysRoundTripsThroughTheCalendar) {
    // The step is just under 330 days, which gives about eleven thousand samples over the whole
    // range. The odd hour count and the extra 12345 ticks keep shifting the time of day and the
    // part below a millisecond, so the samples do not all fall on round times. The sum cannot
    // overflow, as MaxTicks is far below the 64-bit limit.
    for (std::int64_t t = 0; t <= DateTime::MaxTicks; t += 7919 * TimeSpan::TicksPerHour + 12345) {
        const DateTime d = DateTime::FromTicks(t);
        const DateTime back = DateTime::FromCalendar(d.Year(), d.Month(), d.Day(), d.Hour(), d.Minute(), d.Second(),
                                                     d.Millisecond());
        // FromCalendar has no argument finer than a millisecond, so the trip loses that remainder.
        // For the second sample it is 2345 ticks, from 12345 % 10000.
        ASSERT_EQ(back.ticks, t - t % TimeSpan::TicksPerMillisecond) << t;
        // Date and TimeOfDay must split the ticks without losing any, including the part the
        // calendar fields drop.
        ASSERT_EQ(d.Date().ticks + d.TimeOfDay().ticks, t);
    }
}

TEST(DateTimeTest, CalendarValidation) {
    DateTime out;
    // 2000 is divisible by 400 and has a February 29; 1900 is a century year that is not, so the
    // same day is refused.
    EXPECT_TRUE(DateTime::TryFromCalendar(2000, 2, 29, 0, 0, 0, 0, out));
    EXPECT_FALSE(DateTime::TryFromCalendar(1900, 2, 29, 0, 0, 0, 0, out));
    EXPECT_FALSE(DateTime::TryFromCalendar(2026, 13, 1, 0, 0, 0, 0, out));
    EXPECT_FALSE(DateTime::TryFromCalendar(0, 1, 1, 0, 0, 0, 0, out));
    EXPECT_FALSE(DateTime::TryFromCalendar(2026, 1, 1, 24, 0, 0, 0, out));
    EXPECT_FALSE(DateTime::TryFromCalendar(2026, 1, 1, 0, 0, 0, 1000, out));
    // The clamping form never fails.
    EXPECT_EQ(DateTime::FromCalendar(2023, 2, 31), DateTime::FromCalendar(2023, 2, 28));
    // Fields are clamped one by one: year -5, month 0 and day 0 rise to 1, hour -1 rises to 0,
    // minute and second 99 drop to 59, and 5000 ms drops to 999. The day limit depends on the
    // month, which is why February 31 above becomes the 28th.
    EXPECT_EQ(DateTime::FromCalendar(-5, 0, 0, -1, 99, 99, 5000), DateTime::FromCalendar(1, 1, 1, 0, 59, 59, 999));
    EXPECT_EQ(DateTime::FromCalendar(INT32_MAX, INT32_MAX, INT32_MAX).Year(), 9999);
}

TEST(DateTimeTest, TimeSpanComponentsAndTotals) {
    // 3723.5 seconds is 3600 + 120 + 3.5, hence the components 1, 2, 3 and 500.
    const TimeSpan s = TimeSpan::FromSeconds(3723.5);
    EXPECT_EQ(s.Hours(), 1);
    EXPECT_EQ(s.Minutes(), 2);
    EXPECT_EQ(s.Seconds(), 3);
    EXPECT_EQ(s.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(s.TotalMinutes(), 3723.5 / 60.0);

    // Minutes wraps at the hour; TotalMinutes does not.
    const TimeSpan seventyFive = TimeSpan::FromMinutes(75);
    EXPECT_EQ(seventyFive.Minutes(), 15);
    EXPECT_DOUBLE_EQ(seventyFive.TotalMinutes(), 75.0);

    // Components truncate toward zero and carry the sign, so -90 seconds is -1 minute and -30
    // seconds, not -2 minutes and +30. The cast of TotalMinutes further down truncates -1.5 the
    // same way and agrees with Minutes.
    const TimeSpan negative = TimeSpan::FromSeconds(-90);
    EXPECT_EQ(negative.Minutes(), -1);
    EXPECT_EQ(negative.Seconds(), -30);
    EXPECT_DOUBLE_EQ(negative.TotalMinutes(), -1.5);
    EXPECT_EQ(static_cast<int>(negative.TotalMinutes()), -1);
    EXPECT_EQ(negative.Duration(), TimeSpan::FromSeconds(90));

    const TimeSpan dayAndTwo = TimeSpan::FromDays(1) + TimeSpan::FromHours(2);
    EXPECT_EQ(dayAndTwo.Days(), 1);
    EXPECT_EQ(dayAndTwo.Hours(), 2);
    EXPECT_DOUBLE_EQ(dayAndTwo.TotalHours(), 26.0);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(1.5).TotalMilliseconds(), 1.5);
    EXPECT_LT(TimeSpan::FromMinutes(1), TimeSpan::FromSeconds(61));
}

TEST(DateTimeTest, ArithmeticSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan::FromTicks(1), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue() - TimeSpan::FromTicks(1), TimeSpan::MinValue());
    // The lowest 64-bit integer has no positive counterpart, so a plain sign flip there would
    // overflow. Negation and Duration must both land on MaxValue instead.
    EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::MinValue().Duration(), TimeSpan::MaxValue());
    // Converting an out-of-range double to an integer is undefined in C++, so the factories must
    // test the value first. Huge and infinite inputs go to the nearer limit, and NaN, which has no
    // nearer limit, becomes zero.
    EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
    EXPECT_EQ(TimeSpan::FromDays(-std::numeric_limits<double>::infinity()), TimeSpan::MinValue());
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());

    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddTicks(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(std::numeric_limits<double>::infinity()), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromTicks(-5), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromTicks(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ((DateTime::MaxValue() - DateTime::MinValue()).ticks, DateTime::MaxTicks);

    // Fields set by hand outside the range still read as a valid date.
    const DateTime wild{INT64_MIN};
    EXPECT_EQ(wild.Year(), 1);
    EXPECT_EQ(wild.ToIso8601(), "0001-01-01T00:00:00Z");
    // The raw difference here is 2^64 - 1, which a signed 64-bit count cannot hold, so subtraction
    // has to saturate too.
    EXPECT_EQ((DateTime{INT64_MAX} - wild), TimeSpan::MaxValue());
}

TEST(DateTimeTest, AddingSpansAndSubtractingInstants) {
    // 30 minutes before the end of February in a common year, so small additions cross the hour,
    // day and month together.
    const DateTime start = DateTime::FromCalendar(2026, 2, 28, 23, 30);
    EXPECT_EQ(start.AddMinutes(45), DateTime::FromCalendar(2026, 3, 1, 0, 15));
    EXPECT_EQ(start.AddDays(-365), DateTime::FromCalendar(2025, 2, 28, 23, 30));
    EXPECT_EQ(start.AddHours(1.5).Hour(), 1);
    EXPECT_EQ(start.Add(TimeSpan::FromSeconds(30)).Second(), 30);
    EXPECT_EQ(start + TimeSpan::FromDays(1) - TimeSpan::FromDays(1), start);
    // 0.00005 ms is half a tick. It rounds up to one; truncation would leave the instant
    // unchanged.
    EXPECT_EQ(start.AddMilliseconds(0.00005).ticks, start.ticks + 1);
    EXPECT_EQ(start.Date(), DateTime::FromCalendar(2026, 2, 28));

    // 23:30 on February 28 to 01:02:03 on March 2 is one day plus 1:32:03. Swapping the operands
    // negates the components.
    const TimeSpan gap = DateTime::FromCalendar(2026, 3, 2, 1, 2, 3) - start;
    EXPECT_EQ(gap.Days(), 1);
    EXPECT_EQ(gap.Hours(), 1);
    EXPECT_EQ(gap.Minutes(), 32);
    EXPECT_EQ(gap.Seconds(), 3);
    EXPECT_EQ((start - DateTime::FromCalendar(2026, 3, 2, 1, 2, 3)).Minutes(), -32);
    EXPECT_EQ(DateTime::FromUnixSeconds(86400).ToUnixSeconds(), 86400);
    // One tick after -1 s is -0.9999999 s. The conversion rounds down to -1, where truncation
    // toward zero would give 0.
    EXPECT_EQ(DateTime::FromUnixSeconds(-1).AddTicks(1).ToUnixSeconds(), -1);
    // Multiplying this many seconds by the ticks per second would overflow, so the limit has to
    // apply before the result is formed.
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MIN), DateTime::MinValue());
}

TEST(DateTimeTest, TickStringRoundTrip) {
    // The 7 extra ticks lie below a millisecond, so a text form that kept milliseconds alone would
    // fail.
    const DateTime t = DateTime::FromCalendar(2026, 3, 1, 10, 30, 15, 250).AddTicks(7);
    DateTime back;
    ASSERT_TRUE(DateTime::TryParseTicks(t.ToTicksString(), back));
    EXPECT_EQ(back, t);

    struct Case {
        const char* text;
        bool ok;
        std::int64_t ticks;
    };
    // Whitespace around the digits is accepted, but inside them it is not, and neither is a sign,
    // a prefix or a fraction. The two longest numbers fail for different reasons: one is MaxTicks
    // + 1, which still fits 64 bits, and the other does not fit at all.
    const Case cases[] = {
        {"638765280000000000", true, 638765280000000000},
        {" 42\n", true, 42},
        {"0", true, 0},
        {"3155378975999999999", true, DateTime::MaxTicks},
        {"3155378976000000000", false, 0},
        {"99999999999999999999999", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"-1", false, 0},
        {"+1", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
        {"0x10", false, 0},
        {"1.5", false, 0},
    };
    for (const Case& c : cases) {
        // 123 is a marker: a failed parse must leave the output as it was.
        DateTime out{123};
        EXPECT_EQ(DateTime::TryParseTicks(c.text, out), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(out.ticks, c.ok ? c.ticks : 123) << '"' << c.text << '"';
    }
}

TEST(DateTimeTest, Iso8601Parsing) {
    const DateTime ten = DateTime::FromCalendar(2026, 3, 1, 10);
    struct Case {
        const char* text;
        DateTime utc;
        int offset;
    };
    // The offset is minutes ahead of UTC and is subtracted to get the instant: 10:00+02:00 is
    // 08:00 UTC, and 10:00-05:30 is 15:30 UTC. Text without an offset is read as UTC. Fraction
    // digits past the seventh are cut off, since rounding .123456789 would end in 568 rather than
    // 567.
    const Case good[] = {
        {"2026-03-01T10:00:00Z", ten, 0},
        {"2026-03-01T10:00:00+02:00", ten.AddHours(-2), 120},
        {"2026-03-01T10:00:00+0200", ten.AddHours(-2), 120},
        {"2026-03-01T10:00+02", ten.AddHours(-2), 120},
        {"2026-03-01T10:00:00-05:30", ten.AddMinutes(330), -330},
        {"2026-03-01 10:00", ten, 0},
        {"2026-03-01t10:00:00z", ten, 0},
        {" 2026-03-01 ", DateTime::FromCalendar(2026, 3, 1), 0},
        {"2026-03-01T10:00:00.1234567Z", ten.AddTicks(1234567), 0},
        {"2026-03-01T10:00:00.5Z", ten.AddMilliseconds(500), 0},
        {"2026-03-01T10:00:00.123456789Z", ten.AddTicks(1234567), 0},
        {"2026-03-01T00:30+01:00", DateTime::FromCalendar(2026, 2, 28, 23, 30), 60},
    };
    for (const Case& c : good) {
        DateTime utc;
        // 999 is no expected offset, so rows expecting 0 prove that the parser wrote it.
        int offset = 999;
        ASSERT_TRUE(DateTime::TryParseIso8601(c.text, utc, offset)) << c.text;
        EXPECT_EQ(utc, c.utc) << c.text;
        EXPECT_EQ(offset, c.offset) << c.text;
    }
    // Some rows are well formed but out of range. Midnight on 0001-01-01 at +01:00 is an hour
    // before the first instant, and the 9999 row at -01:00 falls after the last. The final row
    // uses full-width digits, which must not count as ASCII ones.
    const char* bad[] = {"",
                         "junk",
                         "2026-3-1",
                         "2026-13-01",
                         "2026-02-30",
                         "2026-03-01T",
                         "2026-03-01T25:00",
                         "2026-03-01T10:60",
                         "2026-03-01T10:00:00.Z",
                         "2026-03-01T10:00Zx",
                         "2026-03-01T10:00+24:00",
                         "2026-03-01T10:00+02:0",
                         "2026-03-01X10:00",
                         "0001-01-01T00:00+01:00",
                         "9999-12-31T23:59:59-01:00",
                         "２０２６-03-01"};
    for (const char* text : bad) {
        DateTime utc{77};
        int offset = 5;
        EXPECT_FALSE(DateTime::TryParseIso8601(text, utc, offset)) << text;
        EXPECT_EQ(utc.ticks, 77);
        EXPECT_EQ(offset, 5);
    }
}

TEST(DateTimeTest, Iso8601RoundTrip) {
    // 1200000 ticks is 0.12 s. Trailing zeros of the fraction are dropped, and whole seconds print
    // no fraction, as the next two checks show.
    const DateTime t = DateTime::FromCalendar(2026, 3, 1, 10, 5, 9).AddTicks(1200000);
    EXPECT_EQ(t.ToIso8601(), "2026-03-01T10:05:09.12Z");
    EXPECT_EQ(DateTime::FromCalendar(2026, 3, 1, 10).ToIso8601(120), "2026-03-01T12:00:00+02:00");
    EXPECT_EQ(DateTime::FromCalendar(2026, 3, 1, 10).ToIso8601(-330), "2026-03-01T04:30:00-05:30");
    for (int offset : {0, 60, -330, 840}) {
        DateTime utc;
        int parsedOffset = 0;
        ASSERT_TRUE(DateTime::TryParseIso8601(t.ToIso8601(offset), utc, parsedOffset));
        EXPECT_EQ(utc, t);
        EXPECT_EQ(parsedOffset, offset);
    }
    DateTime utc;
    int offset = 0;
    // The last instant ends in .9999999, so it survives only if all seven fraction digits are
    // written and read back.
    ASSERT_TRUE(DateTime::TryParseIso8601(DateTime::MaxValue().ToIso8601(), utc, offset));
    EXPECT_EQ(utc, DateTime::MaxValue());
}

}  // namespace
}  // namespace kestrel
