/*
 * Runs a script's `raise` by looking the event name up in a table of small functions, each of
 * which checks its own arguments and then calls a Raise method of the events bus. Control goes
 * from Raise to the table in Raisers, then to the entry found, whose ScriptResult comes back
 * through Raise to the runner. The table alone ties script names to bus methods, so a new event
 * needs an entry there before a script can raise it. The bus is reached through the game context,
 * so an event can be raised only once that context exists.
 */
#include "game/commands/RaiseCommand.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include <fmt/format.h>

#include "engine/driver/ScriptRunner.h"
#include "game/configs/EnumNames.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"

namespace kestrel {

namespace {

using Args = ScriptRunner::Args;
using Raiser = std::function<ScriptResult(EventsManager& bus, const Args& args)>;

// Wraps a bus method without parameters as a table entry. The member pointer is captured by value
// while the bus arrives with each call, so an entry is not tied to one bus and can stay in a table
// that lives as long as the program.
Raiser NoArguments(void (EventsManager::*raise)()) {
    return [raise](EventsManager& bus, const Args& a) {
        if (!a.empty()) return ScriptResult::Bad("the event takes no arguments");
        (bus.*raise)();
        return ScriptResult::Ok();
    };
}

// Writes `out` only when the text names a value of E, so callers must check the result before they
// use it; on failure `out` keeps what it held.
template <class E>
bool ParseEnum(const std::string& text, E& out) {
    if (const auto value = EnumFromName<E>(text)) {
        out = *value;
        return true;
    }
    return false;
}

// The table is built on the first call and then shared, so iterators taken from one call can be
// compared with end() from another, as Raise does.
const std::map<std::string, Raiser, std::less<>>& Raisers() {
    static const std::map<std::string, Raiser, std::less<>> table = {
        {"LevelStarted", NoArguments(&EventsManager::RaiseLevelStarted)},
        {"LevelCompleted", NoArguments(&EventsManager::RaiseLevelCompleted)},
        {"LevelFailed", NoArguments(&EventsManager::RaiseLevelFailed)},
        {"CoinCollected", NoArguments(&EventsManager::RaiseCoinCollected)},
        {"KeyCollected", NoArguments(&EventsManager::RaiseKeyCollected)},
        {"MovementStarted", NoArguments(&EventsManager::RaiseMovementStarted)},
        {"DressingStepFinished", NoArguments(&EventsManager::RaiseDressingStepFinished)},
        {"SuitEngaged", NoArguments(&EventsManager::RaiseSuitEngaged)},
        {"StoreItemMoved", NoArguments(&EventsManager::RaiseStoreItemMoved)},
        {"BonusLevelStarted", NoArguments(&EventsManager::RaiseBonusLevelStarted)},
        {"AdServiceInitialized", NoArguments(&EventsManager::RaiseAdServiceInitialized)},
        {"TicketsPurchased", NoArguments(&EventsManager::RaiseTicketsPurchased)},
        {"RewardedVideoLoaded", NoArguments(&EventsManager::RaiseRewardedVideoLoaded)},
        {"AllTicketsUsed", NoArguments(&EventsManager::RaiseAllTicketsUsed)},
        {"LevelSceneLoaded", NoArguments(&EventsManager::RaiseLevelSceneLoaded)},
        {"PvpGameEndStageStarted", NoArguments(&EventsManager::RaisePvpGameEndStageStarted)},
        {"PvpArenaCountdownFinished", NoArguments(&EventsManager::RaisePvpArenaCountdownFinished)},
        {"BoredAnimationStarted", NoArguments(&EventsManager::RaiseBoredAnimationStarted)},
        {"ChestOpened", NoArguments(&EventsManager::RaiseChestOpened)},
        {"ItemCollected",
         [](EventsManager& bus, const Args& a) {
             if (a.size() != 1 || a[0].empty()) return ScriptResult::Bad("ItemCollected takes an item id (body_7)");
             bus.RaiseItemCollected(a[0]);
             return ScriptResult::Ok();
         }},
        {"MultiplierEarned",
         [](EventsManager& bus, const Args& a) {
             double m = 0;
             // The size test comes first because || stops at the first true operand, which keeps
             // a[0] from being read when no argument was given. Both bounds are allowed: 0 and
             // 1000 pass, 1000.5 does not.
             if (a.size() != 1 || !ParseScriptNumber(a[0], m) || m < 0 || m > 1000)
                 return ScriptResult::Bad("MultiplierEarned takes a multiplier from 0 to 1000");
             bus.RaiseMultiplierEarned(static_cast<float>(m));
             return ScriptResult::Ok();
         }},
        {"LockedItemClicked",
         [](EventsManager& bus, const Args& a) {
             SlotType type{};
             if (a.size() != 1 || !ParseEnum(a[0], type))
                 return ScriptResult::Bad(
                     fmt::format("LockedItemClicked takes a slot type ({})", EnumNameList<SlotType>()));
             bus.RaiseLockedItemClicked(type);
             return ScriptResult::Ok();
         }},
        {"MissionRewardReceived",
         [](EventsManager& bus, const Args& a) {
             RewardType type{};
             double amount = 0;
             // The amount is parsed as a double, so the floor test refuses fractions: 20 equals
             // its floor and passes, 20.5 has the floor 20 and fails. The limit of 1e9 keeps the
             // cast to int below within range, as a 32-bit int ends at 2147483647.
             if (a.size() != 2 || !ParseEnum(a[0], type) || !ParseScriptNumber(a[1], amount) || amount < 0 ||
                 amount > 1e9 || amount != std::floor(amount))
                 return ScriptResult::Bad(fmt::format(
                     "MissionRewardReceived takes a reward type ({}) and a whole amount", EnumNameList<RewardType>()));
             bus.RaiseMissionRewardReceived(type, static_cast<int>(amount));
             return ScriptResult::Ok();
         }},
        {"GameModeChanged",
         [](EventsManager& bus, const Args& a) {
             GameMode mode{};
             if (a.size() != 1 || !ParseEnum(a[0], mode))
                 return ScriptResult::Bad(
                     fmt::format("GameModeChanged takes a game mode ({})", EnumNameList<GameMode>()));
             bus.RaiseGameModeChanged(mode);
             return ScriptResult::Ok();
         }},
    };
    return table;
}

// The name is checked before the game context, so a misspelt event is a bad script even when the
// game has not started. Arguments are checked last, inside the entry: `raise LevelStarted 1`
// before the start reports that the game has not started, not the extra argument.
ScriptResult Raise(const Args& a) {
    if (a.empty()) return ScriptResult::Bad("usage: raise EVENT [ARGS]");
    const auto it = Raisers().find(a[0]);
    if (it == Raisers().end()) return ScriptResult::Bad(fmt::format("raise: the bus has no event '{}'", a[0]));
    if (GameContext::Find() == nullptr) return ScriptResult::Failed("raise: the game has not started");
    ScriptResult r = it->second(GameContext::Current().Events(), Args(a.begin() + 1, a.end()));
    // Entries do not know that they run under `raise`, so the prefix is added here, giving "raise
    // LevelStarted: the event takes no arguments". Results of another status keep their message.
    if (r.status == ScriptStatus::BadScript) r.message = "raise " + a[0] + ": " + r.message;
    return r;
}

}  // namespace

void RegisterRaiseCommand(ScriptRunner& runner, Driver&) { runner.RegisterInput("raise", Raise); }

}  // namespace kestrel
