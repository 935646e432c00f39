/*
 * Runs shell command lines against a real engine and checks what they do to the player profile,
 * the started game and the printed output. Whole scripts go through Run, which hands them to the
 * runner, returns its exit status and keeps the text in two string streams. Single lines go
 * straight to Execute, whose result carries a status and a message. The settings store and the
 * clock are global, so the fixture installs them before the game content is registered and
 * uninstalls them after each test.
 */
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "game/commands/ShellCommands.h"
#include "game/content/GameContent.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

class ShellCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::Install(nullptr);
        // The date checks rest on this fixed 10:00:00: a start must stamp LastSessionDate at or
        // after it and before 10:00:01.
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), 0));
        GameContent::Register(engine);
        RegisterShellCommands(runner, driver);
    }
    // This runs before the fixture's members are destroyed, so the engine, driver and runner still
    // exist while the clock and store are replaced.
    void TearDown() override {
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }

    int Run(const std::string& script) {
        // Both streams are emptied first, so a second Run in one test leaves only its own text to
        // inspect.
        out.str("");
        err.str("");
        std::istringstream in(script);
        return runner.Run(in, out, err);
    }

    // Declaration order matters: the driver is built on the engine and the runner on the driver,
    // and destruction goes the other way.
    Engine engine{1};
    Driver driver{engine};
    ScriptRunner runner{driver};
    std::ostringstream out;
    std::ostringstream err;
};

// The stored session dates from 08:00 on the clock's own day with count 2, so starting at 10:00
// makes it 3.
TEST_F(ShellCommandsTest, ProfileSetBeforeStartIsWhatTheGameOpens) {
    const int status = Run(
        "profile set TotalCoins 250\n"
        "profile set SoundEnabled false\n"
        "profile set LastSessionDate 2026-03-01T08:00:00\n"
        "profile set CurrentSessionNumberOfToday 2\n"
        "profile set NewItems \"body_7,\"\n"
        "expect profile.TotalCoins == 250\n"
        "start\n"
        "expect profile.CurrentSessionNumberOfToday == 3\n"
        "expect profile.IsFirstSessionEver == false\n"
        "expect profile.SoundEnabled == false\n"
        "expect profile.NewItems == body_7,\n"
        "expect profile.PvPTimerStart == null\n"
        "expect profile.LastSessionDate >= 2026-03-01T10:00:00\n"
        "expect profile.LastSessionDate < 2026-03-01T10:00:01\n");
    EXPECT_EQ(status, ScriptRunner::kExitOk) << err.str();
    EXPECT_TRUE(GameManager::IsGameStarted());
    EXPECT_EQ(GameManager::PlayerData().TotalCoins(), 250);
    // The fallback of -1 tells a missing key from a stored false, which reads as 0.
    EXPECT_EQ(SettingsStore::Current().GetInt("SoundEnabled", -1), 0);
}

TEST_F(ShellCommandsTest, ProfileResetGivesAFreshProfile) {
    EXPECT_EQ(Run("profile set TotalCoins 250\n"
                  "profile set CurrentLevel 12\n"
                  "profile reset\n"
                  "expect profile.TotalCoins == 0\n"
                  "expect profile.CurrentLevel == 1\n"),
              ScriptRunner::kExitOk)
        << err.str();
}

TEST_F(ShellCommandsTest, StartTwiceIsHarmless) {
    EXPECT_EQ(Run("start\nstart\n"), ScriptRunner::kExitOk) << err.str();
    // The second start still reports success, but it must not begin another game.
    EXPECT_EQ(GameManager::NumberOfGamesStarted(), 1);
}

TEST_F(ShellCommandsTest, BadProfileCommandsNameTheProblem) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"profile set NoSuchKey 1", "unknown profile key 'NoSuchKey'"},
        {"profile set SoundEnabled maybe", "SoundEnabled takes true, false, 1 or 0"},
        {"profile set PvPTimerStart soon", "PvPTimerStart takes an ISO-8601 date"},
        {"profile set TotalCoins", "usage: profile set KEY VALUE"},
        {"profile reset now", "usage: profile set KEY VALUE, or profile reset"},
        {"profile get TotalCoins", "usage: profile set KEY VALUE"},
        {"expect profile.NoSuchKey == 1", ""},
    };
    for (const Case& c : cases) {
        const ScriptResult r = runner.Execute(c.line);
        EXPECT_NE(r.status, ScriptStatus::Ok) << c.line;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.line << ": " << r.message;
    }
    // The refused value "maybe" must not have reached the store.
    EXPECT_FALSE(SettingsStore::Current().HasKey("SoundEnabled"));
}

TEST_F(ShellCommandsTest, DumpProfileIsOneJsonObjectOnOneLine) {
    ASSERT_EQ(Run("profile set PvPTimerStart 2026-03-01T09:00:00Z\nprofile set EventDontDiePaid 1\ndump profile\n"),
              ScriptRunner::kExitOk)
        << err.str();
    // Parsing just the first line proves two things: the object is not broken over lines, and the
    // set commands printed nothing ahead of it.
    std::istringstream lines(out.str());
    std::string first;
    std::getline(lines, first);
    const nlohmann::json dump = nlohmann::json::parse(first);
    EXPECT_EQ(dump.size(), PlayerDataManager::Keys().size());
    EXPECT_EQ(dump["PvPTimerStart"], "2026-03-01T09:00:00Z");
    EXPECT_EQ(dump["EventDontDiePaid"], true);
    // The script never set this key, so the dump has to supply its default; unset dates come out
    // as JSON null.
    EXPECT_EQ(dump["CurrentLeaderboardPlace"], 7625);
    EXPECT_TRUE(dump["EventDontDieCompletedDate"].is_null());
    EXPECT_EQ(dump["UnlockedItems"], PlayerDataManager::kDefaultUnlockedItems);
}

}  // namespace
}  // namespace kestrel
