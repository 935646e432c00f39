#pragma once

#include <functional>
#include <string>

#include "CommandLine.h"

namespace kestrel {

class Engine;

// Runs the game in the page: makes the engine (with `setUp` to install the services and the
// game), the WebGL renderer and the canvas's input, boots the game and hands the frame loop to
// the browser's animation frames. Returns at once; the page keeps everything alive. The
// profile's folder is the browser's storage (mounted by the page before start), copied back
// after every save and when the page is hidden.
int RunPage(const CommandLine& options, const std::function<void(Engine&)>& setUp);

// The game cannot start (its content does not load): the page's loading screen shows `message`
// in place of the progress bar and stays, instead of giving way to an empty canvas.
void ShowStartFailure(const std::string& message);

}  // namespace kestrel
