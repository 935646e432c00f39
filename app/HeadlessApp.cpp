#include "HeadlessApp.h"

#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/driver/Driver.h"
#include "engine/driver/PlatformCommands.h"
#include "engine/driver/ScriptRunner.h"
#include "game/content/GameCommands.h"
#include "game/content/GameContent.h"

namespace kestrel {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int RunHeadless(const CommandLine& options, Engine& engine) {
    Driver driver(engine);
    if (!options.script.empty()) {
        ScriptRunner runner(driver);
        RegisterPlatformCommands(runner);
        // The script boots the game itself (`start`), so it can set the profile first.
        RegisterGameCommands(runner, driver);
        return runner.RunFile(options.script, std::cout, std::cerr);
    }
    if (options.autoplay) {
        std::cerr << "kestrel: --autoplay needs the playable classic loop, which this build does not have yet\n";
        return 64;
    }
    GameContent::Boot();
    if (options.frames) {
        driver.AdvanceFrames(*options.frames);
        return 0;
    }
    // No limit given: play in real time until interrupted.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    const auto frame = std::chrono::microseconds(16667);
    while (!g_stop) {
        driver.AdvanceFrames(1);
        next += frame;
        std::this_thread::sleep_until(next);
    }
    return 0;
}

}  // namespace kestrel
