#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace kestrel {

// What the event bus raised: the latest kWindow raises with their frame and arguments, and
// how often each event was raised in all. For scripts and replays; the game never reads it.
class BusLog {
public:
    static constexpr std::size_t kWindow = 1000;

    struct Entry {
        std::int64_t frame = 0;
        std::string event;
        std::string arguments;  // the arguments as text, comma-separated; empty for none
    };

    void Record(std::string_view event, std::string arguments);

    // Oldest first.
    const std::deque<Entry>& window() const { return window_; }
    // Raises of this event since the log started (beyond the window too).
    std::size_t Count(std::string_view event) const;
    std::size_t total() const { return total_; }
    // One JSON object a line: {"frame":12,"event":"ItemCollected","args":"body_7"}.
    std::string Dump() const;

private:
    std::deque<Entry> window_;
    std::map<std::string, std::size_t, std::less<>> counts_;
    std::size_t total_ = 0;
};

}  // namespace kestrel
