/*
 * Builds the five-cell prize row from a stage and a prize index, pays out a cell and records how a
 * stage ended. Paying and booking are separate steps that do not call each other. Booking a win
 * changes the stored stage or prize index, so a row built from the profile afterwards no longer
 * marks the prize just won.
 */
#include "game/behaviours/modes/events/DontDiePrizes.h"

#include "engine/core/Saturating.h"
#include "game/behaviours/modes/events/EventEntry.h"
#include "game/behaviours/ui/store/ItemUnlock.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

int DontDiePrizes::StageInCycle(int currentStage) {
    const int stage = currentStage % EventEntry::kStages;
    // Multiples of five map to 5 instead of 0: stage 7 gives 2, stage 5 gives 5, and so does a
    // cycle not yet started at 0.
    return stage <= 0 ? EventEntry::kStages + stage : stage;
}

std::array<DontDiePrize, 5> DontDiePrizes::Row(const EventPrizeConfigs& configs, int currentStage, int prizeIndex) {
    const int stage = StageInCycle(currentStage);
    const int index = prizeIndex < 0 ? 0 : prizeIndex;
    std::array<DontDiePrize, 5> row;
    if (!configs.configs.empty()) {
        // The sets repeat, so with three sets index 4 uses set 1. The item list below does not
        // wrap and gives way to gems once the index passes its end.
        const EventPrizeConfig& set = configs.configs[static_cast<std::size_t>(index) % configs.configs.size()];
        for (int n = 1; n <= 4; ++n) {
            auto [type, amount] = set.Prize(n);
            row[n - 1] = DontDiePrize{type, amount, {}, stage > n, stage == n};
        }
    }
    DontDiePrize& fifth = row[4];
    fifth.current = stage == 5;
    if (static_cast<std::size_t>(index) < configs.itemsIds.size()) {
        fifth.type = PrizeType::Item;
        fifth.itemId = configs.itemsIds[static_cast<std::size_t>(index)];
    } else {
        fifth.type = PrizeType::Gems;
        fifth.amount = kGemsWhenNoItem;
    }
    return row;
}

std::array<DontDiePrize, 5> DontDiePrizes::Row(const EventPrizeConfigs& configs, const PlayerDataManager& profile) {
    return Row(configs, profile.EventDontDieCurrentStage(), profile.CurrentEventPrizeIndex());
}

DontDiePrize DontDiePrizes::Current(const std::array<DontDiePrize, 5>& row) {
    for (const DontDiePrize& cell : row)
        if (cell.current) return cell;
    // Without prize sets the first four cells stay unmarked, so stages 1 to 4 end up here with the
    // fifth cell.
    return row[4];
}

void DontDiePrizes::Pay(const DontDiePrize& prize, PlayerDataManager& profile) {
    switch (prize.type) {
        case PrizeType::Item: ItemUnlock::Book(prize.itemId, ShopItemType::Vip); break;
        case PrizeType::Gems: profile.SetTotalGems(SaturatingAdd(profile.TotalGems(), prize.amount)); break;
        case PrizeType::Coins: profile.SetTotalCoins(SaturatingAdd(profile.TotalCoins(), prize.amount)); break;
    }
}

void DontDiePrizes::BookStageWon(PlayerDataManager& profile, DateTime now) {
    // The profile still holds the stage just won, so 5 means the whole cycle is done.
    if (profile.EventDontDieCurrentStage() >= EventEntry::kStages) {
        profile.SetEventDontDieCurrentStage(0);
        profile.SetEventDontDiePaid(false);
        profile.SetLastGameEndWasDontDieEvent(false);
        profile.SetLastGameEndWasFailedDontDieEvent(false);
        profile.SetEventDontDieCompletedDate(now);
        profile.SetCurrentEventPrizeIndex(profile.CurrentEventPrizeIndex() + 1);
        return;
    }
    profile.SetEventDontDieCurrentStage(profile.EventDontDieCurrentStage() + 1);
    profile.SetLastGameEndWasDontDieEvent(true);
    profile.SetLastGameEndWasFailedDontDieEvent(false);
}

void DontDiePrizes::BookStageLost(PlayerDataManager& profile) {
    profile.SetLastGameEndWasDontDieEvent(true);
    profile.SetLastGameEndWasFailedDontDieEvent(true);
    // Clearing paid makes EnterDontDie charge again, yet the stage survives because entry sets
    // stage 1 only when it finds 0.
    profile.SetEventDontDiePaid(false);
}

}  // namespace kestrel
