/*
 * Gathers the game's script commands behind one call, which passes the same runner and driver to
 * the register function of each command group.
 */
#include "game/content/GameCommands.h"

#include "game/commands/DeviceCommands.h"
#include "game/commands/FeedbackCommands.h"
#include "game/commands/InputCommands.h"
#include "game/commands/ObjectCommands.h"
#include "game/commands/RaiseCommand.h"
#include "game/content/AdsAnalyticsCommands.h"
#include "game/content/AutoplayCommand.h"
#include "game/content/DressCommand.h"
#include "game/content/FightCommands.h"
#include "game/content/SceneCommands.h"
#include "game/content/ShellCommands.h"

namespace kestrel {

// A new command group needs its own call in this list, or scripts set up through this function
// will not know its commands. Both references are passed on unchanged.
void RegisterGameCommands(ScriptRunner& runner, Driver& driver) {
    RegisterShellCommands(runner, driver);
    RegisterAdsAnalyticsCommands(runner, driver);
    RegisterSceneCommands(runner, driver);
    RegisterDressCommand(runner, driver);
    RegisterFightCommands(runner, driver);
    RegisterAutoplayCommand(runner, driver);
    RegisterObjectCommands(runner, driver);
    RegisterFeedbackCommands(runner, driver);
    RegisterInputCommands(runner, driver);
    RegisterDeviceCommands(runner, driver);
    RegisterRaiseCommand(runner, driver);
}

}  // namespace kestrel
