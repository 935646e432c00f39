#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

// What the event bus raised: the latest kWindow raises with their frame and arguments, and
// how often each event was raised in all. For scripts and replays; the game never reads it.
class BusLog {
public:
    static constexpr std::size_t kWindow = 1000;

    struct Entry {
        std::int64_t frame = 0;
        // The event's name as the log keeps it (valid as long as the log).
        std::string_view event;
        std::string arguments;  // the arguments as text, comma-separated; empty for none
    };

    BusLog();
    // Makes room for an event's count up front, so its first raise does not.
    void Declare(std::string_view event);
    void Record(std::string_view event, std::string arguments);

    // Oldest first (a copy: the log itself is a ring that is reused as it goes round).
    std::vector<Entry> window() const;
    // Raises of this event since the log started (beyond the window too).
    std::size_t Count(std::string_view event) const;
    std::size_t total() const { return total_; }
    // One JSON object a line: {"frame":12,"event":"ItemCollected","args":"body_7"}.
    std::string Dump() const;

private:
    std::vector<Entry> ring_;
    // The next slot of the ring to write; the ring is full once total_ reaches kWindow.
    std::size_t next_ = 0;
    std::map<std::string, std::size_t, std::less<>> counts_;
    std::size_t total_ = 0;
};

}  // namespace kestrel
