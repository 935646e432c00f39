#pragma once

#include <functional>
#include <string>

namespace kestrel {

class Driver;
class ScriptRunner;

// `restart`: ends the game as a killed process ends (what the game has not saved is lost) and
// boots it again on the same data directory, waiting for the lobby as `start` does. The app
// does the ending and the new start through `relaunch`, which rebinds the driver to the new
// engine; false with a message when it cannot.
using Relaunch = std::function<bool(std::string& error)>;
void RegisterRestartCommand(ScriptRunner& runner, Driver& driver, Relaunch relaunch);

}  // namespace kestrel
