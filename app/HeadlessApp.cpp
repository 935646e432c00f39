#include "HeadlessApp.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "GameProcess.h"
#include "Monkey.h"
#include "ReplayApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/driver/Driver.h"
#include "engine/driver/PlatformCommands.h"
#include "engine/driver/ReplayRecorder.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/platform/Clock.h"
#include "game/autopilot/Autopilot.h"
#include "game/commands/GameCommands.h"
#include "game/commands/RestartCommand.h"
#include "game/content/GameContent.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// The process's resident memory in kB (VmRSS), or -1 where /proc has no such line.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Bytes the heap has handed out and not had back, in kB: what a leak would grow, unlike the
// resident size, which also keeps freed pages the allocator holds on to.
long HeapInUseKilobytes() {
#if defined(__GLIBC__)
    return static_cast<long>(mallinfo2().uordblks / 1024);
#else
    return -1;
#endif
}

using Counts = std::vector<std::pair<std::string, std::size_t>>;

// "baseline" when the lobby's handler counts are those of the first lobby, allowing for the
// suit items on the garage table (each listens for videos and for the last ticket), otherwise
// the events whose counts differ.
std::string CompareCounts(const Autopilot::GameRecord& first, const Autopilot::GameRecord& now) {
    const long suits = static_cast<long>(now.tableSuits) - first.tableSuits;
    std::string out;
    for (std::size_t i = 0; i < now.lobbySubscribers.size(); ++i) {
        const auto& [name, count] = now.lobbySubscribers[i];
        long expected = i < first.lobbySubscribers.size() ? static_cast<long>(first.lobbySubscribers[i].second) : 0;
        if (name == "RewardedVideoLoaded" || name == "AllTicketsUsed") expected += suits;
        if (static_cast<long>(count) != expected)
            out += fmt::format("{}{} {} (expected {})", out.empty() ? "" : ", ", name, count, expected);
    }
    if (now.lobbySubscribers.size() != first.lobbySubscribers.size()) out += " (another set of events)";
    return out.empty() ? "baseline" : out;
}

std::size_t Total(const Counts& counts) {
    std::size_t total = 0;
    for (const auto& entry : counts) total += entry.second;
    return total;
}

// Plays `games` classic games from wherever the profile stands, one line per game and a
// summary on standard error. Fails (1) when a game stalls; lost games are results, not errors.
int RunAutoplay(Driver& driver, int games, bool pvp) {
    using WallClock = std::chrono::steady_clock;
    const auto started = WallClock::now();
    Autopilot pilot(driver);
    pilot.SetPlaysPvp(pvp);
    int won = 0;
    int busMismatches = 0;
    long rssAt10 = -1;
    long rssLast = -1;
    long heapAt10 = -1;
    long heapLast = -1;
    for (int n = 1; n <= games; ++n) {
        // PvP rounds one after another: a fake clock moves past each cooldown.
        if (auto* fake = dynamic_cast<FakeClock*>(&Clock::Current()); pvp && fake != nullptr && n > 1)
            fake->Advance(TimeSpan::FromMinutes(31));
        if (!pilot.PlayUntilResult()) {
            std::cerr << fmt::format("kestrel: autoplay stopped in game {}: {}\n", n, pilot.error());
            return 1;
        }
        const Autopilot::GameRecord& game = pilot.games().back();
        if (game.won) ++won;
        const std::string bus = CompareCounts(pilot.games().front(), game);
        if (bus != "baseline" || game.leakedHandlers > 0) ++busMismatches;
        rssLast = ResidentKilobytes();
        heapLast = HeapInUseKilobytes();
        if (n == 10) {
            rssAt10 = rssLast;
            heapAt10 = heapLast;
        }
        std::cerr << fmt::format(
            "game {}: {}level {} {} in {:.1f} s, {} coins, {} pieces left, {} dashes; rss {} kB, heap {} kB; bus {} "
            "({} handlers in the lobby, {} suits on the table; {} leaked)\n",
            n, game.pvp ? "PvP at " : "", game.level, game.won ? "won" : "lost", game.seconds, game.coins,
            game.piecesLeft, game.dashes, rssLast, heapLast, bus, Total(game.lobbySubscribers), game.tableSuits,
            game.leakedHandlers);
    }
    // With no game played no frame has run, so there is no game yet and nothing to save.
    if (games > 0) GameContext::Current().PlayerData().ForceSave();
    const double wall = std::chrono::duration<double>(WallClock::now() - started).count();
    const std::string rss10 = rssAt10 >= 0 ? fmt::format("rss after game 10: {} kB (heap {} kB), ", rssAt10, heapAt10)
                                           : "";
    std::cerr << fmt::format(
        "autoplay: {} games, {} won, {} lost in {:.1f} s wall time; {}rss after game {}: {} kB (heap {} kB); bus off "
        "its "
        "baseline in {} games\n",
        games, won, games - won, wall, rss10, games, rssLast, heapLast, busMismatches);
    return 0;
}
}  // namespace

namespace {

void RegisterCommands(ScriptRunner& runner, Driver& driver, GameProcess& process) {
    RegisterPlatformCommands(runner);
    RegisterGameCommands(runner, driver);
    RegisterRestartCommand(runner, driver, [&process, &driver](std::string&) {
        process.Relaunch();
        driver.Rebind(process.engine());
        return true;
    });
}

int RunGame(const CommandLine& options, GameProcess& process, Driver& driver) {
    if (!options.script.empty()) {
        ScriptRunner runner(driver);
        // The script boots the game itself (`start`), so it can set the profile first.
        RegisterCommands(runner, driver, process);
        return runner.RunFile(options.script, std::cout, std::cerr);
    }
    ReplayRecorder::Note("boot");
    GameContent::Boot();
    if (options.autoplay) return RunAutoplay(driver, *options.autoplay, options.pvp);
    if (options.monkey) return Monkey(driver, options.seed).Run(*options.monkey);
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

}  // namespace

int RunHeadless(const CommandLine& options, GameProcess& process) {
    if (options.windowWidth && options.windowHeight) {
        // The screen the game lays out on, as a window of that size would show it.
        const Screen::Viewport v = Screen::GameViewport(*options.windowWidth, *options.windowHeight);
        Screen::SetSize(v.width, v.height);
    }
    Driver driver(process.engine());
    if (!options.replay.empty()) {
        ScriptRunner runner(driver);
        RegisterCommands(runner, driver, process);
        return RunReplay(options, &process, driver, runner);
    }
    std::string error;
    std::unique_ptr<ReplayRecorder> recorder;
    if (!options.record.empty()) {
        recorder = StartRecording(options, error);
        if (!recorder) {
            std::cerr << "kestrel: " << error << '\n';
            return 73;
        }
    }
    const int status = RunGame(options, process, driver);
    if (recorder && !recorder->Finish(error)) {
        std::cerr << "kestrel: " << error << '\n';
        return status != 0 ? status : 74;
    }
    return status;
}

}  // namespace kestrel
