#pragma once

#include "CommandLine.h"

namespace kestrel {

class Engine;

// Runs the game without a window: a script, a number of frames, or until interrupted.
int RunHeadless(const CommandLine& options, Engine& engine);

}  // namespace kestrel
