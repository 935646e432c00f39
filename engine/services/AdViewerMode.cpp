/*
 * Converts viewer modes to text and back through one table, so the two directions agree.
 */
#include "engine/services/AdViewerMode.h"

namespace kestrel {

namespace {

struct ModeName {
    AdViewerMode mode;
    std::string_view name;
};
// A mode without a row here is named "unknown" and cannot be parsed.
constexpr ModeName kModeNames[] = {
    {AdViewerMode::Person, "person"}, {AdViewerMode::Watch, "watch"}, {AdViewerMode::Cancel, "cancel"},
    {AdViewerMode::Click, "click"},   {AdViewerMode::Fail, "fail"},   {AdViewerMode::None, "none"},
};

}  // namespace

std::string_view AdViewerModeName(AdViewerMode mode) {
    for (const ModeName& m : kModeNames) {
        if (m.mode == mode) return m.name;
    }
    return "unknown";
}

// The match is exact, including case; on failure `out` keeps its old value.
bool TryParseAdViewerMode(std::string_view text, AdViewerMode& out) {
    for (const ModeName& m : kModeNames) {
        if (m.name == text) {
            out = m.mode;
            return true;
        }
    }
    return false;
}

}  // namespace kestrel
