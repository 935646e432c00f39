#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/configs/MissionType.h"
#include "game/configs/RewardType.h"

namespace kestrel {

struct MissionConfig {
    MissionType type = MissionType::CollectCoins;
    RewardType rewardType = RewardType::Coins;
    // Stored in the profile's mission list, so it never holds ',', ':' or blanks.
    std::string id;
    std::string description;
    int target = 1;
    int rewardAmount = 0;
};

struct MissionConfigs {
    static constexpr const char* kFileName = "missions.json";
    // The default mission set and the replacement of last resort name these ids; a mission
    // list without them does not load.
    static constexpr std::string_view kRequiredIds[] = {
        "collect_coins_500", "complete_levels_5", "defeat_enemies_600",
        "defeat_the_boss_1", "destroy_walls_5",   "unlock_vip_items_5",
    };

    // Order matters: the first mission of an unlock type is the one held back while too few
    // items of that rarity are locked.
    std::vector<MissionConfig> configs;

    const MissionConfig* Find(std::string_view id) const;
};

}  // namespace kestrel
