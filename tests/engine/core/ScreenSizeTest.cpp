/*
 * Checks two pure functions by table: one reads a WIDTHxHEIGHT text, the other fits the game's
 * portrait viewport into a surface of any shape. Neither needs an engine, so the cases are plain
 * inputs and expected outputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Screen.h"

namespace kestrel {
namespace {

// Both sides must be plain digits from 1 to 8192, separated by one x in either case. Signs, spaces
// and further parts are refused, as is a number too large for an int.
TEST(ScreenSizeTest, ParsesWidthByHeightAndRefusesTheRest) {
    struct Case {
        std::string text;
        bool ok;
        int width, height;
    };
    const Case cases[] = {
        {"1080x1920", true, 1080, 1920},
        {"1536X2048", true, 1536, 2048},
        {"1x1", true, 1, 1},
        {"8192x8192", true, 8192, 8192},
        {"8193x100", false, 0, 0},
        {"0x100", false, 0, 0},
        {"-5x100", false, 0, 0},
        {"+5x100", false, 0, 0},
        {"100x", false, 0, 0},
        {"x100", false, 0, 0},
        {"100", false, 0, 0},
        {"100x200x3", false, 0, 0},
        {" 100x200", false, 0, 0},
        {"100x200 ", false, 0, 0},
        {"", false, 0, 0},
        {"99999999999x1", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Neither 7 nor 9 is an accepted result, so they reveal a partial write. In "100x" the
        // width alone is readable, yet both outputs must stay as they were.
        int w = 7, h = 9;
        EXPECT_EQ(Screen::ParseSize(c.text, w, h), c.ok) << c.text;
        EXPECT_EQ(w, c.ok ? c.width : 7) << c.text;
        EXPECT_EQ(h, c.ok ? c.height : 9) << c.text;
    }
}

// A square of 1000 gives a column of 1000 * 3 / 4 = 750, with (1000 - 750) / 2 = 125 on the left.
// At 1920x1080 the width is 1080 * 9 / 16 = 607.5, cut to 607, and the offset 656.5 is cut to 656.
// An empty surface still yields a 1x1 viewport, so the size is never zero.
TEST(ScreenSizeTest, WideSurfacesLetterboxThePortraitGame) {
    struct Case {
        int w, h;
        Screen::Viewport expected;
    };
    const Case cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}},   // 9:16 as it is
        {1080, 2340, {0, 0, 1080, 2340}},   // 9:19.5 as it is
        {1536, 2048, {0, 0, 1536, 2048}},   // 3:4 is the widest portrait shape laid out whole
        {1000, 1000, {125, 0, 750, 1000}},  // squarer: a 3:4 column
        {1920, 1080, {656, 0, 607, 1080}},  // landscape: the phone shape in the middle
        {0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        const Screen::Viewport v = Screen::GameViewport(c.w, c.h);
        EXPECT_EQ(v.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(v.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(v.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(v.height, c.expected.height) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace kestrel
