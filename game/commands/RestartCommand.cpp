/*
 * Registers `restart`, which hands the ending of the running game to the `relaunch` callback, then
 * boots the content again and advances the game until it counts as started.
 */
#include "game/commands/RestartCommand.h"

#include <fmt/format.h>

#include "engine/driver/Driver.h"
#include "engine/driver/ReplayRecorder.h"
#include "engine/driver/ScriptRunner.h"
#include "game/content/GameContent.h"
#include "game/managers/GameManager.h"

namespace kestrel {

namespace {
constexpr double kStartTimeoutSeconds = 60.0;
}  // namespace

void RegisterRestartCommand(ScriptRunner& runner, Driver& driver, Relaunch relaunch) {
    // The driver is captured by reference and so must outlive the runner's commands; `relaunch` is
    // copied into the lambda.
    runner.Register("restart", [&driver, relaunch](const ScriptRunner::Args& a) {
        if (!a.empty()) return ScriptResult::Bad("usage: restart");
        if (!relaunch) return ScriptResult::Bad("restart: this run cannot restart the game");
        ReplayRecorder::Note("restart");
        std::string error;
        if (!relaunch(error)) return ScriptResult::Bad("restart: " + error);
        // Boot has to follow a successful relaunch, so that the content is built in the new engine
        // and not in the one being ended. The note goes in just before it, after the "restart"
        // note, which keeps the recording in the order of the run.
        ReplayRecorder::Note("boot");
        GameContent::Boot();
        if (driver.AdvanceUntil([] { return GameManager::IsGameStarted(); }, kStartTimeoutSeconds))
            return ScriptResult::Ok();
        return ScriptResult::Failed(
            fmt::format("restart: the game did not reach the lobby within {} s of game time", kStartTimeoutSeconds));
    });
}

}  // namespace kestrel
