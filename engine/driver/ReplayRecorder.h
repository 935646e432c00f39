#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/driver/ReplayFile.h"
#include "engine/ui/EventSystem.h"

namespace kestrel {

// Writes a replay (see ReplayFile.h) while a game runs: every frame the driver ticks, every
// input the event system routes, every action the app or a script reports, and every
// `checkEvery` frames a checksum of the game's state, so that a replay which drifts says where.
// One recorder is active at a time; the active one is what the driver and the commands report to.
class ReplayRecorder final : public EventSystem::InputObserver {
public:
    using StateDigest = std::function<std::string()>;
    using EndState = std::function<nlohmann::json()>;
    static constexpr std::int64_t kCheckEvery = 60;

    ReplayRecorder() = default;
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Creates `path` with the header and becomes the active recorder. False with a message
    // when the file cannot be written.
    bool Open(const std::string& path, const ReplayHeader& header, std::string& error);
    void SetStateDigest(StateDigest digest) { digest_ = std::move(digest); }
    void SetEndState(EndState end) { end_ = std::move(end); }

    static ReplayRecorder* Active();
    // Reports an action to the active recorder, if any.
    static void Note(std::string_view action, const nlohmann::json& data = nlohmann::json::object());

    // The driver calls these around each frame it ticks.
    void OnTick(float seconds);
    void AfterTick();
    void Action(std::string_view action, const nlohmann::json& data = nlohmann::json::object());
    // Writes the end record and closes the file; the recorder is inactive afterwards.
    bool Finish(std::string& error);

    std::int64_t frames() const { return frames_; }

    void OnPointer(const PointerEvent& event) override;
    void OnText(const std::string& utf8) override;
    void OnKey(UIKey key) override;
    void OnJoystickDirection(Vec2 direction) override;

private:
    void FlushTicks(std::int64_t keep);
    void NoteScreen();
    void Write(nlohmann::json line);
    void Close();

    std::ofstream file_;
    std::string path_;
    StateDigest digest_;
    EndState end_;
    std::int64_t frames_ = 0;
    std::int64_t pendingTicks_ = 0;
    float pendingSeconds_ = 0.0f;
    bool inTick_ = false;
    // The arrow keys set every joystick each frame: one line a frame is enough.
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    std::int64_t joystickFrame_ = -1;
    Vec2 joystickDirection_{0.0f};
    bool failed_ = false;
};

std::string_view PointerPhaseName(PointerPhase phase);
bool ParsePointerPhase(std::string_view name, PointerPhase& out);
std::string_view UIKeyName(UIKey key);
bool ParseUIKey(std::string_view name, UIKey& out);

}  // namespace kestrel
