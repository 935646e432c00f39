/*
 * Checks how a level's tallies become mission progress in the player's profile. One test drives
 * the character through coins and walls and lets it report. The others call the popup directly and
 * compare the stored string, which holds id:progress entries that each end in a comma. All of them
 * work on a profile and popup built anew by MissionsRig, so each sets the stored missions or
 * unlocked items it depends on first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../character/CharacterRig.h"
#include "game/behaviours/game/level/CoinBehaviour.h"
#include "game/behaviours/game/level/ObstacleBehaviour.h"
#include "game/behaviours/ui/MissionsPopupBehaviour.h"

namespace kestrel::testing {
namespace {

using Mission = MissionsPopupBehaviour::ActiveMission;

// The character's rig with a missions popup reading the shipped mission records.
struct MissionsRig : CharacterRig {
    MissionsRig() {
        Engine::ConstructionScope scope;
        missions = GameObject::Create("MissionsPopup")->AddComponent<MissionsPopupBehaviour>();
        character->missionsPopupBehaviour = missions;
    }
    // A wall block the dash knocks away, in the wall group `wall`.
    ObstacleBehaviour* Block(const std::string& wall) {
        Engine::ConstructionScope scope;
        GameObject* group = GameObject::Create(wall);
        return GameObject::Create("Block", group->transform())->AddComponent<ObstacleBehaviour>();
    }
    MissionsPopupBehaviour* missions = nullptr;
};

TEST(MissionsProgressTest, TheCharacterReportsItsTalliesWithEachWallCountedOnce) {
    MissionsRig rig;
    rig.data().SetActiveMissions(
        "collect_coins_500:10,complete_levels_5:1,defeat_the_boss_1:0,destroy_walls_5:0,destroy_walls_10:3,");
    rig.Spawn<CoinBehaviour>("Coin1", Vec3(0.0f, 1.0f, 0.3f));
    rig.Frames(2);
    // The second coin appears only after the first has had two frames to be collected.
    rig.Spawn<CoinBehaviour>("Coin2", Vec3(0.1f, 1.0f, 0.3f));
    rig.Frames(2);
    ASSERT_EQ(rig.character->CoinsCollected(), 2);
    rig.character->Attack("Attack1");
    // Four blocks, but only two different group names, so the tally is two walls, kept in the
    // order they were first hit.
    for (const char* wall : {"Wall_1", "Wall_1", "Wall_2", "Wall_1"}) rig.character->OnObstacleInRange(rig.Block(wall));
    EXPECT_EQ(rig.character->wallsDestroyedIds(), (std::vector<std::string>{"Wall_1", "Wall_2"}));

    // Two coins, one level, the boss and two walls are added: 10 + 2 = 12, 1 + 1 = 2, 0 + 1 = 1,
    // and both wall missions grow by 2.
    rig.character->UpdateMissionsProgress(true);
    EXPECT_EQ(rig.data().ActiveMissions(),
              "collect_coins_500:12,complete_levels_5:2,defeat_the_boss_1:1,destroy_walls_5:2,destroy_walls_10:5,");
    // Reporting again adds the same tallies again (12 + 2 = 14, 5 + 2 = 7), so a caller must
    // report once per level. Passing false leaves the boss mission at 1.
    rig.character->UpdateMissionsProgress(false);
    EXPECT_EQ(rig.data().ActiveMissions(),
              "collect_coins_500:14,complete_levels_5:3,defeat_the_boss_1:1,destroy_walls_5:4,destroy_walls_10:7,");
}

// The profile string before the report, and the one expected after it.
struct StoredCase {
    const char* name;
    std::string stored;
    std::string expected;
};

class ActiveMissionsStorageTest : public ::testing::TestWithParam<StoredCase> {};

// Each report of one completed level with 3 coins and 1 wall, on what the profile holds.
TEST_P(ActiveMissionsStorageTest, ProgressIsStoredInTheProfileFormat) {
    MissionsRig rig;
    rig.data().SetActiveMissions(GetParam().stored);
    // The first argument counts coins, the second walls and the fifth completed levels; the rest
    // stay zero, so missions of other kinds must keep their progress.
    rig.missions->UpdateMissionProgress(3, 1, 0, 0, 1, 0, 0, 0);
    EXPECT_EQ(rig.data().ActiveMissions(), GetParam().expected);
}

// Worked values: in Untidy, x reads as 0 and becomes 1, +2 reads as 2 and becomes 3, and 99999 + 3
// = 100002 shows that progress runs on past the goal of 1000. In TooFewKnown the added row
// collect_coins_500 starts at 0 and already receives this report's 3 coins. In Saturated,
// 2147483646 + 3 would overflow a 32-bit int, so it stops at 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Stored, ActiveMissionsStorageTest,
    ::testing::Values(
        // A fresh profile: the shipped items leave more than five VIP items locked.
        StoredCase{"Empty", "",
                   "collect_coins_500:3,complete_levels_5:1,defeat_enemies_600:0,defeat_the_boss_1:0,"
                   "unlock_vip_items_5:0,"},
        // Blanks around entries, a progress that is no number, a sixth entry dropped.
        StoredCase{"Untidy",
                   "  collect_coins_250:7 , complete_levels_2:x,, defeat_enemies_50:4 ,"
                   "destroy_walls_20:+2,collect_coins_1000:99999,complete_levels_3:5, ",
                   "collect_coins_250:10,complete_levels_2:1,defeat_enemies_50:4,destroy_walls_20:3,"
                   "collect_coins_1000:100002,"},
        // Unknown ids leave four known missions: they keep their progress and the fifth row
        // comes from the default set.
        StoredCase{"TooFewKnown",
                   "collect_coins_250:7,nope:1,complete_levels_2:1,defeat_enemies_50:4,destroy_walls_20:2,",
                   "collect_coins_250:10,complete_levels_2:2,defeat_enemies_50:4,destroy_walls_20:3,"
                   "collect_coins_500:3,"},
        // A progress at the top of the range stays there.
        StoredCase{"Saturated",
                   "collect_coins_500:2147483646,complete_levels_5:0,defeat_enemies_600:0,"
                   "defeat_the_boss_1:0,destroy_walls_5:0,",
                   "collect_coins_500:2147483647,complete_levels_5:1,defeat_enemies_600:0,defeat_the_boss_1:0,"
                   "destroy_walls_5:1,"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ActiveMissionsStorageTest, EntriesAreReadAsTheProfileWritesThem) {
    // An entry without a number counts as 0, anything after a second colon is ignored, and a
    // negative number is kept as it is.
    EXPECT_EQ(MissionsPopupBehaviour::ReadEntries(" a:1 ,b, ,c:2:3,d:-4 ,"),
              (std::vector<Mission>{{"a", 1}, {"b", 0}, {"c", 2}, {"d", -4}}));
    EXPECT_TRUE(MissionsPopupBehaviour::ReadEntries(" , ,").empty());
    EXPECT_EQ(MissionsPopupBehaviour::FormatActiveMissions({{"a", 1}, {"b", 0}}), "a:1,b:0,");
}

TEST(ActiveMissionsStorageTest, WithFewerThanFiveVipItemsLockedTheDefaultSetDestroysWalls) {
    MissionsRig rig;
    ShopItemConfigs items;
    for (int n = 1; n <= 6; ++n) {
        ShopItemConfig item;
        // Gives body_91 to body_96. The profile joins ids without a separator, so ids of equal
        // length keep one from being found inside another.
        item.id = "body_" + std::to_string(90 + n);
        item.type = ShopItemType::Vip;
        items.configs.push_back(item);
    }
    rig.missions->shopItemConfigs = items;
    // Two of the six are now unlocked, which leaves four locked: too few for a mission that asks
    // for five.
    rig.data().SetUnlockedItems(rig.data().UnlockedItems() + "body_91body_92");
    // The default set is written with a blank after each comma and none at the end, unlike the
    // stored form; ReadEntries accepts both.
    EXPECT_EQ(rig.missions->DefaultMissions(),
              "collect_coins_500:0, complete_levels_5:0, defeat_enemies_600:0, defeat_the_boss_1:0, "
              "destroy_walls_5:0");
    rig.data().SetUnlockedItems(rig.data().UnlockedItems() + "body_93");
    EXPECT_NE(rig.missions->DefaultMissions().find("destroy_walls_5:0"), std::string::npos);
    // Replaces the whole list, so all six test items are locked again and the VIP mission returns.
    rig.data().SetUnlockedItems("body_1");
    EXPECT_NE(rig.missions->DefaultMissions().find("unlock_vip_items_5:0"), std::string::npos);
}

TEST(ActiveMissionsStorageTest, ACompletedMissionLightsTheLobbyMarker) {
    MissionsRig rig;
    // The coin mission is one short of its goal: 499 + 1 = 500 completes it, while the other four
    // stay unfinished.
    rig.data().SetActiveMissions(
        "collect_coins_500:499,complete_levels_5:1,defeat_enemies_600:0,"
        "defeat_the_boss_1:0,destroy_walls_5:0,");
    EXPECT_FALSE(rig.missions->IsThereAnyCompletedMissions());
    rig.missions->UpdateMissionProgress(1, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(rig.missions->IsThereAnyCompletedMissions());
}

}  // namespace
}  // namespace kestrel::testing
