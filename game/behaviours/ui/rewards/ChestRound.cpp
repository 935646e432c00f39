/*
 * Keeps the state of one chest round. Begin resets it, a successful Tap spends a key and marks a
 * chest, and a later Open decides that chest's prize from how many were opened before. Taps and
 * opens are counted apart, so each successful Tap needs one Open of its own.
 */
#include "game/behaviours/ui/rewards/ChestRound.h"

#include <utility>

#include "engine/core/Random.h"

namespace kestrel {

namespace {

constexpr int kMinCoins = 800;
constexpr int kMaxCoinsExcluded = 1200;
constexpr int kMinGems = 200;
constexpr int kMaxGemsExcluded = 300;

}  // namespace

int ChestRound::DrawTopPrizeIndex(Rng& rng) { return rng.Range(6, 9); }

void ChestRound::Begin(std::string topPrizeItemId, int topPrizeIndex) {
    _topPrizeItemId = std::move(topPrizeItemId);
    _topPrizeIndex = _topPrizeItemId.empty() ? kNoTopPrizeIndex : topPrizeIndex;
    _keys = kKeysPerRound;
    _openedChests = 0;
    _tappedChests = 0;
    _tapped.fill(false);
}

bool ChestRound::IsTapped(int chest) const {
    return chest >= 0 && chest < kChestCount && _tapped[static_cast<std::size_t>(chest)];
}

bool ChestRound::Tap(int chest) {
    if (_keys <= 0 || chest < 0 || chest >= kChestCount || IsTapped(chest)) return false;
    _tapped[static_cast<std::size_t>(chest)] = true;
    --_keys;
    ++_tappedChests;
    return true;
}

ChestRound::Prize ChestRound::Open(Rng& rng) {
    Prize prize;
    // The prize follows the order of opening, not the chest's place: with an index of 6 the
    // seventh Open gives the item. An index of 999 is out of reach of nine opens, so such a round
    // pays only coins or gems.
    if (_openedChests == _topPrizeIndex) {
        prize.type = PrizeType::Item;
        prize.itemId = _topPrizeItemId;
    } else if (rng.value() > 0.5f) {
        prize.type = PrizeType::Coins;
        prize.amount = rng.Range(kMinCoins, kMaxCoinsExcluded);
    } else {
        prize.type = PrizeType::Gems;
        prize.amount = rng.Range(kMinGems, kMaxGemsExcluded);
    }
    ++_openedChests;
    return prize;
}

}  // namespace kestrel
