#pragma once

#include <memory>

#include "CommandLine.h"

namespace kestrel {

class Engine;

inline constexpr const char* kAppVersion = "0.1.0";

// One run of the game as the operating system sees a process: the settings store on the data
// directory, the engine, the outside services and the game's scenes. Relaunch ends the run as
// a killed process ends (nothing is written that was not written already) and starts a fresh
// one on the same data directory, for scripts that restart the game.
class GameProcess {
public:
    explicit GameProcess(const CommandLine& options);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    Engine& engine() { return *engine_; }
    void Relaunch();

    // The outside services and the game's content on a fresh engine (the page makes its own
    // engine and settings store and calls this).
    static void SetUp(const CommandLine& options, Engine& engine);

private:
    void Launch();

    const CommandLine& options_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace kestrel
