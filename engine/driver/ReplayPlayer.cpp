/*
 * Replays a recorded file line by line and reports whether the game ends up in the same state.
 * Play checks the header, then requires each line's frame number to equal its own count; it
 * handles checksums and the final state itself and passes other lines to PlayLine. PlayLine steps
 * the driver, queues input, sets joysticks or runs a registered action. Actions, the digest and
 * the end state must therefore be set before Play is called. The first divergence or malformed
 * line ends the run with its own exit code.
 */
#include "engine/driver/ReplayPlayer.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/FindObjects.h"
#include "engine/driver/Driver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"

namespace kestrel {

ReplayPlayer::ReplayPlayer(Driver& driver, std::string buildVersion)
    : driver_(driver), buildVersion_(std::move(buildVersion)) {}

void ReplayPlayer::OnAction(const std::string& name, Action action) { actions_[name] = std::move(action); }

std::string ReplayPlayer::FirstDifference(const std::string& recorded, const std::string& replayed) {
    std::istringstream a(recorded), b(replayed);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, la));
        const bool moreB = static_cast<bool>(std::getline(b, lb));
        if (!moreA && !moreB) return "the same text";
        if (!moreA) la = "(nothing)";
        if (!moreB) lb = "(nothing)";
        // The two end-of-text tests still catch a missing line when the other text really contains
        // "(nothing)".
        if (la != lb || !moreA || !moreB) return fmt::format("line {}: recorded {}, replayed {}", line, la, lb);
    }
}

// Dispatches on which key is present, in this order, so a line carrying two of them is treated as
// the first kind found. False means the line is malformed or its action failed, and Play then
// stops.
bool ReplayPlayer::PlayLine(const nlohmann::json& line, std::string& error) {
    if (const auto ticks = line.find("ticks"); ticks != line.end()) {
        if (!ticks->is_number_unsigned() || !line.contains("dt") || !line["dt"].is_number()) {
            error = "a ticks line needs a whole number of ticks and a dt";
            return false;
        }
        const float dt = line["dt"].get<float>();
        if (!(dt > 0.0f) || dt > 1.0f) {
            error = fmt::format("dt {} is not a frame length", dt);
            return false;
        }
        const auto n = ticks->get<std::uint64_t>();
        for (std::uint64_t i = 0; i < n; ++i) {
            driver_.Step(dt);
            // Counting each frame as it is played keeps frames_ equal to the "f" expected on the
            // next line: 120 ticks from frame 0 leave it at 120. The hook runs after the count.
            ++frames_;
            if (frameHook_) frameHook_();
        }
        return true;
    }
    if (const auto phase = line.find("pointer"); phase != line.end()) {
        PointerEvent event;
        // A missing field defaults to null, which fails the type test, so absent and mistyped
        // values are refused together before the unchecked reads below.
        if (!phase->is_string() || !ParsePointerPhase(phase->get<std::string>(), event.phase) ||
            !line.value("id", nlohmann::json()).is_number_integer() || !line.value("x", nlohmann::json()).is_number() ||
            !line.value("y", nlohmann::json()).is_number()) {
            error = "a pointer line needs a phase (down, move, up, cancel), an id, x and y";
            return false;
        }
        event.pointerId = line["id"].get<int>();
        event.position = Vec2(line["x"].get<float>(), line["y"].get<float>());
        // The event is only queued here. The recorder writes input ahead of the ticks line holding
        // the frame that routed it, so the next Step picks it up in the same frame.
        EventSystem::QueuePointer(event);
        return true;
    }
    if (const auto text = line.find("text"); text != line.end()) {
        if (!text->is_string()) {
            error = "a text line needs a string";
            return false;
        }
        EventSystem::QueueText(text->get<std::string>());
        return true;
    }
    if (const auto key = line.find("key"); key != line.end()) {
        UIKey k{};
        if (!key->is_string() || !ParseUIKey(key->get<std::string>(), k)) {
            error = "a key line needs backspace, enter or escape";
            return false;
        }
        EventSystem::QueueKey(k);
        return true;
    }
    if (const auto stick = line.find("joystick"); stick != line.end()) {
        if (!stick->is_array() || stick->size() != 2 || !(*stick)[0].is_number() || !(*stick)[1].is_number()) {
            error = "a joystick line needs a direction [x, y]";
            return false;
        }
        const Vec2 direction((*stick)[0].get<float>(), (*stick)[1].get<float>());
        // Unlike the queued input above, the direction is set on the joysticks at once, before the
        // following ticks line is played.
        for (Joystick* joystick : FindObjectsOfType<Joystick>(true)) joystick->SetExternalDirection(direction);
        return true;
    }
    if (const auto action = line.find("action"); action != line.end()) {
        const std::string name = action->is_string() ? action->get<std::string>() : std::string();
        auto it = actions_.find(name);
        if (it == actions_.end()) {
            error = fmt::format("this build knows no replay action '{}'", name);
            return false;
        }
        // The handler receives the whole line, so it can read the extra fields the recorder merged
        // in beside "action".
        return it->second(line, error);
    }
    error = "a line of no known kind";
    return false;
}

// Only the version is used from the header. The seed, frame length and options are not applied
// here, so whoever calls Play has to set the game up from them.
int ReplayPlayer::Play(const std::string& path, std::ostream& out, std::ostream& err) {
    std::ifstream in(path);
    if (!in) {
        err << "replay: cannot open " << path << std::endl;
        return kExitBadReplay;
    }
    std::string text;
    std::getline(in, text);
    ReplayHeader header;
    std::string error;
    const nlohmann::json first = nlohmann::json::parse(text, nullptr, false);
    if (first.is_discarded() || !ReplayHeader::FromJson(first, header, error)) {
        err << fmt::format("replay: {}:1: {}", path, first.is_discarded() ? "not JSON" : error) << std::endl;
        return kExitBadReplay;
    }
    recordedVersion_ = header.version;
    // A different build does not stop the replay. The note is added to divergence, frame mismatch
    // and success messages, where it may explain a difference.
    const std::string builds = recordedVersion_ == buildVersion_
                                   ? std::string()
                                   : fmt::format(" (recorded by build {}, this is build {})", recordedVersion_,
                                                 buildVersion_);
    frames_ = 0;
    int lineNumber = 1;
    int checks = 0;
    bool ended = false;
    while (std::getline(in, text)) {
        ++lineNumber;
        // Blank lines are skipped after being counted, so reported line numbers match the file.
        if (text.empty()) continue;
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) {
            err << fmt::format("replay: {}:{}: not a JSON object", path, lineNumber) << std::endl;
            return kExitBadReplay;
        }
        const auto f = line.find("f");
        // This catches lost, repeated or reordered lines. After a line with "f":0 and 120 ticks,
        // the next must say "f":120.
        if (f == line.end() || !f->is_number_integer() || f->get<std::int64_t>() != frames_) {
            err << fmt::format("replay: {}:{}: the line belongs to frame {}, but the replay is at frame {}{}", path,
                               lineNumber, f == line.end() ? "?" : f->dump(), frames_, builds)
                << std::endl;
            return kExitBadReplay;
        }
        if (const auto check = line.find("check"); check != line.end()) {
            // Without a digest function checks are passed over and left out of the count in the
            // summary.
            if (!digest_) continue;
            const std::string now = digest_();
            ++checks;
            if (!check->is_string() || check->get<std::string>() != now) {
                err << fmt::format("replay: diverges at frame {}{}: the state's checksum is {}, the recording's {}",
                                   frames_, builds, now, check->dump())
                    << std::endl;
                return kExitDiverged;
            }
            continue;
        }
        if (const auto end = line.find("end"); end != line.end()) {
            ended = true;
            const nlohmann::json now = end_ ? end_() : nlohmann::json::object();
            for (const auto& [what, recorded] : end->items()) {
                // Each recorded entry needs a string of the same name in the replayed state; a
                // missing one is compared as empty text. Entries found only in the replayed state
                // are not looked at.
                const std::string replayed = now.contains(what) && now[what].is_string() ? now[what].get<std::string>()
                                                                                         : "";
                const std::string wanted = recorded.is_string() ? recorded.get<std::string>() : recorded.dump();
                if (replayed != wanted) {
                    err << fmt::format("replay: diverges at frame {}{}: the {} differs from the recording ({})",
                                       frames_, builds, what, FirstDifference(wanted, replayed))
                        << std::endl;
                    return kExitDiverged;
                }
            }
            // The final state closes the replay, so later lines are not read.
            break;
        }
        if (!PlayLine(line, error)) {
            err << fmt::format("replay: {}:{}: {}", path, lineNumber, error) << std::endl;
            return kExitBadReplay;
        }
    }
    // The recorder writes the end line only in Finish, so a recording that stopped before that is
    // rejected even if every line so far matched.
    if (!ended) {
        err << fmt::format("replay: {} ends without its final state (was the recording cut short?)", path) << std::endl;
        return kExitBadReplay;
    }
    out << fmt::format("replay: {} frames, {} checksums and the final state match the recording{}", frames_, checks,
                       builds)
        << std::endl;
    return kExitMatched;
}

}  // namespace kestrel
