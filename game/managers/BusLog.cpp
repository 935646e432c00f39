#include "game/managers/BusLog.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace kestrel {

void BusLog::Record(std::string_view event, std::string arguments) {
    ++total_;
    auto it = counts_.find(event);
    if (it == counts_.end()) it = counts_.emplace(std::string(event), 0).first;
    ++it->second;
    if (window_.size() == kWindow) window_.pop_front();
    window_.push_back({Time::frameCount(), std::string(event), std::move(arguments)});
}

std::size_t BusLog::Count(std::string_view event) const {
    const auto it = counts_.find(event);
    return it == counts_.end() ? 0 : it->second;
}

std::string BusLog::Dump() const {
    std::string out;
    for (const Entry& e : window_) {
        nlohmann::ordered_json line{{"frame", e.frame}, {"event", e.event}, {"args", e.arguments}};
        out += line.dump();
        out += '\n';
    }
    return out;
}

}  // namespace kestrel
