#pragma once

#include <optional>
#include <string_view>

namespace kestrel {

// The steps of an atomic save, in order. A crash at any step up to Rename leaves the previous
// file; from DirSync on, the new one.
enum class SaveStep {
    Write,    // the temporary file is created, nothing written yet
    Partial,  // half of the bytes are written
    Fsync,    // every byte is written, not yet flushed
    Rename,   // flushed and closed, not yet renamed over the old file
    DirSync,  // renamed, the folder not yet flushed
    Done,     // the save is complete
};

// A test hook for the durability tool: with KESTREL_CRASH_AT=STEP[:N] in the environment the
// process kills itself with SIGKILL right before STEP of its Nth save (N from 1, default 1), as a
// power cut or a kill would stop it there. STEP is write, partial, fsync, rename, dirsync or
// done. The variable is read once, on the first save; a value of any other form is refused
// with one warning and arms nothing, and an armed hook says so in one warning line, so a stray
// variable cannot pass unnoticed. Unset, each step costs one comparison.
class SaveCrashHook {
public:
    struct Point {
        SaveStep step = SaveStep::Write;
        int save = 1;
        friend bool operator==(const Point&, const Point&) = default;
    };

    static constexpr const char* kVariable = "KESTREL_CRASH_AT";

    // "rename" or "rename:3"; nullopt for anything else (an unknown step, N not a whole number
    // from 1 to 1,000,000, spaces, a sign).
    static std::optional<Point> Parse(std::string_view text);
    static std::string_view StepName(SaveStep step);

    // Marks the start of a save (counts it) and the steps within it.
    static void SaveStarted();
    static void Reached(SaveStep step);

private:
    struct State;
    static State& Armed();
};

}  // namespace kestrel
