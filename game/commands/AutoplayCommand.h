#pragma once

namespace kestrel {

class Driver;
class ScriptRunner;

// `autoplay`: the autopilot plays from wherever the game stands (the lobby, a running level, or
// a result screen, whose continue it takes first) until the next result screen shows. It
// prints one line about the game played and fails, naming the reason, when the game stalls.
void RegisterAutoplayCommand(ScriptRunner& runner, Driver& driver);

}  // namespace kestrel
