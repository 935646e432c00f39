#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "GameProcess.h"
#include "HeadlessApp.h"
#include "ReplayApp.h"
#ifdef KESTREL_HAS_WINDOW
#include "WindowApp.h"
#endif
#ifdef KESTREL_HAS_PAGE
#include "WebApp.h"
#endif
#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/Services.h"
#include "game/autopilot/Autopilot.h"
#include "game/configs/ConfigLoader.h"
#include "game/managers/ProfileRepair.h"
#include "game/utils/DeveloperMode.h"

using namespace kestrel;

namespace {

bool InstallClock(const CommandLine& options, std::string& error) {
    if (!options.clock.empty()) {
        DateTime utc;
        int offset = 0;
        if (!DateTime::TryParseIso8601(options.clock, utc, offset)) {
            error = "--clock takes an ISO-8601 time such as 2026-03-01T10:00:00Z, not '" + options.clock + "'";
            return false;
        }
        Clock::Install(std::make_shared<FakeClock>(utc, offset));
    } else if (options.headless || !options.script.empty() || !options.record.empty()) {
        // Headless and scripted runs move the wall clock with their frames, so scripts can shift it too.
        SystemClock system;
        Clock::Install(std::make_shared<FakeClock>(system.UtcNow(), system.LocalOffsetMinutes()));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine options;
    std::string error;
    if (!CommandLine::Parse(argc, argv, options, error)) {
        std::cerr << "kestrel: " << error << '\n' << CommandLine::Usage();
        return 64;
    }
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!options.replay.empty() && !LoadReplayOptions(options, error)) {
        std::cerr << "kestrel: " << error << '\n';
        return 64;
    }
    if (!InstallClock(options, error)) {
        std::cerr << "kestrel: " << error << '\n';
        return 64;
    }
    // Content that does not load would give a lobby with nothing in it: stop here instead.
    if (const auto content = ConfigLoader::LoadAll(); !content) {
        std::cerr << "kestrel: " << content.error() << "; the game cannot start\n";
#ifdef KESTREL_HAS_PAGE
        if (!options.headless) ShowStartFailure("The game cannot start: " + content.error());
#endif
        return 65;
    }
    DataDirectory::Set(DataDirectory::Resolve(options.dataDir));
    if (!options.skill.empty()) Autopilot::SetDefaultSkill(*PilotSkill::Named(options.skill));
    if (options.dev) DeveloperMode::SetEnabled(true);

#ifdef KESTREL_HAS_PAGE
    // The page owns the game from here on; main returns while the browser runs the frames.
    if (!options.headless) {
        // Open() reports an unusable directory itself and falls back to memory.
        std::string message;
        SettingsStore::Install(FileSettingsStore::Open(DataDirectory::Get(), message));
        ProfileRepair::AfterLoad();
        return RunPage(options, [&options](Engine& engine) { GameProcess::SetUp(options, engine); });
    }
#endif
    int status = 0;
    {
        GameProcess process(options);
        if (options.headless) {
            status = RunHeadless(options, process);
        } else {
#ifdef KESTREL_HAS_WINDOW
            status = RunWindow(options, process.engine());
#else
            std::cerr << "kestrel: this build has no window (GLFW or OpenGL was missing at build time); run it with "
                         "--headless\n";
            status = 69;
#endif
        }
    }
    // Replacing the store destroys the file store, which saves what is pending.
    Services::Reset();
    SettingsStore::Install(nullptr);
    return status;
}
