// The shops' rules without a screen: cells, selection, paging, timers and exchanges.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/behaviours/ui/shop/RewardsShopRules.h"
#include "game/behaviours/ui/shop/SkinsShopRules.h"

namespace kestrel {
namespace {

// The defaults describe an ordinary body item, so callers spell out exclusivity or a department
// only where it matters.
ShopItemConfig Item(const std::string& id, ShopItemType type, int price, bool exclusive = false,
                    ShopDepartment department = ShopDepartment::Body) {
    ShopItemConfig config;
    config.id = id;
    config.type = type;
    config.price = price;
    config.isExclusiveItem = exclusive;
    config.department = department;
    return config;
}

// Two VIP, three Epic (the first exclusive) and one Rare body item, and a hands item that
// must never show on the body tab.
ShopItemConfigs Catalog() {
    ShopItemConfigs configs;
    // The hands item leads the list, so without the department filter it would take cell 0 from
    // body_5.
    configs.configs = {
        Item("hands_1", ShopItemType::Vip, 2, false, ShopDepartment::Hands),
        Item("body_5", ShopItemType::Vip, 2),
        Item("body_8", ShopItemType::Vip, 3),
        Item("body_28", ShopItemType::Epic, 8000, true),
        Item("body_6", ShopItemType::Epic, 1500),
        Item("body_7", ShopItemType::Epic, 2000),
        Item("body_1", ShopItemType::Rare, 0),
    };
    return configs;
}

// The set is captured by value, so the returned function outlives the argument. The view is turned
// into a string because the set is keyed by strings.
SkinsShopRules::IsUnlockedFn Owned(std::set<std::string> ids) {
    return [ids](std::string_view id) { return ids.count(std::string(id)) > 0; };
}

// The 36 cells form three blocks of 12: VIP from 0, Epic from 12 and Rare from 24. Each block
// fills from its own start, so two VIP items leave cells 2 to 11 as coming soon instead of pulling
// the Epic items forward.
TEST(SkinsShopRulesTest, CellsTakeTheirRarityInListOrderAndShowTheRestAsComingSoon) {
    const std::vector<ShopCell> cells = SkinsShopRules::FillCells(Catalog(), ShopDepartment::Body, Owned({"body_5"}),
                                                                  false);
    ASSERT_EQ(cells.size(), 36u);
    EXPECT_EQ(cells[0].id, "body_5");
    EXPECT_TRUE(cells[0].isUnlocked);
    EXPECT_EQ(cells[1].id, "body_8");
    EXPECT_FALSE(cells[1].isUnlocked);
    EXPECT_TRUE(cells[2].isComingSoon);
    EXPECT_TRUE(cells[2].id.empty());
    // The exclusive Epic item shows as coming soon until the player has it.
    EXPECT_EQ(cells[12].id, "body_28");
    // The held-back item keeps its id and its place, unlike the unfilled cell 2. So body_6 stays
    // in cell 13 whether or not body_28 is owned.
    EXPECT_TRUE(cells[12].isComingSoon);
    EXPECT_EQ(cells[13].id, "body_6");
    EXPECT_EQ(cells[24].id, "body_1");
    EXPECT_EQ(cells[24].type, ShopItemType::Rare);
    EXPECT_TRUE(cells[25].isComingSoon);

    // Only the owned set differs from the first grid, so ownership alone turns the exclusive item
    // from coming soon to unlocked.
    const std::vector<ShopCell> owned = SkinsShopRules::FillCells(Catalog(), ShopDepartment::Body, Owned({"body_28"}),
                                                                  false);
    EXPECT_FALSE(owned[12].isComingSoon);
    EXPECT_TRUE(owned[12].isUnlocked);
}

TEST(SkinsShopRulesTest, MoreItemsOfARarityThanCellsShowsOnlyTheFirstOnes) {
    ShopItemConfigs configs;
    // Fourteen VIP items meet twelve VIP cells: body_13 and body_14 are dropped and must not spill
    // into the Epic block at cell 12.
    for (int i = 1; i <= 14; ++i) configs.configs.push_back(Item("body_" + std::to_string(i), ShopItemType::Vip, 1));
    const std::vector<ShopCell> cells = SkinsShopRules::FillCells(configs, ShopDepartment::Body, Owned({}), false);
    EXPECT_EQ(cells[11].id, "body_12");
    for (int i = 12; i < 36; ++i) EXPECT_TRUE(cells[static_cast<std::size_t>(i)].isComingSoon) << i;
}

TEST(SkinsShopRulesTest, UnderUnlockAllItemsEveryFilledCellIsUnlocked) {
    // Nothing is owned here; the last argument alone unlocks the items, including the exclusive
    // one that would otherwise be coming soon.
    const std::vector<ShopCell> cells = SkinsShopRules::FillCells(Catalog(), ShopDepartment::Body, Owned({}), true);
    for (const ShopCell& cell : cells) {
        if (cell.id.empty()) continue;
        EXPECT_TRUE(cell.isUnlocked) << cell.id;
        EXPECT_FALSE(cell.isComingSoon) << cell.id;
    }
    // With no locked cell left, neither mode has an item to choose.
    EXPECT_EQ(SkinsShopRules::OpeningSelection(cells, OpeningMode::FirstLockedVip), "");
    EXPECT_EQ(SkinsShopRules::OpeningSelection(cells, OpeningMode::FirstLockedEpic), "");
}

TEST(SkinsShopRulesTest, TheOpeningModeChoosesTheFirstLockedItemOfItsRaritySkippingExclusiveEpics) {
    struct Case {
        std::set<std::string> owned;
        OpeningMode mode;
        const char* expected;
    };
    const Case cases[] = {
        {{}, OpeningMode::FirstSlot, ""},
        {{}, OpeningMode::FirstLockedVip, "body_5"},
        {{"body_5"}, OpeningMode::FirstLockedVip, "body_8"},
        // Every VIP item owned: the empty id, which selects the first VIP cell.
        {{"body_5", "body_8"}, OpeningMode::FirstLockedVip, ""},
        // body_28 is exclusive (and owned here, so it shows): still skipped.
        {{"body_28"}, OpeningMode::FirstLockedEpic, "body_6"},
        {{"body_6"}, OpeningMode::FirstLockedEpic, "body_7"},
    };
    // The choice is made from filled cells, not from the catalogue, so each case rebuilds the grid
    // for its owned set. With body_5 owned, cell 0 is unlocked and the search goes on to body_8 in
    // cell 1.
    for (const Case& c : cases) {
        const std::vector<ShopCell> cells = SkinsShopRules::FillCells(Catalog(), ShopDepartment::Body, Owned(c.owned),
                                                                      false);
        EXPECT_EQ(SkinsShopRules::OpeningSelection(cells, c.mode), c.expected) << static_cast<int>(c.mode);
    }
    const std::vector<ShopCell> cells = SkinsShopRules::FillCells(Catalog(), ShopDepartment::Body, Owned({}), false);
    EXPECT_EQ(SkinsShopRules::FindSelection(cells, "", 1), 0);
}

TEST(SkinsShopRulesTest, APageOfComingSoonCellsSelectsNothing) {
    ShopItemConfigs configs;
    configs.configs = {Item("body_5", ShopItemType::Vip, 2), Item("body_6", ShopItemType::Epic, 1500)};
    const std::vector<ShopCell> cells = SkinsShopRules::FillCells(configs, ShopDepartment::Body, Owned({}), false);
    EXPECT_EQ(SkinsShopRules::FindSelection(cells, "", 1), 0);
    EXPECT_EQ(SkinsShopRules::FindSelection(cells, "", 2), 12);
    // Without an id the page decides: page 1 gives cell 0 and page 2 gives cell 12, but page 3 has
    // no Rare item here, hence -1.
    EXPECT_EQ(SkinsShopRules::FindSelection(cells, "", 3), -1);
    // A known id wins over the page, so body_6 is found in cell 12 although page 3 was asked for.
    // An unknown id gives -1 and does not fall back to the page's first item.
    EXPECT_EQ(SkinsShopRules::FindSelection(cells, "body_6", 3), 12);
    EXPECT_EQ(SkinsShopRules::FindSelection(cells, "body_99", 1), -1);
}

TEST(SkinsShopRulesTest, TheSwipeThresholdScalesWithTheScreenWidth) {
    // Both results fit 150 pixels per 1080 of width, cut to a whole number: 1000 × 150 / 1080 is
    // 138.9, which gives 138.
    EXPECT_EQ(SkinsShopRules::SwipeThreshold(1000), 138);
    EXPECT_EQ(SkinsShopRules::SwipeThreshold(1080), 150);
    struct Case {
        float moved;
        int step;
    };
    // The finger must move further than the threshold: exactly 138 does nothing. A move to the
    // right steps back a page and a move to the left steps forward.
    for (const Case& c : {Case{138.0f, 0}, Case{139.0f, -1}, Case{-138.0f, 0}, Case{-139.0f, 1}}) {
        EXPECT_EQ(SkinsShopRules::SwipePageStep(500.0f + c.moved, 500.0f, 1000), c.step) << c.moved;
    }
    EXPECT_FLOAT_EQ(SkinsShopRules::PageX(1), 0.0f);
    EXPECT_FLOAT_EQ(SkinsShopRules::PageX(3), -1760.0f);
    // A page number past the end stops at the position of page 3.
    EXPECT_FLOAT_EQ(SkinsShopRules::PageX(7), -1760.0f);
}

TEST(RewardsShopRulesTest, OfferTimersRunTwentyFourHoursFromTheTapAndNeverShowANegativeTime) {
    const DateTime tap = DateTime::FromCalendar(2026, 3, 1, 10, 0, 0);
    // Never started: open at once.
    const DateTime fresh = RewardsShopRules::EffectiveTimerStart(DateTime::MinValue(), tap);
    // The check comes 0.06 seconds after the tap, so a timer that was never started must count as
    // over almost immediately.
    EXPECT_FALSE(RewardsShopRules::IsTimerRunning(fresh, tap.AddMinutes(0.001)));
    struct Case {
        double minutesAfter;
        bool running;
        const char* label;
    };
    // The label runs one second behind the full day, starting at 23:59:59. After 90.5 minutes,
    // 22:29:30 remain and 22:29:29 shows. At 1440 minutes the label is held at zero while the
    // timer still counts as running; it ends only beyond that.
    const Case cases[] = {
        {0.0, true, "23:59:59"},
        {1.0 / 60.0, true, "23:59:58"},
        {90.5, true, "22:29:29"},
        {1440.0, true, "00:00:00"},
        {1440.0 + 1.0 / 60.0, false, "00:00:00"},
        // The clock set back an hour: the full 24 hours show, and the timer runs until the
        // start plus 24 hours.
        {-60.0, true, "23:59:59"},
    };
    for (const Case& c : cases) {
        const DateTime now = tap.AddMinutes(c.minutesAfter);
        EXPECT_EQ(RewardsShopRules::IsTimerRunning(tap, now), c.running) << c.minutesAfter;
        EXPECT_EQ(RewardsShopRules::TimerText(tap, now), c.label) << c.minutesAfter;
    }
    // A reward waiting to be claimed takes precedence over a running timer.
    EXPECT_EQ(RewardsShopRules::State(true, true), FreeOfferState::RewardWaiting);
    EXPECT_EQ(RewardsShopRules::State(false, true), FreeOfferState::TimerRunning);
    EXPECT_EQ(RewardsShopRules::State(false, false), FreeOfferState::Open);
}

TEST(RewardsShopRulesTest, ThePacksAndRewardsOfTheTable) {
    EXPECT_EQ(RewardsShopRules::TicketsPack(PackSize::Tiny)->gems, 400);
    EXPECT_EQ(RewardsShopRules::TicketsPack(PackSize::Medium)->amount, 30);
    // A size without a pack gives an empty optional, so callers must check before reading it.
    EXPECT_FALSE(RewardsShopRules::TicketsPack(PackSize::Big).has_value());
    EXPECT_EQ(RewardsShopRules::CoinsPack(PackSize::Huge)->gems, 5000);
    EXPECT_EQ(RewardsShopRules::CoinsPack(PackSize::Huge)->amount, 100000);
    EXPECT_FALSE(RewardsShopRules::CoinsPack(static_cast<PackSize>(9)).has_value());
    EXPECT_EQ(RewardsShopRules::RewardOf(IapShopRewardType::TicketCoins).tickets, 1);
    EXPECT_EQ(RewardsShopRules::RewardOf(IapShopRewardType::TicketCoins).coins, 200);
    EXPECT_STREQ(RewardsShopRules::PlacementOf(IapShopRewardType::Gems), "iap_shop_free_gems_reward");
}

}  // namespace
}  // namespace kestrel
