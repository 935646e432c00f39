/*
 * Plays whole levels without a player and checks what is recorded: results, saved progress,
 * repeatability and handlers left on the event bus. Launch builds a seeded engine, registers the
 * content, attaches a driver and boots; an Autopilot or a script then steps that driver until a
 * result is reached. Progress lives in the settings store, which Launch leaves alone, so a profile
 * prepared beforehand is seen by the game. The last test needs no engine: it checks the lane
 * geometry on hand-made zones.
 */
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/driver/Driver.h"
#include "engine/driver/PlatformCommands.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/LevelPilot.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/commands/GameCommands.h"
#include "game/content/GameContent.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

// A fresh process on an empty in-memory profile and a fake clock, playing the shipped levels.
class AutopilotTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::Install(nullptr);
        Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        // The driver was constructed from a reference to the engine, so it goes first. The engine
        // goes next, while the clock and settings it ran with are still installed.
        driver.reset();
        engine.reset();
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }
    // Can be called again within one test: the old driver and engine are dropped before the new
    // clock goes in. Each launch gets its own fake clock with the same start time, so the seed and
    // the stored settings are the inputs that differ between launches.
    void Launch(std::uint32_t seed) {
        driver.reset();
        engine.reset();
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), 0));
        engine = std::make_unique<Engine>(seed);
        GameContent::Register(*engine);
        driver = std::make_unique<Driver>(*engine);
        GameContent::Boot();
    }

    // Declared before the driver, so that default destruction also removes the driver first.
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Driver> driver;
};

TEST_F(AutopilotTest, WinsTheFirstTwoLevelsFromAFreshProfile) {
    // The day's VIP reward taken already: a reward item would change the garage table between
    // the two lobbies, and this test compares their handlers.
    SettingsStore::Current().SetString("LastVipRewardEarnedDate",
                                       PlayerDataManager::EncodeDate(DateTime::FromCalendar(2026, 3, 1, 9, 0, 0)));
    Launch(7);
    Autopilot pilot(*driver);
    ASSERT_TRUE(pilot.PlayUntilResult()) << pilot.error();
    ASSERT_TRUE(pilot.PlayUntilResult()) << pilot.error();
    ASSERT_EQ(pilot.games().size(), 2u);
    // Index 0 must be level 1 and index 1 level 2; with both won, the profile then stands at level
    // 3.
    for (std::size_t i = 0; i < 2; ++i) {
        const Autopilot::GameRecord& game = pilot.games()[i];
        EXPECT_EQ(game.level, static_cast<int>(i) + 1);
        EXPECT_TRUE(game.won) << "level " << game.level;
        EXPECT_GT(game.coins, 0) << "level " << game.level;
        EXPECT_GT(game.seconds, 1.0);
    }
    EXPECT_EQ(GameManager::PlayerData().CurrentLevel(), 3);
    // The second lobby came after a reload: its handlers are those of the first.
    EXPECT_EQ(pilot.games()[1].lobbySubscribers, pilot.games()[0].lobbySubscribers);
    EXPECT_TRUE(GameManager::Events().FindLeakedHandlers().empty());
}

TEST_F(AutopilotTest, TheSameSeedPlaysTheSameGame) {
    std::vector<Autopilot::GameRecord> runs;
    for (int run = 0; run < 2; ++run) {
        // Launch does not clear the settings, so without this the second run would start from the
        // progress the first one saved and the comparison would mean nothing.
        SettingsStore::Install(nullptr);
        Launch(11);
        Autopilot pilot(*driver);
        ASSERT_TRUE(pilot.PlayUntilResult()) << pilot.error();
        runs.push_back(pilot.games().back());
    }
    EXPECT_EQ(runs[0].won, runs[1].won);
    EXPECT_EQ(runs[0].coins, runs[1].coins);
    EXPECT_EQ(runs[0].piecesLeft, runs[1].piecesLeft);
    EXPECT_EQ(runs[0].dashes, runs[1].dashes);
    EXPECT_DOUBLE_EQ(runs[0].seconds, runs[1].seconds);
}

TEST_F(AutopilotTest, ALostLevelIsBookedAsLostAndPlayedAgainAfterItsResult) {
    Launch(7);
    Autopilot pilot(*driver);
    // Looks the character up afresh on each call and returns null while the controller or its
    // component is missing, so no pointer is kept across a scene change.
    auto character = [] {
        GameObject* go = GameObject::Find("LevelController");
        GameBehaviour* game = go != nullptr ? go->GetComponent<GameBehaviour>() : nullptr;
        return game != nullptr ? game->Character() : nullptr;
    };
    // At most 3600 steps, so a level that never starts fails at the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 60 * 60 && !(character() && character()->levelStarted()); ++i) pilot.Step();
    ASSERT_TRUE(character() && character()->levelStarted()) << pilot.error();
    pilot.Step();
    character()->InitiateGameOver();
    ASSERT_TRUE(pilot.PlayUntilResult()) << pilot.error();
    ASSERT_EQ(pilot.games().size(), 1u);
    EXPECT_FALSE(pilot.games()[0].won);
    // A loss must not advance the profile: it stays at level 1, and the next game recorded is
    // level 1 again.
    EXPECT_EQ(GameManager::PlayerData().CurrentLevel(), 1);
    ASSERT_TRUE(pilot.PlayUntilResult()) << pilot.error();
    ASSERT_EQ(pilot.games().size(), 2u);
    EXPECT_EQ(pilot.games()[1].level, 1);
    EXPECT_TRUE(pilot.games()[1].won);
}

TEST_F(AutopilotTest, TheScriptCommandContinuesFromTheResultFirst) {
    Launch(7);
    ScriptRunner runner(*driver);
    RegisterPlatformCommands(runner);
    RegisterGameCommands(runner, *driver);
    std::istringstream script(
        "start\n"
        "autoplay\n"
        "expect profile.CurrentLevel == 2\n"
        "autoplay\n"
        "expect profile.CurrentLevel == 3\n"
        "expect profile.NumberOfGameStarts == 2\n");
    std::ostringstream out, err;
    EXPECT_EQ(runner.Run(script, out, err), ScriptRunner::kExitOk) << err.str();
    EXPECT_NE(out.str().find("autoplay: level 2 won"), std::string::npos) << out.str();
    // The command takes no such argument, and the extra word is reported as a script error, not as
    // a failed game.
    EXPECT_EQ(runner.Execute("autoplay now").status, ScriptStatus::BadScript);
}

TEST(LevelPilotLanes, ClearLanesKeepTheBodyOutOfEveryZoneOnTheStretch) {
    const std::vector<LevelPilot::Zone> zones = {
        {-4.0f, 0.4f, 10.0f, 12.0f},  // a trap over the left and middle
        {1.8f, 4.0f, 10.5f, 11.0f},   // a saw on the right: a lane is left between them
    };
    struct Case {
        float x, fromZ, toZ;
        bool clear;
    };
    // The gap runs from x 0.4 to 1.8. At 1.1 there is 0.7 free on either side, which is enough; at
    // 1.4 only 0.4 is left to the saw, which is not. The last two rows are clear because their z
    // stretch misses the zone that covers their x.
    const Case cases[] = {
        {0.0f, 9.0f, 13.0f, false},  // inside the trap
        {1.1f, 9.0f, 13.0f, true},   // the lane between
        {1.4f, 9.0f, 13.0f, false},  // too close to the saw for the body
        {3.0f, 11.5f, 13.0f, true},  // beyond the saw
        {-3.0f, 0.0f, 9.9f, true},   // before the trap
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelPilot::LaneIsClear(zones, c.x, c.fromZ, c.toZ), c.clear) << "x " << c.x << " z " << c.fromZ;
    }
    float lane = 0.0f;
    ASSERT_TRUE(LevelPilot::NearestClearLane(zones, -2.0f, 0.0f, 9.0f, 13.0f, lane));
    // The trap ends at x 0.4, so a lane near 0.95 keeps about 0.55 from its edge. The tolerance
    // alone does not prove the lane clear, hence the second check.
    EXPECT_NEAR(lane, 0.95f, 0.06f);
    EXPECT_TRUE(LevelPilot::LaneIsClear(zones, lane, 9.0f, 13.0f));
    // One zone across the whole width leaves no lane, and the search says so by returning false.
    const std::vector<LevelPilot::Zone> wall = {{-5.0f, 5.0f, 10.0f, 11.0f}};
    EXPECT_FALSE(LevelPilot::NearestClearLane(wall, 0.0f, 0.0f, 9.0f, 13.0f, lane));
}

}  // namespace
}  // namespace kestrel
