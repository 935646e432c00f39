/*
 * Runs the tapfight script command against a full finish scene and checks its three outcomes: Ok
 * in a fight, BadScript for a malformed count, ExpectFailed when no fight comes. The runner takes
 * the script line and works through the driver, which is bound to the rig's engine. The tests then
 * read the effect from the boss, the robot and the HUD.
 */
#include <string>

#include <gtest/gtest.h>

#include "FinishRig.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptRunner.h"
#include "game/commands/FightCommands.h"

namespace kestrel::testing {
namespace {

// The base and both members exist before the constructor body registers the commands. Keep the
// driver declared before the runner, which is built from it.
struct CommandRig : FinishRig {
    explicit CommandRig(Options options) : FinishRig(options) { RegisterFightCommands(runner, driver); }
    Driver driver{engine};
    ScriptRunner runner{driver};
};

TEST(FightCommandTest, MalformedCountsAreScriptErrors) {
    CommandRig rig({});
    for (const char* line : {"tapfight", "tapfight 0", "tapfight x", "tapfight 2 3", "tapfight -1", "tapfight 02"})
        EXPECT_EQ(rig.runner.Execute(line).status, ScriptStatus::BadScript) << line;
}

TEST(FightCommandTest, TapsLandThroughTheJoystickAreaUntilTheBossIsDown) {
    CommandRig rig({.robotProgress = 1.0f});
    ASSERT_TRUE(rig.RunToFight());
    // The health bars and the hint are on screen: the taps must still reach the stick.
    const ScriptResult three = rig.runner.Execute("tapfight 3");
    ASSERT_EQ(three.status, ScriptStatus::Ok) << three.message;
    rig.Seconds(1.0f);
    EXPECT_FALSE(rig.top->tapToFightContainer->activeSelf());
    // Three hits of 0.15 leave at most 0.55 of the full 1.0.
    EXPECT_LE(rig.boss->Health, 1.0f - 3 * 0.15f + 1e-5f);

    // Twenty hits would take 3.0, three times a full health, so the fight must end one way or the
    // other.
    const ScriptResult rest = rig.runner.Execute("tapfight 20");
    ASSERT_EQ(rest.status, ScriptStatus::Ok) << rest.message;
    rig.Seconds(1.0f);
    EXPECT_TRUE(rig.boss->IsDead || rig.robot->IsDead);
}

TEST(FightCommandTest, NoFightNoTaps) {
    CommandRig rig({.robotProgress = 0.0f, .dressed = false});
    rig.character->InitiateGameEndSuccess();
    const ScriptResult result = rig.runner.Execute("tapfight 1");
    EXPECT_EQ(result.status, ScriptStatus::ExpectFailed);
    EXPECT_NE(result.message.find("IdleFight"), std::string::npos) << result.message;
}

}  // namespace
}  // namespace kestrel::testing
