/*
 * Keeps recent raises in a fixed ring and lifetime counts in a map. Record feeds both; window
 * unrolls the ring, and Dump writes the result as JSON lines.
 */
#include "game/managers/BusLog.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace kestrel {

BusLog::BusLog() : ring_(kWindow) {}

void BusLog::Declare(std::string_view event) {
    if (counts_.find(event) == counts_.end()) counts_.emplace(std::string(event), 0);
}

void BusLog::Record(std::string_view event, std::string arguments) {
    ++total_;
    auto it = counts_.find(event);
    if (it == counts_.end()) it = counts_.emplace(std::string(event), 0).first;
    ++it->second;
    Entry& slot = ring_[next_];
    slot.frame = Time::frameCount();
    // Views the map's own key, not the caller's text. Map nodes stay put as others are added and
    // none is erased here, so old entries keep a valid name.
    slot.event = it->first;
    slot.arguments = std::move(arguments);
    next_ = (next_ + 1) % kWindow;
}

std::vector<BusLog::Entry> BusLog::window() const {
    std::vector<Entry> out;
    const std::size_t count = total_ < kWindow ? total_ : kWindow;
    out.reserve(count);
    // Once the ring is full, the next slot to write holds the oldest entry: after 1003 raises that
    // is slot 3.
    const std::size_t first = total_ < kWindow ? 0 : next_;
    for (std::size_t i = 0; i < count; ++i) out.push_back(ring_[(first + i) % kWindow]);
    return out;
}

std::size_t BusLog::Count(std::string_view event) const {
    const auto it = counts_.find(event);
    return it == counts_.end() ? 0 : it->second;
}

std::string BusLog::Dump() const {
    std::string out;
    for (const Entry& e : window()) {
        nlohmann::ordered_json line{{"frame", e.frame}, {"event", std::string(e.event)}, {"args", e.arguments}};
        out += line.dump();
        out += '\n';
    }
    return out;
}

}  // namespace kestrel
