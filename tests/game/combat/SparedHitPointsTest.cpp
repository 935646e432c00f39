/*
 * Pins down which hit points count as spared for a level and game mode, and how many hits a
 * dashing figure takes per damage as the waves go on. Both tests run over tables of plain values,
 * so no engine or scene is set up.
 */
#include <gtest/gtest.h>

#include "game/behaviours/game/combat/SparedHitPoints.h"

namespace kestrel {
namespace {

TEST(SparedHitPointsTest, TheTableFollowsTheLevelAndTheMode) {
    struct Case {
        int level;
        GameMode mode;
        std::size_t size;
        int last;
    };
    // Rows sit on both sides of each level border: 5 and 6, then 15 and 16. At level 40 the two
    // event modes still give the 31-entry table, not the 10-entry one Battle has at 16.
    for (const Case& c : {
             Case{1, GameMode::Battle, 37, 50},
             Case{5, GameMode::Battle, 37, 50},
             Case{5, GameMode::EventsSurvival, 37, 50},
             Case{6, GameMode::Battle, 31, 53},
             Case{15, GameMode::Battle, 31, 53},
             Case{16, GameMode::Battle, 10, 72},
             Case{40, GameMode::EventsSurvival, 31, 53},
             Case{40, GameMode::EventsDontDie, 31, 53},
             Case{3, GameMode::PvP, 0, 0},
             Case{40, GameMode::PvP, 0, 0},
         }) {
        const auto table = SparedHitPoints::For(c.level, c.mode);
        ASSERT_EQ(table.size(), c.size) << "level " << c.level << " mode " << static_cast<int>(c.mode);
        // PvP tables are empty, and front() or back() on an empty table is undefined.
        if (!table.empty()) {
            EXPECT_EQ(table.front(), 97);
            EXPECT_EQ(table.back(), c.last);
        }
    }
    // The full counter and the first two units below it are never spared.
    for (int hp : {100, 99, 98}) {
        EXPECT_FALSE(SparedHitPoints::Contains(SparedHitPoints::For(1, GameMode::Battle), hp));
        EXPECT_FALSE(SparedHitPoints::Contains(SparedHitPoints::For(20, GameMode::Battle), hp));
    }
    // 94 is in the level 20 table but not in the longer one for level 10, so the short table is no
    // subset.
    EXPECT_TRUE(SparedHitPoints::Contains(SparedHitPoints::For(20, GameMode::Battle), 94));
    EXPECT_FALSE(SparedHitPoints::Contains(SparedHitPoints::For(10, GameMode::Battle), 94));
}

TEST(SparedHitPointsTest, DashHitsGetThroughMoreOftenWithEveryWave) {
    // Indexed by wave: 7 for waves 0 and 1, one less per wave down to 1 at wave 7, then flat.
    const int expected[] = {7, 7, 6, 5, 4, 3, 2, 1, 1, 1};
    for (int wave = 0; wave < 10; ++wave) EXPECT_EQ(HitsPerDamageWhileAttacking(wave), expected[wave]) << wave;
}

}  // namespace
}  // namespace kestrel
