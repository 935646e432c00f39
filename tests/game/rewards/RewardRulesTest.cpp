/*
 * Checks the rules behind missions, chests and the VIP daily reward as plain calculations, without
 * building a scene. Missions are tested mostly on the shipped configuration, chests and bonus
 * items on small hand-made lists. Random draws take their generator as an argument, so a fixed
 * seed repeats a run and a sweep over many seeds shows which results can occur. A chest round
 * keeps state between calls: Begin comes first, then Tap spends a key and Open reveals the prize.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/behaviours/ui/rewards/ChestRound.h"
#include "game/behaviours/ui/rewards/MissionBook.h"
#include "game/behaviours/ui/rewards/VipDailyReward.h"
#include "game/configs/ConfigLoader.h"

namespace kestrel {
namespace {

using Mission = MissionBook::ActiveMission;

// A failed load is recorded with its error text and an empty configuration is returned, so the
// value is not taken from a failed result.
MissionConfigs LoadMissions() {
    auto loaded = ConfigLoader::Load<MissionConfigs>();
    EXPECT_TRUE(loaded) << loaded.error();
    return loaded ? std::move(loaded).value() : MissionConfigs{};
}

MissionConfig Config(MissionType type, std::string id) {
    MissionConfig config;
    config.type = type;
    config.id = std::move(id);
    config.target = 5;
    return config;
}

// The first number counts the locked VIP items. Ten is above the five that the VIP mission needs,
// so that mission stays in the default set.
constexpr MissionBook::LockedItems kManyLocked{10, 10, 10};

// The two calls sit on either side of the limit: with 5 locked VIP items the fifth row is the VIP
// mission, with 4 it is destroy_walls_5. The first four rows are the same.
TEST(MissionBookTest, AFreshProfileGetsTheDefaultSetWithTheVipMissionOnlyWhileFiveVipItemsAreLocked) {
    const MissionConfigs configs = LoadMissions();
    const MissionBook book(configs);
    Rng rng(1);
    const std::vector<Mission> many = book.Repair("", {5, 0, 0}, rng);
    const std::vector<Mission> few = book.Repair("", {4, 0, 0}, rng);
    const std::vector<Mission> expectedStart = {
        {"collect_coins_500", 0}, {"complete_levels_5", 0}, {"defeat_enemies_600", 0}, {"defeat_the_boss_1", 0}};
    // These stop the test on a short list, because the comparisons below read four rows and then
    // index 4.
    ASSERT_EQ(many.size(), 5u);
    ASSERT_EQ(few.size(), 5u);
    EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(), many.begin()));
    EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(), few.begin()));
    EXPECT_EQ(many[4], (Mission{"unlock_vip_items_5", 0}));
    EXPECT_EQ(few[4], (Mission{"destroy_walls_5", 0}));
}

TEST(MissionBookTest, ADamagedListIsRepairedRowByRowKeepingEveryValidRowsProgress) {
    const MissionConfigs configs = LoadMissions();
    const MissionBook book(configs);
    struct Case {
        const char* name;
        const char* stored;
        std::vector<Mission> expected;
    };
    // In the first case two rows are valid and keep progress 1 and 2; three gaps remain and are
    // filled from the default set in its order. complete_levels_5 is added although
    // complete_levels_2 is held, because only an identical id blocks a default. With the repeated
    // id the first row wins, so progress is 40, not 3.
    const Case cases[] = {
        {"unknown ids dropped, the gaps filled from the default set",
         "nonsense:4, complete_levels_2:1, ghost_mission:9, defeat_the_boss_3:2,",
         {{"complete_levels_2", 1},
          {"defeat_the_boss_3", 2},
          {"collect_coins_500", 0},
          {"complete_levels_5", 0},
          {"defeat_enemies_600", 0}}},
        {"missing fields and negative progress read as 0",
         "collect_coins_250, complete_levels_3:-7, destroy_walls_10:, defeat_the_boss_2:x, "
         "collect_coins_1000:12",
         {{"collect_coins_250", 0},
          {"complete_levels_3", 0},
          {"destroy_walls_10", 0},
          {"defeat_the_boss_2", 0},
          {"collect_coins_1000", 12}}},
        {"more than five rows: the first five kept",
         "collect_coins_250:1,complete_levels_3:2,destroy_walls_10:3,defeat_the_boss_2:4,collect_coins_1000:5,"
         "complete_levels_8:6",
         {{"collect_coins_250", 1},
          {"complete_levels_3", 2},
          {"destroy_walls_10", 3},
          {"defeat_the_boss_2", 4},
          {"collect_coins_1000", 5}}},
        {"a repeated id counts once; a default id already held is not added twice",
         "collect_coins_500:40, collect_coins_500:3, complete_levels_5:2",
         {{"collect_coins_500", 40},
          {"complete_levels_5", 2},
          {"defeat_enemies_600", 0},
          {"defeat_the_boss_1", 0},
          {"unlock_vip_items_5", 0}}},
        {"progress beyond the target is kept",
         "defeat_the_boss_1:9",
         {{"defeat_the_boss_1", 9},
          {"collect_coins_500", 0},
          {"complete_levels_5", 0},
          {"defeat_enemies_600", 0},
          {"unlock_vip_items_5", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rng rng(3);
        EXPECT_EQ(book.Repair(c.stored, kManyLocked, rng), c.expected);
    }
}

// Four locked VIP items hold the VIP mission back, while the tens leave the other unlock missions
// free. Each of the 400 seeds draws once into a set. The size check matters because a function
// that returned one fixed id could pass the exclusion checks alone.
TEST(MissionBookTest, TheReplacementIsNeverACurrentIdNorAHeldBackUnlockMission) {
    const MissionConfigs configs = LoadMissions();
    const MissionBook book(configs);
    const std::vector<std::string> current = {"collect_coins_500", "complete_levels_5", "defeat_enemies_600",
                                              "defeat_the_boss_1", "destroy_walls_5"};
    std::set<std::string> drawn;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        Rng rng(seed);
        drawn.insert(book.NextMissionId(current, {4, 10, 10}, rng));
    }
    for (const std::string& id : current) EXPECT_EQ(drawn.count(id), 0u) << id;
    EXPECT_EQ(drawn.count("unlock_vip_items_5"), 0u);
    EXPECT_GT(drawn.size(), 10u);  // the draw really spreads over the list
}

TEST(MissionBookTest, WithEveryMissionExcludedTheReplacementIsTheFallback) {
    MissionConfigs configs;
    configs.configs = {Config(MissionType::CollectCoins, "collect_coins_500"),
                       Config(MissionType::CompleteLevels, "complete_levels_5"),
                       Config(MissionType::UnlockVipItems, "unlock_vip_items_5"),
                       Config(MissionType::UnlockEpicItems, "unlock_epic_items_2"),
                       Config(MissionType::UnlockRareItems, "unlock_rare_items_3")};
    const MissionBook book(configs);
    Rng rng(7);
    // Two missions are current and the three unlock missions are held back, so no candidate is
    // left. The fallback is collect_coins_500, even though it is itself a current id.
    EXPECT_EQ(book.NextMissionId({"collect_coins_500", "complete_levels_5"}, {4, 4, 7}, rng), "collect_coins_500");
    // With enough items locked the unlock missions come back into the draw.
    const std::string drawn = book.NextMissionId({"collect_coins_500", "complete_levels_5"}, {5, 5, 8}, rng);
    EXPECT_NE(drawn, "collect_coins_500");
}

TEST(MissionBookTest, TheWindowCountsDownThirtyMinutes) {
    struct Case {
        double minutes;
        int left;
        const char* text;
    };
    // The input is the time elapsed, not the time left. With 1.5 minutes to go the result is 2,
    // and with 0.5 it is 0, the even neighbour both times. After 95 minutes the result stops at 0,
    // and at -5 it stops at 30 instead of reaching 35.
    const Case cases[] = {
        {0, 30, "30 minutes left"}, {28.4, 2, "2 minutes left"}, {28.5, 2, "2 minutes left"},  // half to even
        {29, 1, "1 minute left"},   {29.5, 0, "0 minutes left"}, {30, 0, "0 minutes left"},
        {95, 0, "0 minutes left"},  {-5, 30, "30 minutes left"},  // the clock set back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        const int left = MissionBook::MinutesLeft(TimeSpan::FromMinutes(c.minutes));
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(MissionBook::TimeLeftText(left), c.text);
    }
}

TEST(MissionBookTest, TheBarStopsAtAHundred) {
    EXPECT_FLOAT_EQ(MissionBook::ProgressPercent(0, 500), 0.0f);
    EXPECT_FLOAT_EQ(MissionBook::ProgressPercent(125, 500), 25.0f);
    EXPECT_FLOAT_EQ(MissionBook::ProgressPercent(900, 500), 100.0f);
}

// --- Chests ---

ShopItemConfig Item(std::string id, ShopItemType type, bool exclusive = false) {
    ShopItemConfig item;
    item.id = std::move(id);
    item.type = type;
    item.isExclusiveItem = exclusive;
    return item;
}

TEST(ChestRoundTest, TheTopPrizeIsTheFirstLockedEpicThenTheFirstLockedOrdinaryVipThenGems) {
    ShopItemConfigs items;
    // The exclusive VIP item stands first, so a choice made by list order alone, or one that
    // ignored the exclusive flag, would return body_1. The flag on hands_3 shows that it does not
    // hold back an Epic item.
    items.configs = {Item("body_1", ShopItemType::Vip, true), Item("body_2", ShopItemType::Vip),
                     Item("hands_3", ShopItemType::Epic, true), Item("legs_4", ShopItemType::Epic),
                     Item("helmet_5", ShopItemType::Rare)};
    struct Case {
        const char* name;
        std::set<std::string> unlocked;
        const char* prize;  // empty: gems
    };
    const Case cases[] = {
        {"an exclusive Epic item can be the prize", {}, "hands_3"},
        {"the next locked Epic", {"hands_3"}, "legs_4"},
        {"every Epic unlocked: the ordinary VIP item, never the exclusive one", {"hands_3", "legs_4"}, "body_2"},
        {"everything unlocked but the exclusive VIP item: gems", {"hands_3", "legs_4", "body_2"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShopItemConfig* prize = ChestRound::ChooseTopPrize(
            items, [&](const std::string& id) { return c.unlocked.count(id) > 0; });
        EXPECT_EQ(prize != nullptr ? prize->id : std::string(), c.prize);
    }
}

TEST(ChestRoundTest, TheTopPrizeIndexIsSixSevenOrEight) {
    std::set<int> drawn;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Rng rng(seed);
        drawn.insert(ChestRound::DrawTopPrizeIndex(rng));
    }
    // Comparing whole sets works both ways: no other index may turn up, and each of the three has
    // to.
    EXPECT_EQ(drawn, (std::set<int>{6, 7, 8}));
}

// Opens every chest, granting keys whenever they run out; returns the order number of the
// chest that held the item (-1 when none did).
int PlayOut(ChestRound& round, Rng& rng) {
    // Chests are tapped in index order and opened one at a time, so the index is also the order
    // number. Keys are granted before the tap, which would fail without one. Coins have to lie in
    // 800 to 1199 and the remaining prizes in 200 to 299.
    int itemAt = -1;
    for (int chest = 0; chest < ChestRound::kChestCount; ++chest) {
        if (round.OffersMoreKeys()) round.GrantKeys();
        EXPECT_TRUE(round.Tap(chest));
        const ChestRound::Prize prize = round.Open(rng);
        if (prize.type == PrizeType::Item) {
            itemAt = chest;
        } else if (prize.type == PrizeType::Coins) {
            EXPECT_GE(prize.amount, 800);
            EXPECT_LE(prize.amount, 1199);
        } else {
            EXPECT_GE(prize.amount, 200);
            EXPECT_LE(prize.amount, 299);
        }
    }
    EXPECT_TRUE(round.IsFinished());
    EXPECT_FALSE(round.OffersMoreKeys());
    return itemAt;
}

// The index counts from 0, so 6 means the seventh chest opened. A round begun without an item has
// to reach the end with none found, which PlayOut reports as -1.
TEST(ChestRoundTest, TheItemIsInTheChestOpenedAtTheTopPrizeIndex) {
    for (int index : {6, 8}) {
        SCOPED_TRACE(index);
        ChestRound round;
        round.Begin("legs_4", index);
        Rng rng(11);
        EXPECT_EQ(PlayOut(round, rng), index);
    }
    ChestRound gems;
    gems.Begin("", 6);
    Rng rng(11);
    EXPECT_EQ(PlayOut(gems, rng), -1);
}

TEST(ChestRoundTest, TheOfferWaitsForTheChestsStillOpening) {
    ChestRound round;
    round.Begin("legs_4", 8);
    Rng rng(2);
    // Three taps spend all the keys before a single chest is open. The offer has to wait for the
    // third Open, not for the last key.
    for (int chest = 0; chest < 3; ++chest) ASSERT_TRUE(round.Tap(chest));
    round.Open(rng);
    EXPECT_FALSE(round.OffersMoreKeys());  // two chests still shaking
    round.Open(rng);
    round.Open(rng);
    EXPECT_TRUE(round.OffersMoreKeys());
}

TEST(ChestRoundTest, ThreeKeysOpenThreeChestsThenTheOfferShows) {
    ChestRound round;
    round.Begin("legs_4", 6);
    Rng rng(5);
    for (int chest = 0; chest < 3; ++chest) {
        EXPECT_FALSE(round.OffersMoreKeys());
        ASSERT_TRUE(round.Tap(chest));
        EXPECT_NE(round.Open(rng).type, PrizeType::Item);
    }
    EXPECT_TRUE(round.OffersMoreKeys());
    EXPECT_FALSE(round.Tap(3));  // no key left
    EXPECT_EQ(round.openedChests(), 3);
    round.GrantKeys();
    EXPECT_FALSE(round.Tap(0));  // already opened
    EXPECT_FALSE(round.Tap(9));
    EXPECT_TRUE(round.Tap(3));
    // The grant gave three keys and one tap was accepted, so 2 are left. The rejected taps on an
    // opened chest and on index 9 cost nothing.
    EXPECT_EQ(round.keys(), 2);
}

// --- VIP daily reward ---

DateTime Day(int day, int hour = 10, int minute = 0) { return DateTime::FromCalendar(2026, 3, day, hour, minute); }

TEST(VipDailyRewardTest, TheCyclePaysEveryUnpaidDayAndItemsOnDaysOneThreeFiveAndSeven) {
    struct Case {
        const char* name;
        DateTime lastPaid;
        DateTime now;
        VipDailyReward::Due due;
    };
    const DateTime never = DateTime::MinValue();
    // Due holds the days paid, how many of them give an item, and the coins at 1000 a day. Paid on
    // day 1 and back on day 8, days 2 to 8 are due: 7 days, 7000 coins, and items for days 3, 5, 7
    // and 8, the last being day 1 of the next cycle. Calendar dates count, not hours, so two
    // minutes across midnight make a new day.
    const Case cases[] = {
        {"day 1, never paid", never, Day(1), {1, 1, 1000}},
        {"paid on day 1, back on day 2", Day(1, 9), Day(2), {1, 0, 1000}},
        {"paid on day 2, back on day 3", Day(2, 9), Day(3), {1, 1, 1000}},
        {"paid on day 1, back on day 8", Day(1, 9), Day(8), {7, 4, 7000}},
        {"never paid, first visit on day 3", never, Day(3), {3, 2, 3000}},
        {"paid at 23:59, back at 00:01", Day(4, 23, 59), Day(5, 0, 1), {1, 1, 1000}},
        {"paid today already", Day(5, 8), Day(5, 22), {0, 0, 0}},
        {"day 14 to day 15: the third cycle starts", Day(14, 9), Day(15), {1, 1, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VipDailyReward::Compute(Day(1, 8), c.lastPaid, c.now), c.due);
    }
}

TEST(VipDailyRewardTest, AFirstSessionAfterTodayPaysDayOneOnceAndTheCycleGoesOnFromThere) {
    const DateTime firstSession = Day(20);  // recorded before the clock was set back to day 10
    // The first session lies ten days after the present here, so counting from it would give a
    // negative day. The visit is treated as day 1 instead.
    const VipDailyReward::Due first = VipDailyReward::Compute(firstSession, DateTime::MinValue(), Day(10));
    EXPECT_EQ(first, (VipDailyReward::Due{1, 1, 1000}));
    // Paid on day 10; day 11 is day 2 of the cycle, not day 1 again.
    EXPECT_EQ(VipDailyReward::Compute(firstSession, Day(10, 11), Day(11)), (VipDailyReward::Due{1, 0, 1000}));
    // The same day again pays nothing.
    EXPECT_EQ(VipDailyReward::Compute(firstSession, Day(10, 11), Day(10, 18)), (VipDailyReward::Due{}));
}

TEST(VipDailyRewardTest, YearsAwayAreCountedWithoutWalkingEveryDayAndTheCoinsStopAtTheLargestInt) {
    const DateTime start = DateTime::FromCalendar(2, 1, 1);
    const VipDailyReward::Due due = VipDailyReward::Compute(start, DateTime::MinValue(),
                                                            DateTime::FromCalendar(9000, 1, 1));
    EXPECT_GT(due.days, 3'000'000);
    // More than three million days at 1000 coins each exceed 2,147,483,647, so the sum has to stop
    // there instead of overflowing. Four of every seven days give an item, and an unfinished last
    // cycle hardly moves that share.
    EXPECT_EQ(due.coins, std::numeric_limits<int>::max());
    EXPECT_NEAR(static_cast<double>(due.itemDays) / due.days, 4.0 / 7.0, 1e-4);
    // An unset first session counts from today.
    EXPECT_EQ(VipDailyReward::Compute(DateTime::MinValue(), DateTime::MinValue(), Day(3)),
              (VipDailyReward::Due{1, 1, 1000}));
}

TEST(VipDailyRewardTest, TheBonusItemsAreTheFirstLockedOrdinaryVipItems) {
    ShopItemConfigs items;
    items.configs = {Item("body_1", ShopItemType::Vip, true), Item("body_2", ShopItemType::Vip),
                     Item("hands_3", ShopItemType::Epic),     Item("legs_4", ShopItemType::Vip),
                     Item("helmet_5", ShopItemType::Vip),     Item("element_6", ShopItemType::Vip)};
    // With legs_4 unlocked, body_1 exclusive and hands_3 an Epic item, three candidates remain:
    // body_2, helmet_5 and element_6. Asking for two returns the first two in list order.
    const auto unlocked = [](const std::string& id) { return id == "legs_4"; };
    std::vector<std::string> ids;
    for (const ShopItemConfig* item : VipDailyReward::BonusItems(items, 2, unlocked)) ids.push_back(item->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"body_2", "helmet_5"}));
    EXPECT_EQ(VipDailyReward::BonusItems(items, 9, unlocked).size(), 3u);  // fewer left than item days
}

}  // namespace
}  // namespace kestrel
