#pragma once

#include <array>
#include <string>

#include "game/configs/SurvivalRewardConfigs.h"

namespace kestrel {

class Rng;

// The bonuses offered after a survival wave: three per wave from a fixed table (waves after
// the sixth offer the sixth's), dealt to the cards in a random order.
class SurvivalRewardChoice {
public:
    static constexpr float kCardsLockSeconds = 1.5f;

    static std::array<SurvivalRewardType, 3> RowOf(int wave);
    // cards[i] is the type shown on card i.
    static std::array<SurvivalRewardType, 3> Deal(int wave, Rng& rng);
    // The config a card shows for `type`: the first of that type, else the first config (the
    // card then offers that config's type). Null only for an empty list, which loading rejects.
    static const SurvivalRewardConfig* ConfigFor(const SurvivalRewardConfigs& configs, SurvivalRewardType type);
    // "WAVE 3\nCLEARED!"
    static std::string WaveLabel(int wave);
};

}  // namespace kestrel
