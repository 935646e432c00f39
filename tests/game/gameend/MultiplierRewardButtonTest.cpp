/*
 * Checks how the reward button turns a needle angle into a multiplier, and what it shows and calls
 * as a result. One table of angles serves twice: first against the static ZoneForAngle, then
 * against a live button with its needle held at the same angles. Further tests let the needle
 * swing freely and start the button directly through Init, with callbacks that count how it was
 * left.
 */
#include <cmath>
#include <optional>
#include <set>

#include <fmt/format.h>

#include <gtest/gtest.h>

#include "GameEndRig.h"
#include "engine/ui/Image.h"

namespace kestrel::testing {
namespace {

using Zone = MultiplierRewardButton::ZoneLabel;

struct NeedleCase {
    float angle;
    int multiplier;
    Zone label;
};

// Several rows sit on a zone's edge: 66 still reads x3 and 66.01 reads x2, while 19.5 still reads
// x5 and 19.51 reads x3. The x5 zone spans the zero point, so both 342 and 19.5 belong to it. The
// label separates left from right where the multiplier is the same.
const NeedleCase kNeedleCases[] = {
    {88.0f, 2, Zone::X2Left},   {40.0f, 3, Zone::X3Left},   {0.0f, 5, Zone::X5},       {300.0f, 3, Zone::X3Right},
    {272.0f, 2, Zone::X2Right}, {66.0f, 3, Zone::X3Left},   {19.5f, 5, Zone::X5},      {342.0f, 5, Zone::X5},
    {294.5f, 3, Zone::X3Right}, {265.0f, 2, Zone::X2Right}, {66.01f, 2, Zone::X2Left}, {19.51f, 3, Zone::X3Left},
};

TEST(MultiplierRewardButton, ZonesByNeedleAngle) {
    for (const NeedleCase& c : kNeedleCases) {
        SCOPED_TRACE(c.angle);
        const auto zone = MultiplierRewardButton::ZoneForAngle(c.angle);
        ASSERT_TRUE(zone.has_value());
        EXPECT_EQ(zone->multiplier, c.multiplier);
        EXPECT_EQ(zone->label, c.label);
    }
    // Off the dial the result is empty, not a default multiplier; 264.9 lies just short of the
    // edge at 265.
    for (float between : {90.0f, 180.0f, 264.9f}) {
        EXPECT_FALSE(MultiplierRewardButton::ZoneForAngle(between).has_value()) << between;
    }
}

TEST(MultiplierRewardButton, ANeedleHeldOnTheDialPicksItsZoneAndHighlightsItsLabel) {
    GameEndRig rig;
    rig.screen->ShowLevelCompleted(10, 1.0f, {});
    MultiplierRewardButton* button = rig.multiplier();
    for (const NeedleCase& c : kNeedleCases) {
        SCOPED_TRACE(c.angle);
        // From the far side of the dial, so every case is a change of zone.
        rig.HoldNeedleAt(c.multiplier == 5 ? 40.0f : 0.0f);
        rig.HoldNeedleAt(c.angle);
        EXPECT_EQ(button->currentMultiplier(), c.multiplier);
        ASSERT_EQ(button->highlightedLabel(), c.label);
        rig.Seconds(0.25f);
        for (int i = 0; i < 5; ++i) {
            // Relies on the five labels having the values 0 to 4. After 0.25 s only the
            // highlighted one stands at 1.1, which also shows that the previous one has shrunk
            // back.
            const auto label = static_cast<Zone>(i);
            EXPECT_NEAR(button->ZoneLabelOf(label)->transform()->localScale().x, label == c.label ? 1.1f : 1.0f, 1e-3f);
        }
        EXPECT_EQ(GameEndRig::Text(button->coinsCollectedLabelSmallLabel), fmt::format("+{}", 10 * c.multiplier));
        // Ten coins bring 10 / 4 = 2 gems, rounded down before multiplying, so x5 shows +10 and
        // not +12.
        EXPECT_EQ(GameEndRig::Text(button->gemsCollectedLabelSmallLabel), fmt::format("+{}", 2 * c.multiplier));
    }
    // Below the dial nothing changes.
    rig.HoldNeedleAt(180.0f);
    // These values are left over from the last row of the table, 19.51 degrees; a row added after
    // it would change them.
    EXPECT_EQ(button->currentMultiplier(), 3);
    EXPECT_EQ(button->highlightedLabel(), Zone::X3Left);
}

TEST(MultiplierRewardButton, TheNeedleSwingsOverEveryZoneAndBackEndlessly) {
    GameEndRig rig;
    rig.screen->ShowLevelCompleted(10, 1.0f, {});
    MultiplierRewardButton* button = rig.multiplier();
    EXPECT_EQ(button->type(), MultiplierButtonType::GemsAndCoins);
    // Resting at the left end, the multiplier is already 2 and nothing is highlighted.
    EXPECT_EQ(button->currentMultiplier(), 2);
    EXPECT_FALSE(button->highlightedLabel().has_value());
    std::set<int> seen;
    std::set<Zone> labels;
    float lowest = 360.0f;
    // Six seconds of frames, enough for the needle to cross the dial and visit the five zones.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        rig.Frames(1);
        seen.insert(button->currentMultiplier());
        if (button->highlightedLabel()) labels.insert(*button->highlightedLabel());
        const float a = button->NeedleAngle();
        // Angles right of the top read as 360 and downwards, so the smallest reading above 180 is
        // the furthest point on that side. It must come within a degree of 272, as the needle is
        // sampled once a frame.
        if (a > 180.0f) lowest = std::min(lowest, a);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 5}));
    EXPECT_EQ(labels.size(), 5u);
    EXPECT_NEAR(lowest, 272.0f, 1.0f);
    EXPECT_TRUE(button->isNeedleSwinging());
}

TEST(MultiplierRewardButton, LayoutsByTypeAndOneContinuation) {
    struct Case {
        MultiplierButtonType type;
        bool small, coinBig, gemBig;
        const char* big;
    };
    for (const Case c : {Case{MultiplierButtonType::CoinsOnly, false, true, false, "+40"},
                         Case{MultiplierButtonType::GemsOnly, false, false, true, "+6"},
                         Case{MultiplierButtonType::GemsAndCoins, true, false, false, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameEndRig rig;
        rig.data().SetTotalTickets(c.type == MultiplierButtonType::GemsOnly ? 3 : 0);
        // Init is called here without opening the screen, so the screen object is switched on by
        // hand; Active looks at the parents too and would otherwise report false throughout.
        rig.screen->gameObject()->SetActive(true);
        MultiplierRewardButton* button = rig.multiplier();
        int rewarded = 0, refused = 0, chosen = 0;
        // With 20 coins and 3 gems, x2 gives the +40 and +6 expected in the table. The callbacks
        // only count, so no payment is involved.
        button->Init(
            c.type, 20, 3, [&](int m) { ++rewarded, chosen = m; }, [&] { ++refused; });
        EXPECT_EQ(GameEndRig::Active(button->ticketIcon), c.type == MultiplierButtonType::GemsOnly);
        EXPECT_EQ(GameEndRig::Active(button->coinIconSmall), c.small);
        EXPECT_EQ(GameEndRig::Active(button->gemIconSmall), c.small);
        EXPECT_EQ(GameEndRig::Active(button->gemsCollectedLabelSmallLabel), c.small);
        EXPECT_EQ(GameEndRig::Active(button->coinIconBig), c.coinBig);
        EXPECT_EQ(GameEndRig::Active(button->gemIconBig), c.gemBig);
        EXPECT_EQ(GameEndRig::Active(button->coinsOrGemsCollectedBigLabel), !c.small);
        EXPECT_TRUE(GameEndRig::Active(button->noThanksButton));
        EXPECT_FALSE(button->noThanksButton->interactable());
        rig.HoldNeedleAt(88.0f);  // left x2
        if (c.big != nullptr) {
            EXPECT_EQ(GameEndRig::Text(button->coinsOrGemsCollectedBigLabel), c.big);
        }
        GameEndRig::Click(button->rewardButton);
        rig.Seconds(2.5f);
        // By now the refusal button has had time to become usable, but the first reward click has
        // settled the choice: neither callback may run again, and the chosen multiplier stays 2.
        GameEndRig::Click(button->noThanksButton);
        GameEndRig::Click(button->rewardButton);
        EXPECT_EQ(rewarded, 1);
        EXPECT_EQ(refused, 0);
        EXPECT_EQ(chosen, 2);
    }
}

}  // namespace
}  // namespace kestrel::testing
