#include "game/commands/AutoplayCommand.h"

#include <ostream>
#include <string>

#include <fmt/format.h>

#include "engine/driver/ScriptRunner.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/ShopPilot.h"
#include "game/managers/GameManager.h"

namespace kestrel {

namespace {

// `autoplay shop` and `autoplay rewards`: one visit of a lobby shop.
ScriptResult VisitShop(ScriptRunner& runner, Driver& driver, const std::string& which) {
    ShopPilot pilot;
    const bool ok = which == "shop" ? pilot.VisitSkinsShop(driver) : pilot.VisitRewardsShop(driver);
    if (!ok) return ScriptResult::Failed("autoplay " + which + ": " + pilot.error());
    if (std::ostream* out = runner.output()) *out << "autoplay " << pilot.report() << "\n";
    return ScriptResult::Ok();
}

ScriptResult Autoplay(ScriptRunner& runner, Driver& driver, const ScriptRunner::Args& args) {
    const bool shop = args.size() == 1 && (args[0] == "shop" || args[0] == "rewards");
    if (!args.empty() && !shop) return ScriptResult::Bad("usage: autoplay [shop|rewards]");
    if (GameManager::Instance() == nullptr) return ScriptResult::Failed("autoplay: the game has not started");
    if (shop) return VisitShop(runner, driver, args[0]);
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
