/*
 * Checks the static rules of GameBehaviour as plain functions, without booting a game: which scene
 * and theme a level gets, how coins are multiplied and which bot names are kept. Tables of inputs
 * and expected results cover the edges of each rule. Only the bot name test creates an Engine.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/configs/levels/ClassicLevels.h"

namespace kestrel {
namespace {

TEST(LevelChoiceTest, ScenesRepeatFromTwentyFourInBlocksOfFiftyNine) {
    struct Case {
        int level;
        int scene;
        int loop;
    };
    // Past 82 the scene is 24 + (level - 83) % 59 and the loop 2 + (level - 83) / 59. For 200, 117
    // % 59 = 58 gives scene 82 and 117 / 59 = 1 gives loop 3.
    const Case cases[] = {
        {1, 1, 1},
        {2, 2, 1},
        {81, 81, 1},
        {82, 82, 1},
        {83, 24, 2},
        {84, 25, 2},
        {140, 81, 2},
        {141, 82, 2},
        {142, 24, 3},
        {200, 82, 3},
        {201, 24, 4},
        {259, 82, 4},
        // A broken profile value plays the first level rather than a scene that does not exist.
        {0, 1, 1},
        {-7, 1, 1},
    };
    for (const Case& c : cases) {
        const GameBehaviour::LevelChoice choice = GameBehaviour::ChooseLevel(c.level);
        EXPECT_EQ(choice.sceneNumber, c.scene) << "level " << c.level;
        EXPECT_EQ(choice.loop, c.loop) << "level " << c.level;
    }
    EXPECT_EQ(ClassicLevels::SceneName(24), "Level_24");
}

TEST(LevelChoiceTest, EveryLevelMapsToAnExistingScene) {
    for (int level = 1; level <= 2000; ++level) {
        const int scene = GameBehaviour::ChooseLevel(level).sceneNumber;
        // Scenes 1 to 23 are played once and do not return, so the lower bound rises after level
        // 82.
        ASSERT_GE(scene, level <= 82 ? 1 : 24) << level;
        ASSERT_LE(scene, 82) << level;
    }
}

TEST(ThemeTest, ThemesCycleWithTheLevelNumber) {
    struct Case {
        int level;
        int themes;
        int index;
    };
    // The index is (level - 1) % themes, so level 16 of 15 wraps to 0. With no themes the answer
    // is -1 instead of a division by zero.
    const Case cases[] = {
        {1, 15, 0},   {2, 15, 1},  {14, 15, 13}, {15, 15, 14}, {16, 15, 0},
        {30, 15, 14}, {31, 15, 0}, {7, 1, 0},    {3, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameBehaviour::ThemeIndex(c.level, c.themes), c.index) << c.level << " of " << c.themes;
    }
}

TEST(ThemeTest, EventArenasTakeFiveFixedThemesByCounter) {
    // The list repeats after five entries: counter 5 gets 11 again.
    const int expected[] = {11, 14, 2, 4, 7, 11, 14};
    for (int counter = 0; counter < 7; ++counter) {
        EXPECT_EQ(GameBehaviour::EventThemeIndex(counter), expected[counter]) << counter;
    }
}

TEST(MultiplierTest, CoinsAreMultipliedToTheNearestHalvesToEven) {
    struct Case {
        float multiplier;
        int coins;
        int result;
    };
    // 7.5, 2.5 and 4.5 are exact in a float, so these are true ties. Rounding halves up would give
    // 3 and 5 for the last two.
    const Case cases[] = {
        {1.0f, 3, 3},                  // no gate passed
        {2.5f, 3, 8},                  // 7.5 rounds to even 8
        {2.5f, 1, 2},                  // 2.5 rounds to even 2
        {1.5f, 3, 4},                  // 4.5 rounds to even 4
        {3.0f, 0, 0}, {0.5f, 10, 10},  // at most 1 changes nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameBehaviour::MultipliedCoins(c.multiplier, c.coins), c.result) << c.multiplier << " x " << c.coins;
    }
}

TEST(BotNamesTest, OnlyShortNamesAreKeptAndShuffled) {
    Engine engine(3);
    // The CRLF ending and the blank line must leave neither a stray carriage return nor an empty
    // name.
    const std::string text = "Alice\r\nBob\nAVeryLongName\n\nZoë\nMaximilian\nMaximiliana\n";
    std::vector<std::string> names = GameBehaviour::BotNames(text);
    // The names come back shuffled, so they are put in a fixed order before comparing.
    std::sort(names.begin(), names.end());
    // Ten characters count in UTF-16 units: "Maximilian" stays, "Maximiliana" goes.
    EXPECT_EQ(names, (std::vector<std::string>{"Alice", "Bob", "Maximilian", "Zoë"}));
}

}  // namespace
}  // namespace kestrel
