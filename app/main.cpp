#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "HeadlessApp.h"
#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/SettingsStore.h"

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
    } else if (options.headless) {
        // Headless runs move the wall clock with their frames, so scripts can shift it too.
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
    if (!InstallClock(options, error)) {
        std::cerr << "kestrel: " << error << '\n';
        return 64;
    }
    DataDirectory::Set(DataDirectory::Resolve(options.dataDir));
    // Open() reports an unusable directory itself and falls back to memory.
    std::string message;
    SettingsStore::Install(FileSettingsStore::Open(DataDirectory::Get(), message));

    int status = 0;
    {
        Engine engine(options.seed);
        if (options.headless) {
            status = RunHeadless(options, engine);
        } else {
            std::cerr << "kestrel: this build has no window yet; run it with --headless\n";
            status = 1;
        }
    }
    // Replacing the store destroys the file store, which saves what is pending.
    SettingsStore::Install(nullptr);
    return status;
}
