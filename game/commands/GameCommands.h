#pragma once

namespace kestrel {

class Driver;
class ScriptRunner;

// Every script command of the game (the shell's, the ads' and analytics').
void RegisterGameCommands(ScriptRunner& runner, Driver& driver);

}  // namespace kestrel
