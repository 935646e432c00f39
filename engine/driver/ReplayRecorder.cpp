/*
 * Writes a running game's frames, input and actions to a replay file as JSON lines. Open registers
 * the recorder as the active one and as the event system's input observer; after that each frame
 * must be bracketed by OnTick and AfterTick. Equal frames are gathered in pendingTicks_ and
 * written as one line by FlushTicks, which has to run before any other line so that the file stays
 * in order. Finish adds the final state and closes the file.
 */
#include "engine/driver/ReplayRecorder.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Screen.h"

namespace kestrel {

namespace {
ReplayRecorder* g_active = nullptr;

// These names are the file format: the recorder writes them and the player parses them back
// through the same tables, so renaming one makes older replays unreadable.
constexpr std::array<std::pair<PointerPhase, std::string_view>, 4> kPhases{{{PointerPhase::Down, "down"},
                                                                            {PointerPhase::Move, "move"},
                                                                            {PointerPhase::Up, "up"},
                                                                            {PointerPhase::Cancel, "cancel"}}};
constexpr std::array<std::pair<UIKey, std::string_view>, 3> kKeys{
    {{UIKey::Backspace, "backspace"}, {UIKey::Enter, "enter"}, {UIKey::Escape, "escape"}}};
}  // namespace

std::string_view PointerPhaseName(PointerPhase phase) {
    for (const auto& [p, name] : kPhases) {
        if (p == phase) return name;
    }
    return "?";
}

bool ParsePointerPhase(std::string_view name, PointerPhase& out) {
    for (const auto& [p, n] : kPhases) {
        if (n == name) {
            out = p;
            return true;
        }
    }
    return false;
}

std::string_view UIKeyName(UIKey key) {
    for (const auto& [k, name] : kKeys) {
        if (k == key) return name;
    }
    return "?";
}

bool ParseUIKey(std::string_view name, UIKey& out) {
    for (const auto& [k, n] : kKeys) {
        if (n == name) {
            out = k;
            return true;
        }
    }
    return false;
}

// Closes without writing pending ticks or the final state. Call Finish first, or the player will
// reject the file as cut short.
ReplayRecorder::~ReplayRecorder() { Close(); }

ReplayRecorder* ReplayRecorder::Active() { return g_active; }

void ReplayRecorder::Note(std::string_view action, const nlohmann::json& data) {
    if (g_active != nullptr) g_active->Action(action, data);
}

bool ReplayRecorder::Open(const std::string& path, const ReplayHeader& header, std::string& error) {
    Close();
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) {
        error = fmt::format("cannot write the replay {}", path);
        return false;
    }
    path_ = path;
    frames_ = 0;
    pendingTicks_ = 0;
    failed_ = false;
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    file_ << header.ToJson().dump() << '\n';
    g_active = this;
    EventSystem::SetInputObserver(this);
    return true;
}

void ReplayRecorder::Close() {
    // Only the active recorder unhooks itself, so closing another one leaves the current recording
    // attached.
    if (g_active == this) {
        g_active = nullptr;
        EventSystem::SetInputObserver(nullptr);
    }
    if (file_.is_open()) file_.close();
}

void ReplayRecorder::Write(nlohmann::json line) {
    if (!file_.is_open()) return;
    file_ << line.dump() << '\n';
    // A failed write is only remembered here, and Finish reports it.
    if (!file_) failed_ = true;
}

// Writes all pending ticks but the last `keep`. Callers pass 1 during a frame, because input
// arriving then must come before that frame's own tick. With 120 frames done and the next in
// progress, frames_ is 120 and pendingTicks_ 121: the line says "f":0 with 120 ticks, the input
// gets "f":120, and the remaining tick later starts at 120.
void ReplayRecorder::FlushTicks(std::int64_t keep) {
    const std::int64_t n = pendingTicks_ - keep;
    if (n <= 0) return;
    // The first pending frame; a frame in progress is the last of them and is not finished yet.
    const std::int64_t first = frames_ - (pendingTicks_ - (inTick_ ? 1 : 0));
    Write({{"f", first}, {"ticks", n}, {"dt", pendingSeconds_}});
    pendingTicks_ = keep;
}

void ReplayRecorder::NoteScreen() {
    // A resized window (or the `screen` command) changes the screen between frames; the replay
    // sets it at the same point.
    if (Screen::width() == screenWidth_ && Screen::height() == screenHeight_) return;
    screenWidth_ = Screen::width();
    screenHeight_ = Screen::height();
    // The size goes out as a "line" action, so playback needs a handler registered under that
    // name.
    FlushTicks(inTick_ ? 1 : 0);
    Write({{"f", frames_}, {"action", "line"}, {"line", fmt::format("screen {}x{}", screenWidth_, screenHeight_)}});
}

void ReplayRecorder::OnTick(float seconds) {
    NoteScreen();
    // One ticks line has a single dt, so a frame of another length closes the run. This must
    // happen before pendingSeconds_ is overwritten.
    if (pendingTicks_ > 0 && seconds != pendingSeconds_) FlushTicks(0);
    pendingSeconds_ = seconds;
    ++pendingTicks_;
    inTick_ = true;
}

void ReplayRecorder::AfterTick() {
    // Both updates come before the flush, which derives the first frame number from them, and the
    // check then carries the count of finished frames.
    inTick_ = false;
    ++frames_;
    if (frames_ % kCheckEvery == 0 && digest_) {
        FlushTicks(0);
        Write({{"f", frames_}, {"check", digest_()}});
    }
}

void ReplayRecorder::Action(std::string_view action, const nlohmann::json& data) {
    NoteScreen();
    FlushTicks(inTick_ ? 1 : 0);
    nlohmann::json line = {{"f", frames_}, {"action", action}};
    if (data.is_object()) {
        // The data's fields sit beside "f" and "action", so they must not use those two names.
        for (const auto& [key, value] : data.items()) line[key] = value;
    }
    Write(std::move(line));
}

void ReplayRecorder::OnPointer(const PointerEvent& event) {
    FlushTicks(inTick_ ? 1 : 0);
    Write({{"f", frames_},
           {"pointer", PointerPhaseName(event.phase)},
           {"id", event.pointerId},
           {"x", event.position.x},
           {"y", event.position.y}});
}

void ReplayRecorder::OnText(const std::string& utf8) {
    FlushTicks(inTick_ ? 1 : 0);
    Write({{"f", frames_}, {"text", utf8}});
}

void ReplayRecorder::OnKey(UIKey key) {
    FlushTicks(inTick_ ? 1 : 0);
    Write({{"f", frames_}, {"key", UIKeyName(key)}});
}

void ReplayRecorder::OnJoystickDirection(Vec2 direction) {
    // A repeated direction within one frame adds nothing to the replay. In a later frame the same
    // direction is written again.
    if (joystickFrame_ == frames_ && joystickDirection_ == direction) return;
    joystickFrame_ = frames_;
    joystickDirection_ = direction;
    FlushTicks(inTick_ ? 1 : 0);
    Write({{"f", frames_}, {"joystick", {direction.x, direction.y}}});
}

// Does nothing and succeeds when no file is open, so a second call is harmless. The last ticks
// must be flushed before the end line, whose frame number counts them.
bool ReplayRecorder::Finish(std::string& error) {
    if (!file_.is_open()) return true;
    FlushTicks(0);
    nlohmann::json end = end_ ? end_() : nlohmann::json::object();
    Write({{"f", frames_}, {"end", std::move(end)}});
    file_.flush();
    // The flush above comes first so that errors in buffered output show up in this result.
    const bool ok = !failed_ && static_cast<bool>(file_);
    if (!ok) error = fmt::format("could not write the whole replay {}", path_);
    Close();
    return ok;
}

}  // namespace kestrel
