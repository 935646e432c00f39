/*
 * Lets an environment variable choose the save step at which the process dies. Armed() parses it
 * once into a static State that SaveStarted() and Reached() share. A save must call SaveStarted()
 * before its first Reached(), since the running count is compared with a save number that starts
 * at 1.
 */
#include "engine/platform/internal/SaveCrashHook.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

#if !defined(__EMSCRIPTEN__)
#include <unistd.h>
#endif

namespace kestrel {

namespace {

// Indexed by SaveStep in both directions, so the order must match the enum.
constexpr std::string_view kStepNames[] = {"write", "partial", "fsync", "rename", "dirsync", "done"};
constexpr int kMaxSave = 1'000'000;

}  // namespace

struct SaveCrashHook::State {
    std::optional<Point> point;
    int saves = 0;
};

std::string_view SaveCrashHook::StepName(SaveStep step) { return kStepNames[static_cast<int>(step)]; }

std::optional<SaveCrashHook::Point> SaveCrashHook::Parse(std::string_view text) {
    // Without a colon, find() gives npos and substr() takes the whole text as the name.
    const std::size_t colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    Point point;
    bool known = false;
    for (int i = 0; i < static_cast<int>(std::size(kStepNames)); ++i) {
        if (kStepNames[i] != name) continue;
        point.step = static_cast<SaveStep>(i);
        known = true;
    }
    if (!known) return std::nullopt;
    if (colon == std::string_view::npos) return point;
    const std::string_view digits = text.substr(colon + 1);
    // Seven digits are enough for kMaxSave and keep the sum below from overflowing an int.
    if (digits.empty() || digits.size() > 7) return std::nullopt;
    int save = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        save = save * 10 + (c - '0');
    }
    if (save < 1 || save > kMaxSave) return std::nullopt;
    point.save = save;
    return point;
}

SaveCrashHook::State& SaveCrashHook::Armed() {
    static State state = [] {
        State s;
        const char* value = std::getenv(kVariable);
        if (value == nullptr) return s;
        s.point = Parse(value);
        if (!s.point) {
            Log::Warning("{}='{}' is not STEP[:N] (STEP one of write, partial, fsync, rename, dirsync, done); ignored",
                         kVariable, value);
        } else {
            Log::Warning("{} is set: this process kills itself before '{}' of save {} (a durability test)", kVariable,
                         StepName(s.point->step), s.point->save);
        }
        return s;
    }();
    return state;
}

void SaveCrashHook::SaveStarted() {
    State& state = Armed();
    // With nothing armed the count stays at 0.
    if (state.point) ++state.saves;
}

void SaveCrashHook::Reached(SaveStep step) {
    const State& state = Armed();
    if (!state.point || state.point->step != step || state.point->save != state.saves) return;
#if !defined(__EMSCRIPTEN__)
    ::kill(::getpid(), SIGKILL);
#endif
    // _Exit runs no destructors, so a store cannot write its pending changes on the way out.
    std::_Exit(137);
}

}  // namespace kestrel
