/*
 * Searches the missions in order by exact, case-sensitive id; the first duplicate wins.
 */
#include "game/configs/MissionConfigs.h"

namespace kestrel {

const MissionConfig* MissionConfigs::Find(std::string_view id) const {
    for (const MissionConfig& config : configs) {
        if (config.id == id) return &config;
    }
    return nullptr;
}

}  // namespace kestrel
