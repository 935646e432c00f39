#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/driver/ReplayRecorder.h"

namespace kestrel {

class Driver;

// Plays a replay (see ReplayFile.h) back through a driver: the same frames with the same
// lengths, the same inputs queued before the frames that routed them, the same actions. At
// every recorded checksum and at the end it compares the game's state with the recording and
// stops at the first frame that differs, saying so.
class ReplayPlayer {
public:
    static constexpr int kExitMatched = 0;
    static constexpr int kExitDiverged = 3;
    static constexpr int kExitBadReplay = 64;

    // Runs one recorded action; false with a message when it cannot.
    using Action = std::function<bool(const nlohmann::json& line, std::string& error)>;

    ReplayPlayer(Driver& driver, std::string buildVersion);

    void OnAction(const std::string& name, Action action);
    void SetStateDigest(ReplayRecorder::StateDigest digest) { digest_ = std::move(digest); }
    void SetEndState(ReplayRecorder::EndState end) { end_ = std::move(end); }
    // Called after every frame played (a window draws it).
    void SetFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

    // Plays the whole file. Prints one summary line on `out` and any divergence on `err`.
    int Play(const std::string& path, std::ostream& out, std::ostream& err);

private:
    bool PlayLine(const nlohmann::json& line, std::string& error);
    // The first line where two texts differ, for the report.
    static std::string FirstDifference(const std::string& recorded, const std::string& replayed);

    Driver& driver_;
    std::string buildVersion_;
    std::string recordedVersion_;
    std::map<std::string, Action> actions_;
    ReplayRecorder::StateDigest digest_;
    ReplayRecorder::EndState end_;
    std::function<void()> frameHook_;
    std::int64_t frames_ = 0;
};

}  // namespace kestrel
