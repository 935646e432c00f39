/*
 * Holds two implementations of number parsing, the default one and one built on strtod, to the
 * same table of accepted and refused texts, for both double and float. The shortest float text is
 * then checked by reading it back, so formatting and parsing have to agree on the exact value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/NumberText.h"

namespace kestrel {
namespace {

struct ParseCase {
    const char* text;
    bool ok;
    double value;  // when ok
};

// What from_chars's general format takes and refuses; the strtod reading must agree.
constexpr ParseCase kParseCases[] = {
    {"1.5", true, 1.5}, {"-0.25", true, -0.25}, {"42", true, 42.0}, {"1e3", true, 1000.0}, {"2.5E-2", true, 0.025},
    {".5", true, 0.5},  {"7.", true, 7.0},      {"", false, 0},     {" 1", false, 0},      {"1 ", false, 0},
    {"+1", false, 0},   {"0x10", false, 0},     {"1,5", false, 0},  {"abc", false, 0},     {"1e", false, 0},
    {"-", false, 0},    {"1e999", false, 0},    {"\t2", false, 0},
};

TEST(NumberTextTest, BothReadingsTakeAndRefuseTheSameTexts) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        for (auto parse : {&ParseDoubleText, &ParseDoubleTextWithStrtod}) {
            // No case parses to -7, so finding it afterwards proves that a refused text left the
            // output alone.
            double out = -7.0;
            EXPECT_EQ(parse(c.text, out), c.ok);
            EXPECT_EQ(out, c.ok ? c.value : -7.0);  // untouched on failure
        }
        for (auto parse : {&ParseFloatText, &ParseFloatTextWithStrtod}) {
            float out = -7.0f;
            EXPECT_EQ(parse(c.text, out), c.ok);
            EXPECT_EQ(out, c.ok ? static_cast<float>(c.value) : -7.0f);
        }
    }
    // Out of float's range both ways but within double's; subnormal floats are numbers.
    for (auto parse : {&ParseFloatText, &ParseFloatTextWithStrtod}) {
        // Float's maximum is about 3.4e38 and its smallest subnormal about 1.4e-45, so 1e39 and
        // 1e-50 are refused while 1e-40 fits. Infinity is accepted when spelled out but not as the
        // result of an overflow.
        float f = -7.0f;
        EXPECT_FALSE(parse("1e39", f));
        EXPECT_FALSE(parse("1e-50", f));
        EXPECT_EQ(f, -7.0f);
        EXPECT_TRUE(parse("1e-40", f));
        EXPECT_EQ(f, 1e-40f);
        EXPECT_TRUE(parse("inf", f));
        EXPECT_TRUE(std::isinf(f));
    }
    double d = 0.0;
    EXPECT_TRUE(ParseDoubleTextWithStrtod("1e39", d));
    // Below double's smallest subnormal, about 4.9e-324, so it is refused rather than read as
    // zero.
    EXPECT_FALSE(ParseDoubleTextWithStrtod("1e-400", d));
}

TEST(NumberTextTest, ShortestTextReadsBackExactly) {
    for (float value : {0.01f, 0.1f, 1.0f / 3.0f, 123456.7f, -2.5e-8f, std::numeric_limits<float>::max()}) {
        const std::string text = ShortestFloatText(value);
        float back = 0.0f;
        EXPECT_TRUE(ParseFloatTextWithStrtod(text, back)) << text;
        EXPECT_EQ(back, value) << text;
    }
    // The float nearest 0.01 is really 0.00999999977..., yet two decimals are enough to identify
    // it. Whole values get no decimal point.
    EXPECT_EQ(ShortestFloatText(0.01f), "0.01");
    EXPECT_EQ(ShortestFloatText(2.0f), "2");
}

}  // namespace
}  // namespace kestrel
