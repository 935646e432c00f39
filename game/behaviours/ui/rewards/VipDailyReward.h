#pragma once

#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "game/configs/ShopItemConfigs.h"

namespace kestrel {

// The VIP membership's daily reward, counted by local calendar dates: 1000 coins for every
// unpaid day up to today and one locked VIP item on days 1, 3, 5 and 7 of each seven-day cycle.
class VipDailyReward {
public:
    static constexpr int kCycleDays = 7;
    static constexpr int kCoinsPerDay = 1000;

    struct Due {
        int days = 0;      // unpaid days up to and including today
        int itemDays = 0;  // of which are item days
        int coins = 0;     // days x 1000, stopping at the largest int
        friend bool operator==(const Due&, const Due&) = default;
    };

    // `cycleStart` is day 1 of the first cycle (the first session's date), `lastPaid` the last
    // reward taken (the empty date-time when never) and `now` the local time. A cycle start
    // after today (the clock set back) counts from the earliest of today and the last payment,
    // so day 1 is paid once and no cycle runs backwards. An unset start counts from today.
    static Due Compute(DateTime cycleStart, DateTime lastPaid, DateTime now);

    // The cycle position (1 to 7) of `day` in a cycle that started on `cycleStart`.
    static int CyclePosition(DateTime cycleStart, DateTime day);
    static bool IsItemDay(int position) { return position % 2 == 1; }

    // The ids of the first `count` locked, non-exclusive VIP items, in list order.
    template <class IsUnlocked>
    static std::vector<const ShopItemConfig*> BonusItems(const ShopItemConfigs& items, int count,
                                                         IsUnlocked isUnlocked) {
        std::vector<const ShopItemConfig*> chosen;
        for (const ShopItemConfig& item : items.configs) {
            if (static_cast<int>(chosen.size()) >= count) break;
            if (item.type == ShopItemType::Vip && !item.isExclusiveItem && !isUnlocked(item.id))
                chosen.push_back(&item);
        }
        return chosen;
    }

    // "+{0}".
    static std::string PlusText(int amount) { return "+" + std::to_string(amount); }
    // "{0}/{1}" with the index counted from 1.
    static std::string SwitcherText(int index, int count) {
        return std::to_string(index + 1) + "/" + std::to_string(count);
    }
};

}  // namespace kestrel
