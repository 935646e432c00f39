#include "game/commands/GameCommands.h"

#include "game/commands/AdsAnalyticsCommands.h"
#include "game/commands/AutoplayCommand.h"
#include "game/commands/DeviceCommands.h"
#include "game/commands/DressCommand.h"
#include "game/commands/FeedbackCommands.h"
#include "game/commands/FightCommands.h"
#include "game/commands/InputCommands.h"
#include "game/commands/ObjectCommands.h"
#include "game/commands/RaiseCommand.h"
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
    RegisterObjectCommands(runner, driver);
    RegisterFeedbackCommands(runner, driver);
    RegisterInputCommands(runner, driver);
    RegisterDeviceCommands(runner, driver);
    RegisterRaiseCommand(runner, driver);
}

}  // namespace kestrel
