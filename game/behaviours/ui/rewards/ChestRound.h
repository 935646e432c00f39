#pragma once

#include <array>
#include <string>

#include "game/configs/PrizeType.h"
#include "game/configs/ShopItemConfigs.h"

namespace kestrel {

class Rng;

// One round of the chest screen, free of any screen: nine chests, the keys that open them, and
// the top prize hidden in the seventh, eighth or ninth chest opened.
class ChestRound {
public:
    static constexpr int kChestCount = 9;
    static constexpr int kKeysPerRound = 3;
    // Without an item to win, no chest index matches.
    static constexpr int kNoTopPrizeIndex = 999;

    struct Prize {
        PrizeType type = PrizeType::Coins;
        int amount = 0;
        std::string itemId;
    };

    // The first locked Epic item (exclusive or not), else the first locked non-exclusive VIP
    // item, else none (the round's top prize is gems).
    template <class IsUnlocked>
    static const ShopItemConfig* ChooseTopPrize(const ShopItemConfigs& items, IsUnlocked isUnlocked) {
        for (const ShopItemConfig& item : items.configs) {
            if (item.type == ShopItemType::Epic && !isUnlocked(item.id)) return &item;
        }
        for (const ShopItemConfig& item : items.configs) {
            if (item.type == ShopItemType::Vip && !item.isExclusiveItem && !isUnlocked(item.id)) return &item;
        }
        return nullptr;
    }
    // 6, 7 or 8, each equally likely.
    static int DrawTopPrizeIndex(Rng& rng);

    // A round with `topPrizeItemId` (empty for none) in the chest opened at `topPrizeIndex`
    // (counted from 0 in the order of opening).
    void Begin(std::string topPrizeItemId, int topPrizeIndex);

    int keys() const { return _keys; }
    int openedChests() const { return _openedChests; }
    int topPrizeIndex() const { return _topPrizeIndex; }
    const std::string& topPrizeItemId() const { return _topPrizeItemId; }
    bool IsTapped(int chest) const;

    // Spends a key on a closed chest; false (nothing spent) without a key, for a chest already
    // tapped or an index out of range.
    bool Tap(int chest);
    // What the tapped chest holds, decided when it opens, by the chests opened before it.
    Prize Open(Rng& rng);
    // Chests tapped whose prize is not decided yet (still shaking).
    int PendingOpens() const { return _tappedChests - _openedChests; }
    // The keys are spent, chests remain and none is still opening: the get-keys offer shows.
    bool OffersMoreKeys() const { return _keys <= 0 && !IsFinished() && PendingOpens() == 0; }
    void GrantKeys() { _keys = kKeysPerRound; }
    bool IsFinished() const { return _openedChests >= kChestCount; }

private:
    std::string _topPrizeItemId;
    int _topPrizeIndex = kNoTopPrizeIndex;
    int _keys = 0;
    int _openedChests = 0;
    int _tappedChests = 0;
    std::array<bool, kChestCount> _tapped{};
};

}  // namespace kestrel
