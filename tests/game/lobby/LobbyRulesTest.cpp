/*
 * Checks three static rules of MidUIBehaviour without booting the game: the cooldown label, the
 * upward shift of the main buttons and the state of the page arrows. Each test runs a table of
 * inputs with their expected results, and a failing row prints its input.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/behaviours/ui/MidUIBehaviour.h"

namespace kestrel {
namespace {

TEST(LobbyRulesTest, TheCooldownLabelCountsDownAndStopsAtThirtyWhenTheClockGoesBack) {
    struct Case {
        TimeSpan elapsed;
        const char* label;
    };
    const auto at = [](int minutes, int seconds) { return TimeSpan::FromSeconds(minutes * 60.0 + seconds); };
    // The label runs one second below the time left: after 10:05, 19:55 remain and it reads 19:54.
    // A negative elapsed time is capped at 30:00.
    const Case cases[] = {
        {at(0, 0), "00:29:59"},   {at(10, 5), "00:19:54"},   {at(29, 59), "00:00:00"},
        {at(0, -10), "00:30:00"}, {at(-5, -10), "00:30:00"}, {at(-90, 0), "00:30:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MidUIBehaviour::FormatCooldown(c.elapsed), c.label) << c.elapsed.TotalSeconds();
}

TEST(LobbyRulesTest, TheMainButtonsRiseOnScreensWiderThanOneToTwo) {
    struct Case {
        float aspect;
        int height;
        float offset;
    };
    // The limit itself, 0.5, gets no shift.
    const Case cases[] = {
        {0.75f, 1600, 50.0f}, {0.6f, 1800, 50.0f}, {0.5625f, 1920, 120.0f}, {0.5f, 2160, 0.0f}, {0.45f, 2400, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MidUIBehaviour::MainButtonsOffset(c.aspect, c.height), c.offset, 0.01f) << c.aspect;
}

TEST(LobbyRulesTest, ThePageArrowsAndTheirMarksFollowThePage) {
    using A = MidUIBehaviour::Arrows;
    struct Case {
        int page;
        int pages;
        std::vector<int> withNewItems;
        A arrows;  // left, left mark, right, right mark
    };
    // Pages count from 1. A mark needs a new item on some page further to that side: on page 4 of
    // 5, items on 1 and 5 mark both arrows, while an item on the current page marks neither.
    const Case cases[] = {
        {1, 2, {}, {false, false, true, false}},
        {1, 2, {1}, {false, false, true, false}},
        {1, 5, {3}, {false, false, true, true}},
        // One page still offers the right arrow; the store decides what a missing page means.
        {1, 1, {}, {false, false, true, false}},
        {2, 2, {1}, {true, true, false, false}},
        {2, 3, {3}, {true, false, true, true}},
        {3, 3, {1, 2}, {true, true, false, false}},
        {3, 4, {4}, {true, false, true, true}},
        {4, 5, {1, 5}, {true, true, true, true}},
        {4, 4, {4}, {true, false, false, false}},
        {5, 5, {1}, {true, true, false, false}},
        {5, 5, {5}, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MidUIBehaviour::ArrowsFor(c.page, c.pages, c.withNewItems), c.arrows)
            << "page " << c.page << " of " << c.pages;
    }
}

}  // namespace
}  // namespace kestrel
