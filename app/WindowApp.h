#pragma once

#include "CommandLine.h"

namespace kestrel {

class Engine;

// Runs the game in a desktop window until it is closed, or, with --screenshot, for the given
// number of frames before saving the last one as a PNG. Without a display it says so in one line
// and returns a non-zero status.
int RunWindow(const CommandLine& options, Engine& engine);

}  // namespace kestrel
