/*
 * Feeds script text to a ScriptRunner and checks its exit status, its messages and the effects on
 * settings, clock and frame count. The commands act on process-wide services, so the fixture
 * installs an in-memory settings store and a fake clock before each test and removes them
 * afterwards. Within one test the runner and the settings persist, so later scripts see what
 * earlier ones stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/driver/Driver.h"
#include "engine/driver/PlatformCommands.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"

namespace kestrel {
namespace {

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::Install(std::make_unique<MemorySettingsStore>());
        clock = std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), 120);
        Clock::Install(clock);
        RegisterPlatformCommands(runner);
    }
    void TearDown() override {
        Clock::Reset();
        SettingsStore::Install(nullptr);
    }
    // Empties both streams first, so that after each call they hold the output of that script
    // alone.
    int Run(const std::string& script) {
        std::istringstream in(script);
        out.str("");
        err.str("");
        return runner.Run(in, out, err);
    }

    // Declaration order matters here: the driver is built from the engine and the runner from the
    // driver.
    Engine engine{1};
    Driver driver{engine};
    ScriptRunner runner{driver};
    // Shared with the installed clock, so tests can read the very instance that the commands move.
    std::shared_ptr<FakeClock> clock;
    std::ostringstream out, err;
};

// An unprefixed value takes its type from its look: 12 is whole, 0.5 is a float and quotes keep a
// text with a space together. A prefix overrides that, so string:7 is dumped as "7" and float:3 as
// 3.0. The four expect lines make up the closing count.
TEST_F(ScriptRunnerTest, SuccessfulScriptPrintsTheClosingLine) {
    const int status = Run(
        "# a comment\n"
        "\n"
        "settings set Coins 12\n"
        "settings set Ratio 0.5\n"
        "settings set Name \"Ada Lovelace\"\n"
        "settings set Level string:7\n"
        "settings set Speed float:3\n"
        "expect settings.Coins == 12\n"
        "expect settings.Coins >= 10\n"
        "expect settings.Ratio < 0.75\n"
        "expect settings.Name == \"Ada Lovelace\"\n"
        "dump settings\n");
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(SettingsStore::Current().GetString("Level"), "7");
    EXPECT_FLOAT_EQ(SettingsStore::Current().GetFloat("Speed"), 3.0f);
    EXPECT_NE(out.str().find(R"({"Coins":12,"Level":"7","Name":"Ada Lovelace","Ratio":0.5,"Speed":3.0})"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("4 passed, 0 failed\n"), std::string::npos);
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndSetTheStatus) {
    struct Case {
        const char* script;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"settings set A 1\nexpect settings.A == 2\nexpect settings.A == 1\n", 2,
         "script:2: expected settings.A == 2, but it is 1"},
        {"expect settings.Missing == 1\n", 2, "script:1: expected settings.Missing == 1, but it is unset"},
        {"frobnicate\n", 64, "script:1: unknown command 'frobnicate'"},
        {"wait soon\n", 64, "script:1: usage: wait SECONDS"},
        {"frames 2.5\n", 64, "script:1: usage: frames N"},
        {"settings set A int:1.5\n", 64, "script:1: '1.5' is not a whole number"},
        {"expect settings.A ~ 1\n", 64, "script:1: operator '~'"},
        {"clock yesterday\n", 64, "script:1: 'yesterday' is neither"},
        {"dump everything\n", 64, "script:1: nothing called 'everything'"},
        {"settings set A \"open\n", 64, "script:1: unterminated quote"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), c.status) << c.script;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.script << " -> " << err.str();
    }
}

TEST_F(ScriptRunnerTest, ClockCommandsAndWaitMoveTheFakeClock) {
    const DateTime start = clock->UtcNow();
    ASSERT_EQ(Run("clock +30m\nclock -2h\nclock +1d\nclock +10s\n"), 0) << err.str();
    // The four steps add up to 1800 - 7200 + 86400 + 10 = 81010 seconds, so signed offsets
    // accumulate.
    EXPECT_EQ((clock->UtcNow() - start).TotalSeconds(), 30 * 60 - 2 * 3600 + 86400 + 10);
    ASSERT_EQ(Run("clock 2027-01-05T08:00:00+02:00\n"), 0) << err.str();
    // 08:00 at two hours ahead of UTC is 06:00 UTC.
    EXPECT_EQ(clock->UtcNow(), DateTime::FromCalendar(2027, 1, 5, 6, 0, 0));
    EXPECT_EQ(clock->LocalOffsetMinutes(), 120);
    const int frames = Time::frameCount();
    ASSERT_EQ(Run("wait 1\nframes 30\n"), 0);
    // One second of waiting is 60 frames, and 30 more make 90. The fake clock moves along by 1.5
    // s, compared with a tolerance because the time is summed from frame steps.
    EXPECT_EQ(Time::frameCount() - frames, 90);
    EXPECT_NEAR((clock->UtcNow() - DateTime::FromCalendar(2027, 1, 5, 6, 0, 0)).TotalSeconds(), 1.5, 1e-3);
}

}  // namespace
}  // namespace kestrel
