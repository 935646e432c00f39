#pragma once

namespace kestrel {

class Driver;
class ScriptRunner;

// `raise EVENT [ARGS]`: raises a bus event as the game would, for rules that follow screens
// a script cannot reach yet. Arguments are checked against the event's signature: an item id,
// a multiplier, or the name of a slot type, reward type or game mode (`raise GameModeChanged PvP`,
// `raise MissionRewardReceived Gems 20`).
void RegisterRaiseCommand(ScriptRunner& runner, Driver& driver);

}  // namespace kestrel
