// The settings file as the loader reads it from disk: any bytes must load, be moved aside or
// be refused without a crash, and what loads must save and load back the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

namespace fs = std::filesystem;
using namespace kestrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = fs::temp_directory_path() / ("kestrel-fuzz-settings-" + std::to_string(::getpid()));
    static bool quiet = (Log::SetSink([](LogLevel, const std::string&) {}), true);
    (void)quiet;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / FileSettingsStore::kFileName;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::size_t keys = 0;
    {
        FileSettingsStore store(file);
        keys = store.Keys().size();
        store.SetInt("fuzz.touched", 1);
        store.Save();
    }
    FileSettingsStore again(file);
    // A save must keep what the load kept, and what was set since.
    if (again.GetInt("fuzz.touched") != 1 || again.Keys().size() < keys) __builtin_trap();
    return 0;
}
