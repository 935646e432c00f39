#include "game/commands/AutoplayCommand.h"

#include <optional>
#include <ostream>

#include <fmt/format.h>

#include "engine/driver/ScriptRunner.h"
#include "game/autopilot/Autopilot.h"
#include "game/managers/GameContext.h"

namespace kestrel {

namespace {

ScriptResult Autoplay(ScriptRunner& runner, Driver& driver, const ScriptRunner::Args& args) {
    std::optional<PilotSkill> skill = Autopilot::DefaultSkill();
    bool pvp = false;
    for (const std::string& arg : args) {
        if (arg == "pvp")
            pvp = true;
        else
            skill = PilotSkill::Named(arg);
    }
    if (args.size() > 2 || !skill) return ScriptResult::Bad("usage: autoplay [novice|casual|expert] [pvp]");
    GameContext* game = GameContext::Find();
    if (game == nullptr) return ScriptResult::Failed("autoplay: the game has not started");
    Autopilot pilot(driver, *skill);
    pilot.SetPlaysPvp(pvp);
    if (!pilot.PlayUntilResult()) return ScriptResult::Failed("autoplay: " + pilot.error());
    if (std::ostream* out = runner.output(); out != nullptr && !pilot.games().empty()) {
        const Autopilot::GameRecord& game = pilot.games().back();
        *out << fmt::format("autoplay: {} {} {} in {:.1f} s, {} coins, {} pieces left\n",
                            game.pvp ? "pvp round at level" : "level", game.level, game.won ? "won" : "lost",
                            game.seconds, game.coins, game.piecesLeft);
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
