/*
 * Boots the game for a script and gives scripts access to the player profile. `start` boots the
 * content and advances the game until it counts as started, or explains which stage it is stuck
 * in. The profile commands look a key up by name in PlayerDataManager first, then write through
 * its encoding or read the decoded value for `expect`.
 */
#include "game/commands/ShellCommands.h"

#include <ostream>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ReplayRecorder.h"
#include "engine/driver/ScriptRunner.h"
#include "game/content/GameContent.h"
#include "game/content/MainScene.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

constexpr double kStartTimeoutSeconds = 60.0;

// Arrays and objects have no script value and give nullopt, which differs from a JSON null, a
// value that a script can compare. Integers become doubles, exact up to 2^53.
std::optional<ScriptValue> ToScriptValue(const nlohmann::json& value) {
    if (value.is_null()) return ScriptValue::Null();
    if (value.is_boolean()) return ScriptValue::Bool(value.get<bool>());
    if (value.is_number()) return ScriptValue::Number(value.get<double>());
    if (value.is_string()) return ScriptValue::String(value.get<std::string>());
    return std::nullopt;
}

// The checks follow the order of the boot, so the first that applies names the stage that was not
// passed. The last message is reached by elimination: the manager exists, loading is over and the
// main scene is active.
std::string StartFailure() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return "the bootstrap scene did not create a GameManager";
    if (manager->isLoading()) return "the main scene is still loading (waiting for the ad service?)";
    const Scene* active = SceneManager::GetActiveScene();
    if (active == nullptr || active->buildIndex() != MainScene::kBuildIndex) return "the main scene is not active";
    return "the loading screen is still showing";
}

ScriptResult Start(Driver& driver, const ScriptRunner::Args& args) {
    if (!args.empty()) return ScriptResult::Bad("usage: start");
    ReplayRecorder::Note("boot");
    GameContent::Boot();
    if (driver.AdvanceUntil([] { return GameManager::IsGameStarted(); }, kStartTimeoutSeconds))
        return ScriptResult::Ok();
    return ScriptResult::Failed(fmt::format("start: the game did not reach the lobby within {} s of game time: {}",
                                            kStartTimeoutSeconds, StartFailure()));
}

ScriptResult ProfileCommand(const ScriptRunner::Args& args) {
    // `reset` counts only as the sole argument; `profile reset KEY` falls through to the usage
    // message.
    if (args.size() == 1 && args[0] == "reset") {
        PlayerDataManager::ResetAll();
        return ScriptResult::Ok();
    }
    if (args.size() != 3 || args[0] != "set")
        return ScriptResult::Bad("usage: profile set KEY VALUE, or profile reset");
    const ProfileKey* key = PlayerDataManager::FindKey(args[1]);
    if (key == nullptr) return ScriptResult::Bad(fmt::format("profile set: unknown profile key '{}'", args[1]));
    // An empty value is refused only for generated keys; for the others it goes on to
    // WriteEncoded, which decides whether it fits the key.
    if (key->generated && args[2].empty())
        return ScriptResult::Bad(fmt::format("profile set: {} cannot be set empty", key->name));
    std::string error;
    if (!PlayerDataManager::WriteEncoded(*key, args[2], error)) {
        return ScriptResult::Bad("profile set: " + error);
    }
    return ScriptResult::Ok();
}

}  // namespace

void RegisterShellCommands(ScriptRunner& runner, Driver& driver) {
    runner.Register("start", [&driver](const ScriptRunner::Args& args) { return Start(driver, args); });
    runner.RegisterInput("profile", [](const ScriptRunner::Args& args) { return ProfileCommand(args); });
    runner.RegisterDump("profile", [](std::ostream& out) { out << PlayerDataManager::DumpAll().dump() << '\n'; });
    runner.RegisterValueSource("profile", [](const std::string& name) -> std::optional<ScriptValue> {
        const ProfileKey* key = PlayerDataManager::FindKey(name);
        // An unknown key gives nullopt, the same answer as a key whose decoded value is an array
        // or an object.
        if (key == nullptr) return std::nullopt;
        return ToScriptValue(PlayerDataManager::ReadDecoded(*key));
    });
}

}  // namespace kestrel
