/*
 * Picks a round's prize by stage number, counted from 1, so stage 0 falls through to the default
 * and pays nothing.
 */
#include "game/configs/EventPrizeConfigs.h"

namespace kestrel {

std::pair<PrizeType, int> EventPrizeConfig::Prize(int stage) const {
    switch (stage) {
        case 1: return {prizeType1, amount1};
        case 2: return {prizeType2, amount2};
        case 3: return {prizeType3, amount3};
        case 4: return {prizeType4, amount4};
        default: return {PrizeType::Coins, 0};
    }
}

}  // namespace kestrel
