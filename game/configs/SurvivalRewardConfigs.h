#pragma once

#include <string>
#include <vector>

#include "game/configs/SurvivalRewardType.h"

namespace kestrel {

// One card of the survival bonus choice.
struct SurvivalRewardConfig {
    SurvivalRewardType type = SurvivalRewardType::RestoreSuit;
    // Sprite id.
    std::string icon;
    std::string title;
};

struct SurvivalRewardConfigs {
    static constexpr const char* kFileName = "survival_rewards.json";

    // The first record stands in for a type that has none; each type appears at most once.
    std::vector<SurvivalRewardConfig> configs;
};

}  // namespace kestrel
