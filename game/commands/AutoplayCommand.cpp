#include "game/commands/AutoplayCommand.h"

#include <ostream>

#include <fmt/format.h>

#include "engine/driver/ScriptRunner.h"
#include "game/autopilot/Autopilot.h"
#include "game/managers/GameManager.h"

namespace kestrel {

namespace {

ScriptResult Autoplay(ScriptRunner& runner, Driver& driver, const ScriptRunner::Args& args) {
    if (!args.empty()) return ScriptResult::Bad("usage: autoplay");
    if (GameManager::Instance() == nullptr) return ScriptResult::Failed("autoplay: the game has not started");
    Autopilot pilot(driver);
    if (!pilot.PlayUntilResult()) return ScriptResult::Failed("autoplay: " + pilot.error());
    if (std::ostream* out = runner.output(); out != nullptr && !pilot.games().empty()) {
        const Autopilot::GameRecord& game = pilot.games().back();
        *out << fmt::format("autoplay: level {} {} in {:.1f} s, {} coins, {} pieces left\n", game.level,
                            game.won ? "won" : "lost", game.seconds, game.coins, game.piecesLeft);
    }
    return ScriptResult::Ok();
}

}  // namespace

void RegisterAutoplayCommand(ScriptRunner& runner, Driver& driver) {
    runner.Register("autoplay", [&runner, &driver](const ScriptRunner::Args& args) {
        return Autoplay(runner, driver, args);
    });
}

}  // namespace kestrel
