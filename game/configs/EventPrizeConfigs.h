#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/configs/PrizeType.h"

namespace kestrel {

// The four stage prizes of one round of the don't-die event. Loaded records hold coins or gems
// only: the item of a round is its fifth prize, taken from `EventPrizeConfigs::itemsIds`.
struct EventPrizeConfig {
    PrizeType prizeType1 = PrizeType::Coins;
    int amount1 = 0;
    PrizeType prizeType2 = PrizeType::Coins;
    int amount2 = 0;
    PrizeType prizeType3 = PrizeType::Coins;
    int amount3 = 0;
    PrizeType prizeType4 = PrizeType::Coins;
    int amount4 = 0;

    // Stage 1 to 4; other stages give (Coins, 0).
    std::pair<PrizeType, int> Prize(int stage) const;
};

struct EventPrizeConfigs {
    static constexpr const char* kFileName = "event_prizes.json";

    // Never empty in a loaded file.
    std::vector<EventPrizeConfig> configs;
    // The fifth-stage prize of round i is itemsIds[i]; every id names a shop item.
    std::vector<std::string> itemsIds;
};

}  // namespace kestrel
