#pragma once

#include "CommandLine.h"

namespace kestrel {

class GameProcess;

// Runs the game without a window: a script, a number of frames, or until interrupted.
// With --record it writes a replay of the run; with --replay it plays one back instead.
int RunHeadless(const CommandLine& options, GameProcess& process);

}  // namespace kestrel
