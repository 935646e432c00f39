/*
 * Checks number formatting with custom patterns, the separators chosen by culture name, and the
 * half-to-even rounding helpers. Most pattern tests walk a table of value, pattern and expected
 * text, and print the row on failure. The two halves use different tie rules: patterns round a
 * half away from zero on a shortened decimal form, while the helpers send exact halves to the even
 * neighbour. Expected values must not be carried from one to the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/platform/Format.h"

namespace kestrel {
namespace {

struct DoubleCase {
    double value;
    const char* pattern;
    const char* expected;
};

// Values are reduced to 15 significant digits before rounding half away from zero, so the
// binary noise of 0.15 or 1.005 never decides a tie.
TEST(FormatTest, CustomPatternsOnDoubles) {
    // 1.005 is stored slightly below that value, but to 15 digits it is 1.00500000000000, a tie
    // that rounds up to 1.01. In patterns, 0 forces a digit while # omits one that is not needed,
    // so zero under # prints nothing. A trailing comma divides by 1000 (1234567 becomes 1,235) and
    // % multiplies by 100. Semicolons separate positive, negative and zero sections. The section
    // depends on the rounded value: -0.01 at one decimal is zero, so it prints nil.
    const DoubleCase cases[] = {
        {0.15, "0.0", "0.2"},
        {2.25, "0.0", "2.3"},
        {0.05, "0.0", "0.1"},
        {1.0, "0.0", "1.0"},
        {99.96, "0.0", "100.0"},
        {1.005, "0.00", "1.01"},
        {0.125, "0.00", "0.13"},
        {1234.0, "0.00", "1234.00"},
        {0.0, "0.00", "0.00"},
        {3.0, "0.##", "3"},
        {3.10, "0.##", "3.1"},
        {3.456, "0.##", "3.46"},
        {0.004, "0.##", "0"},
        {3.45, "0.#", "3.5"},
        {3.04, "0.#", "3"},
        {1234567.5, "#,0", "1,234,568"},
        {999.5, "#,0", "1,000"},
        {12.0, "#,0", "12"},
        {0.0, "#,0", "0"},
        {-1234.0, "#,0", "-1,234"},
        {1e21, "#,0", "1,000,000,000,000,000,000,000"},
        {1234.5678, "#,0.##", "1,234.57"},
        {5.0, "00", "05"},
        {123.0, "00", "123"},
        {4.5, "00", "05"},
        {3.5, "00", "04"},
        {0.001, "000", "000"},
        {0.5, ".0", ".5"},
        {0.0, ".0", ".0"},
        {1.25, ".0", "1.3"},
        {12.34, ".0", "12.3"},
        {0.0, "#", ""},
        {0.4, "#", ""},
        {7.5, "#", "8"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        // Negatives that round to zero lose their sign, as the game's runtime prints them.
        {-0.04, "0.0", "0.0"},
        {-0.0, "0.0", "0.0"},
        {-0.4, "0", "0"},
        {-0.05, "0.0", "-0.1"},
        {1234567.0, "#,0,", "1,235"},
        {0.256, "0%", "26%"},
        {5.0, "0' pts'", "5 pts"},
        {5.0, "x\\#0", "x#5"},
        {-5.0, "0;(0)", "(5)"},
        {0.0, "0;(0);zero", "zero"},
        {-0.01, "0.0;(0.0);nil", "nil"},
        {0.1, "", "0.1"},
        {1e20, "", "1E+20"},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(Format::Custom(c.value, c.pattern), c.expected) << c.value << " with \"" << c.pattern << "\"";
    }
}

struct FloatCase {
    float value;
    const char* pattern;
    const char* expected;
};

TEST(FormatTest, FloatsUseSevenSignificantDigits) {
    // 16777217 needs 25 bits and is stored as the float 16777216; seven digits of that give
    // 16,777,220. The 0.1f row would print 0.1000000015 if the float were widened to double and
    // formatted with 15 digits.
    const FloatCase cases[] = {
        {2.675f, "0.00", "2.68"},           {1.15f, "0.0", "1.2"}, {0.1f, "0.0000000000", "0.1000000000"},
        {16777217.0f, "#,0", "16,777,220"}, {0.5f, ".0", ".5"},    {0.1f, "", "0.1"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(Format::Custom(c.value, c.pattern), c.expected) << c.value << " with \"" << c.pattern << "\"";
    }
}

TEST(FormatTest, IntegersKeepEveryDigit) {
    EXPECT_EQ(Format::Custom(5, "00"), "05");
    EXPECT_EQ(Format::Custom(1234567, "#,0"), "1,234,567");
    // All 19 digits are expected here, and the magnitude does not fit a signed 64-bit integer, so
    // it cannot be had by negating the value.
    EXPECT_EQ(Format::Custom(std::numeric_limits<std::int64_t>::min(), "#,0"), "-9,223,372,036,854,775,808");
    // The unsigned maximum is expected with 15 significant digits: 184467440737095|51615 rounds up
    // at the bar and the rest is filled with zeros.
    EXPECT_EQ(Format::Custom(std::uint64_t{18446744073709551615ULL}, "0"), "18446744073709600000");
    EXPECT_EQ(Format::Custom(0, "#"), "");
    EXPECT_EQ(Format::Custom(42, ""), "42");
}

TEST(FormatTest, NonFiniteValuesPrintWords) {
    // The pattern is ignored for these values, including its grouping and decimals.
    EXPECT_EQ(Format::Custom(std::nan(""), "0.0"), "NaN");
    EXPECT_EQ(Format::Custom(std::numeric_limits<double>::infinity(), "#,0"), "Infinity");
    EXPECT_EQ(Format::Custom(-std::numeric_limits<float>::infinity(), "0"), "-Infinity");
}

TEST(FormatTest, OddPatternsNeitherCrashNorLoseLiterals) {
    // A pattern without a digit placeholder prints its literals and no number. An open quote runs
    // to the end of the pattern, and a lone backslash at the end is dropped.
    EXPECT_EQ(Format::Custom(5.0, "abc"), "abc");
    EXPECT_EQ(Format::Custom(5.0, "'unterminated"), "unterminated");
    EXPECT_EQ(Format::Custom(5.0, "0\\"), "5");
    EXPECT_EQ(Format::Custom(5.0, ";;;"), "");
    // 1e308 has 309 digits before the point; the point and one decimal make 311, so a small fixed
    // buffer would not do.
    EXPECT_EQ(Format::Custom(1e308, "0.0").size(), 311u);
    EXPECT_EQ(Format::Custom(5e-324, "0.0"), "0.0");
}

TEST(FormatTest, CultureSeparators) {
    const double v = 1234567.891;
    EXPECT_EQ(Format::Custom(v, "#,0.##", Culture::ForName("en-US")), "1,234,567.89");
    EXPECT_EQ(Format::Custom(v, "#,0.##", Culture::ForName("de-DE")), "1.234.567,89");
    EXPECT_EQ(Format::Custom(v, "#,0.##", Culture::ForName("fr-FR")), "1\u00A0234\u00A0567,89");
    EXPECT_EQ(Format::Custom(v, "#,0.##", Culture::ForName("es-MX")), "1,234,567.89");
    EXPECT_EQ(Format::Custom(v, "#,0.##", Culture::ForName("de-CH")), "1\u2019234\u2019567.89");
    EXPECT_EQ(Format::Custom(3.5, "0.0", Culture::ForName("ru")), "3,5");
    EXPECT_EQ(Format::Custom(0.5, ".0", Culture::ForName("pt-BR")), ",5");

    struct NameCase {
        const char* name;
        const char* group;
        const char* decimal;
    };
    // Names match without regard to case, with _ or -, and with an encoding suffix ignored. An
    // unlisted region such as de-LU falls back to its language, though a region can differ from
    // it, as es-MX and de-CH do above. Unknown or empty names get the invariant separators.
    const NameCase names[] = {
        {"en", ",", "."},      {"de_DE.UTF-8", ".", ","}, {"DE-de", ".", ","}, {"de-LU", ".", ","},
        {"es", ".", ","},      {"pt", ".", ","},          {"it-IT", ".", ","}, {"nl", ".", ","},
        {"pl", "\u00A0", ","}, {"tr", ".", ","},          {"ja-JP", ",", "."}, {"zh-Hans", ",", "."},
        {"ko", ",", "."},      {"xx-YY", ",", "."},       {"", ",", "."},      {"C", ",", "."},
    };
    for (const NameCase& n : names) {
        const Culture c = Culture::ForName(n.name);
        EXPECT_EQ(c.groupSeparator, n.group) << n.name;
        EXPECT_EQ(c.decimalSeparator, n.decimal) << n.name;
    }
    EXPECT_EQ(Culture::ForName("de_DE.UTF-8").name, "de-DE");
    EXPECT_EQ(Culture::ForName("xx-YY").name, Culture::Invariant().name);
}

TEST(FormatTest, RoundHalfToEven) {
    const std::pair<double, double> whole[] = {{0.5, 0.0}, {1.5, 2.0},    {2.5, 2.0},  {-2.5, -2.0},
                                               {3.5, 4.0}, {2.4999, 2.0}, {-0.5, -0.0}};
    // The comparison uses ==, for which -0.0 equals 0.0, so the -0.5 row accepts either zero.
    for (auto [in, out] : whole) EXPECT_EQ(RoundHalfToEven(in), out) << in;

    // Ties are judged on the scaled double: 2.345 x 100 lands just above 234.5 and 1.035 x 100
    // just below 103.5; exact ties go to even.
    EXPECT_DOUBLE_EQ(RoundHalfToEven(2.345, 2), 2.35);
    EXPECT_DOUBLE_EQ(RoundHalfToEven(1.035, 2), 1.03);
    EXPECT_DOUBLE_EQ(RoundHalfToEven(0.125, 2), 0.12);
    EXPECT_DOUBLE_EQ(RoundHalfToEven(0.375, 2), 0.38);
    EXPECT_DOUBLE_EQ(RoundHalfToEven(2.5, 0), 2.0);
    // Digit counts outside the usable range must do no harm: 99 leaves the value as it is, and -3
    // acts like 0 rather than rounding to thousands.
    EXPECT_DOUBLE_EQ(RoundHalfToEven(1.23456, 99), 1.23456);
    EXPECT_DOUBLE_EQ(RoundHalfToEven(1.5, -3), 2.0);
    EXPECT_EQ(RoundHalfToEven(1e300, 2), 1e300);
    EXPECT_TRUE(std::isnan(RoundHalfToEven(std::nan(""), 2)));

    EXPECT_EQ(RoundToIntHalfEven(2.5), 2);
    EXPECT_EQ(RoundToIntHalfEven(3.5), 4);
    EXPECT_EQ(RoundToIntHalfEven(-3.5), -4);
    // Values beyond int are clamped and NaN gives 0, because a direct cast of them would be
    // undefined.
    EXPECT_EQ(RoundToIntHalfEven(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToIntHalfEven(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(RoundToIntHalfEven(std::nan("")), 0);
}

}  // namespace
}  // namespace kestrel
