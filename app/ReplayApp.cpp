/*
 * Carries a run's settings from recording to replay through the header of the replay file.
 * StartRecording stores the seed, clock, ads mode, locale and screen size there; LoadReplayOptions
 * copies the settings back into the options; RunReplay seeds the UUIDs alike and plays the
 * recorded actions through the driver, the script runner and the process. The options must be
 * loaded before a GameProcess is built from them, since its constructor already launches the
 * engine and services with them.
 */
#include "ReplayApp.h"

#include <iostream>

#include <fmt/format.h>

#include "GameProcess.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ReplayPlayer.h"
#include "engine/driver/ReplayRecorder.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/platform/Clock.h"
#include "game/commands/DeviceCommands.h"
#include "game/commands/ReplayState.h"
#include "game/content/GameContent.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

// A build id of abc gives "0.1.0+abc", no build id plain "0.1.0". The recording's header and the
// replay's player both get their version from here, so the two stay comparable.
std::string BuildVersion() {
#ifdef KESTREL_BUILD_ID
    return fmt::format("{}+{}", kAppVersion, KESTREL_BUILD_ID);
#else
    return kAppVersion;
#endif
}

// False when the header cannot be read, has no "screen" string, or holds one that ParseScreenSize
// refuses. The header is read from the file anew on each call.
bool ReplayScreenSize(const CommandLine& options, int& width, int& height) {
    ReplayHeader header;
    std::string error;
    if (!ReplayHeader::Read(options.replay, header, error)) return false;
    const auto it = header.options.find("screen");
    return it != header.options.end() && it->is_string() && ParseScreenSize(it->get<std::string>(), width, height);
}

// The clock and screen size are required; a missing ads mode or locale becomes empty. Fields are
// overwritten before those checks, so after false the options are partly the recording's.
bool LoadReplayOptions(CommandLine& options, std::string& error) {
    ReplayHeader header;
    if (!ReplayHeader::Read(options.replay, header, error)) return false;
    options.seed = header.seed;
    options.seedGiven = true;
    const nlohmann::json& o = header.options;
    auto text = [&](const char* key) {
        const auto it = o.find(key);
        return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // Without this key the optional keeps its value; if unset, GameProcess::SetUp falls back to
    // !headless.
    if (const auto it = o.find("interactive"); it != o.end() && it->is_boolean())
        options.interactiveServices = it->get<bool>();
    options.clock = text("clock");
    options.ads = text("ads");
    options.locale = text("locale");
    int width = 0, height = 0;
    if (!ReplayScreenSize(options, width, height)) {
        error = fmt::format("{}:1: the header has no screen size WxH", options.replay);
        return false;
    }
    if (options.clock.empty()) {
        error = fmt::format("{}:1: the header has no clock", options.replay);
        return false;
    }
    return true;
}

// Call this once the screen has its final size, which goes into the header, and before the game
// boots. A null return comes with a message in `error`, but the clock and the UUID seed may have
// been changed by then.
std::unique_ptr<ReplayRecorder> StartRecording(const CommandLine& options, std::string& error) {
    auto* fake = dynamic_cast<FakeClock*>(&Clock::Current());
    if (fake == nullptr) {
        error = "--record needs the fake wall clock";
        return nullptr;
    }
    // The header keeps whole seconds; the clock starts there so the replay starts alike.
    const std::string start = fake->UtcNow().ToIso8601(fake->LocalOffsetMinutes());
    DateTime utc;
    int offset = 0;
    if (DateTime::TryParseIso8601(start, utc, offset)) fake->Set(utc, offset);
    ReplayHeader header;
    header.version = BuildVersion();
    header.seed = options.seed;
    header.options = {{"clock", start},
                      {"ads", options.ads},
                      {"locale", options.locale},
                      {"interactive", !options.headless},
                      {"screen", fmt::format("{}x{}", Screen::width(), Screen::height())}};
    PlayerDataManager::SeedUuids(options.seed);
    auto recorder = std::make_unique<ReplayRecorder>();
    if (!recorder->Open(options.record, header, error)) return nullptr;
    // RunReplay gives its player the same two functions, so both sides describe the game's state
    // in the same way.
    recorder->SetStateDigest(GameStateDigest);
    recorder->SetEndState(GameEndState);
    return recorder;
}

int RunReplay(const CommandLine& options, GameProcess* process, Driver& driver, ScriptRunner& runner,
              std::function<void()> afterFrame) {
    PlayerDataManager::SeedUuids(options.seed);
    // The game plays at the recorded screen size, whatever the window (or the engine) set.
    int width = 0, height = 0;
    if (ReplayScreenSize(options, width, height)) Screen::SetSize(width, height);
    ReplayPlayer player(driver, BuildVersion());
    player.SetStateDigest(GameStateDigest);
    player.SetEndState(GameEndState);
    player.SetFrameHook(std::move(afterFrame));
    // Answers the "boot" note RunGame leaves just before booting, so the game starts at the
    // recorded point.
    player.OnAction("boot", [](const nlohmann::json&, std::string&) {
        GameContent::Boot();
        return true;
    });
    player.OnAction("restart", [&](const nlohmann::json&, std::string& error) {
        if (process == nullptr) {
            error = "the recorded game restarts, which a replay in the window cannot do; replay it with --headless";
            return false;
        }
        // Relaunch destroys the engine the driver was working on, so the driver must be rebound
        // before it is used again.
        process->Relaunch();
        driver.Rebind(process->engine());
        return true;
    });
    // The caller must have registered the commands on the runner beforehand, as RunHeadless does.
    player.OnAction("line", [&runner](const nlohmann::json& line, std::string& error) {
        const auto text = line.find("line");
        if (text == line.end() || !text->is_string()) {
            error = "a line action needs the line";
            return false;
        }
        const ScriptResult r = runner.Execute(text->get<std::string>());
        if (r.status == ScriptStatus::Ok) return true;
        error = fmt::format("'{}': {}", text->get<std::string>(), r.message);
        return false;
    });
    // The handlers above capture references to this function's parameters, which stay valid
    // because the playback runs inside this call.
    return player.Play(options.replay, std::cout, std::cerr);
}

}  // namespace kestrel
