/*
 * Runs the scripted dress command on a GarageRig, once through all five steps and once into a step
 * where nothing can be worn.
 */
#include <gtest/gtest.h>

#include "GarageRig.h"
#include "engine/driver/ScriptRunner.h"
#include "game/commands/DressCommand.h"

namespace kestrel::testing {
namespace {

TEST(DressCommandTest, DragsAnItemOfEveryStepOntoTheCharacterThroughThePointer) {
    GarageRig rig;
    ScriptRunner runner(rig.driver);
    RegisterDressCommand(runner, rig.driver);
    const ScriptResult result = runner.Execute("dress");
    EXPECT_EQ(result.status, ScriptStatus::Ok) << result.message;
    EXPECT_EQ(rig.suitEngaged, 1);
    EXPECT_EQ(rig.dressingSteps, 5);
    EXPECT_FALSE(rig.store->gameObject()->activeInHierarchy());
}

TEST(DressCommandTest, NamesTheStepThatHasNothingToPutOn) {
    GarageRig rig;
    ScriptRunner runner(rig.driver);
    RegisterDressCommand(runner, rig.driver);
    // Nothing but the (locked) VIP items stays on the hands table.
    rig.data().SetUnlockedItems("body_1");
    const ScriptResult result = runner.Execute("dress");
    EXPECT_EQ(result.status, ScriptStatus::ExpectFailed);
    EXPECT_EQ(result.message, "dress: step 2 (Hands) has no item that can be put on");
    EXPECT_EQ(rig.dressingSteps, 1);
    // An extra word makes the script itself bad, which has a status of its own.
    EXPECT_EQ(runner.Execute("dress now").status, ScriptStatus::BadScript);
}

}  // namespace
}  // namespace kestrel::testing
