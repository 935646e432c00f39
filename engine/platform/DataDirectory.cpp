/*
 * Picks the data directory from an override or the environment and keeps the choice in
 * mutex-guarded state shared by the process. Get resolves on first use and remembers the result;
 * Set and Reset replace or forget it.
 */
#include "engine/platform/DataDirectory.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace kestrel {

namespace {

struct State {
    std::mutex mutex;
    std::optional<std::filesystem::path> dir;
};

State& state() {
    static State s;
    return s;
}

// XDG asks that relative values be ignored.
std::optional<std::filesystem::path> AbsoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    // An empty variable counts as unset.
    if (v == nullptr || *v == '\0') return std::nullopt;
    std::filesystem::path p(v);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

}  // namespace

std::filesystem::path DataDirectory::Resolve(const std::string& override) {
    // The override is taken as given, even when relative.
    if (!override.empty()) return std::filesystem::path(override);
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return *xdg / "kestrel";
    if (auto home = AbsoluteEnv("HOME")) return *home / ".local" / "share" / "kestrel";
    return std::filesystem::path("kestrel-data");
}

std::filesystem::path DataDirectory::Get() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Cached from here on: later changes to the environment show only after Reset or Set with an
    // empty path.
    if (!s.dir) s.dir = Resolve("");
    return *s.dir;
}

void DataDirectory::Set(const std::filesystem::path& dir) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (dir.empty()) {
        s.dir.reset();
    } else {
        s.dir = dir;
    }
}

void DataDirectory::Reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.dir.reset();
}

}  // namespace kestrel
