/*
 * Turns one script line into an automatic session run by a pilot: a shop visit, an events game or
 * a level. The registered command tries the shop words first, then the event words, and hands the
 * rest to Autoplay, which also gives the usage text. Each branch creates a pilot for that one
 * call, turns a false return into a failure carrying the pilot's error, and otherwise may print a
 * line to the runner's output.
 */
#include "game/commands/AutoplayCommand.h"

#include <optional>
#include <ostream>
#include <string>

#include <fmt/format.h>

#include "engine/driver/ScriptRunner.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/EventPilot.h"
#include "game/autopilot/ShopPilot.h"
#include "game/managers/GameContext.h"

namespace kestrel {

namespace {

// `autoplay shop` and `autoplay rewards`: one visit of a lobby shop.
bool IsShopVisit(const std::string& word) { return word == "shop" || word == "rewards"; }

// Takes every word but `shop` as the rewards shop, so the caller must have checked it with
// IsShopVisit.
ScriptResult VisitShop(ScriptRunner& runner, Driver& driver, const std::string& which) {
    if (GameContext::Find() == nullptr) return ScriptResult::Failed("autoplay: the game has not started");
    ShopPilot pilot;
    const bool ok = which == "shop" ? pilot.VisitSkinsShop(driver) : pilot.VisitRewardsShop(driver);
    if (!ok) return ScriptResult::Failed("autoplay " + which + ": " + pilot.error());
    if (std::ostream* out = runner.output()) *out << "autoplay " << pilot.report() << "\n";
    return ScriptResult::Ok();
}

// `autoplay dontdie`, `autoplay survival` and `autoplay survival choice`: one events game from
// the lobby, to its result screen (or to the first bonus choice).
bool IsEventGame(const ScriptRunner::Args& args) {
    if (args.empty()) return false;
    if (args[0] == "dontdie") return args.size() == 1;
    return args[0] == "survival" && (args.size() == 1 || (args.size() == 2 && args[1] == "choice"));
}

ScriptResult PlayEvent(ScriptRunner& runner, Driver& driver, const ScriptRunner::Args& args) {
    EventPilot pilot;
    const GameMode mode = args[0] == "dontdie" ? GameMode::EventsDontDie : GameMode::EventsSurvival;
    // IsEventGame has already accepted the line, so a second word can only be `choice`.
    if (!pilot.Play(driver, mode, args.size() == 2))
        return ScriptResult::Failed("autoplay " + args[0] + ": " + pilot.error());
    if (std::ostream* out = runner.output()) *out << "autoplay " << pilot.report() << "\n";
    return ScriptResult::Ok();
}

// The words may come in either order, as in `pvp expert`, and of two skill names the later one
// counts. Without a skill name the autopilot's default skill stays.
ScriptResult Autoplay(ScriptRunner& runner, Driver& driver, const ScriptRunner::Args& args) {
    std::optional<PilotSkill> skill = Autopilot::DefaultSkill();
    bool pvp = false;
    for (const std::string& arg : args) {
        // Any word but `pvp` is looked up as a skill. When the lookup of the last such word gives
        // nothing, `skill` is left empty and the check below answers with the usage text.
        if (arg == "pvp") pvp = true;
        else skill = PilotSkill::Named(arg);
    }
    if (args.size() > 2 || !skill)
        return ScriptResult::Bad(
            "usage: autoplay [novice|casual|expert] [pvp], or autoplay shop|rewards|dontdie|survival [choice]");
    GameContext* game = GameContext::Find();
    if (game == nullptr) return ScriptResult::Failed("autoplay: the game has not started");
    Autopilot pilot(driver, *skill);
    pilot.SetPlaysPvp(pvp);
    if (!pilot.PlayUntilResult()) return ScriptResult::Failed("autoplay: " + pilot.error());
    // Only the last record is printed, even if the pilot holds several. A run that succeeded
    // without recording a game prints nothing and still counts as Ok, and the empty test keeps
    // back() from being called on an empty list.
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
    // The shop and event words must be tried before Autoplay, which would look them up as skill
    // names. The handler keeps references, so the runner and the driver must outlive its
    // registration.
    runner.Register("autoplay", [&runner, &driver](const ScriptRunner::Args& args) {
        if (args.size() == 1 && IsShopVisit(args[0])) return VisitShop(runner, driver, args[0]);
        if (IsEventGame(args)) return PlayEvent(runner, driver, args);
        return Autoplay(runner, driver, args);
    });
}

}  // namespace kestrel
