/*
 * Registers the game's script commands by passing one runner and driver to each group's function
 * in turn; a new group of commands needs its own call here to be available to scripts.
 */
#include "game/commands/GameCommands.h"

#include "game/commands/AdsAnalyticsCommands.h"
#include "game/commands/AutoplayCommand.h"
#include "game/commands/DressCommand.h"
#include "game/commands/FightCommands.h"
#include "game/commands/SceneCommands.h"
#include "game/commands/ShellCommands.h"

namespace kestrel {

void RegisterGameCommands(ScriptRunner& runner, Driver& driver) {
    RegisterShellCommands(runner, driver);
    RegisterAdsAnalyticsCommands(runner, driver);
    RegisterSceneCommands(runner, driver);
    RegisterDressCommand(runner, driver);
    RegisterFightCommands(runner, driver);
    RegisterAutoplayCommand(runner, driver);
}

}  // namespace kestrel
