#pragma once

#include <functional>
#include <memory>
#include <string>

#include "CommandLine.h"

namespace kestrel {

class Driver;
class GameProcess;
class ReplayRecorder;
class ScriptRunner;

// The build's version as replays carry it.
std::string BuildVersion();

// --replay: takes the seed, clock, ad mode, locale and screen size from the replay's header,
// so the game starts as the recorded one did. False with a message for an unreadable header.
bool LoadReplayOptions(CommandLine& options, std::string& error);

// The screen size the replay was recorded at; false when its header has none.
bool ReplayScreenSize(const CommandLine& options, int& width, int& height);

// --record: a recorder writing to options.record from now on, with this run's start in its
// header; null with a message when the file cannot be written.
std::unique_ptr<ReplayRecorder> StartRecording(const CommandLine& options, std::string& error);

// --replay: plays the file through the driver, with `runner` for the recorded script lines and
// `process` for recorded restarts (null where the game cannot restart, as in the window);
// `afterFrame` runs after every frame.
int RunReplay(const CommandLine& options, GameProcess* process, Driver& driver, ScriptRunner& runner,
              std::function<void()> afterFrame = {});

}  // namespace kestrel
