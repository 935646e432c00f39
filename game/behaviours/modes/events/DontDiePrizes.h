#pragma once

#include <array>
#include <string>

#include "engine/platform/DateTime.h"
#include "game/configs/EventPrizeConfigs.h"

namespace kestrel {

class PlayerDataManager;

// One cell of the don't-die prize row.
struct DontDiePrize {
    PrizeType type = PrizeType::Coins;
    int amount = 0;
    std::string itemId;  // for an Item prize
    bool received = false;
    bool current = false;
};

// The don't-die stage cycle: five stages a cycle, the four amounts of one prize set and then
// an item (1000 gems once the item list is used up); the next cycle uses the next set.
class DontDiePrizes {
public:
    static constexpr int kGemsWhenNoItem = 1000;

    // The stage shown in the row: 1 to 5.
    static int StageInCycle(int currentStage);
    // The five cells for the profile's stage and prize index.
    static std::array<DontDiePrize, 5> Row(const EventPrizeConfigs& configs, int currentStage, int prizeIndex);
    static std::array<DontDiePrize, 5> Row(const EventPrizeConfigs& configs, const PlayerDataManager& profile);
    // The first cell marked current (every row has one).
    static DontDiePrize Current(const std::array<DontDiePrize, 5>& row);

    // Pays a won stage's prize: an item is unlocked, coins and gems are added.
    static void Pay(const DontDiePrize& prize, PlayerDataManager& profile);

    // The result screen's bookkeeping of a won stage: the fifth closes the cycle (stage 0,
    // unpaid, locked from `now`, next prize set), any other moves on to the next stage and
    // sends the player straight back into the event.
    static void BookStageWon(PlayerDataManager& profile, DateTime now);
    // A lost stage keeps the stage; the next entry must be paid again.
    static void BookStageLost(PlayerDataManager& profile);
};

}  // namespace kestrel
