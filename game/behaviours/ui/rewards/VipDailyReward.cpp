/*
 * Works out what is owed from three dates. Compute picks a cycle start no later than today or the
 * last payment, finds the first unpaid day and counts from there through today. Times of day are
 * dropped, so the hour of a payment plays no part.
 */
#include "game/behaviours/ui/rewards/VipDailyReward.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kestrel {

namespace {

std::int64_t WholeDays(DateTime from, DateTime to) { return (to.Date() - from.Date()).ticks / TimeSpan::TicksPerDay; }

// Item days among `days` consecutive days whose first sits at `position`.
std::int64_t ItemDays(int position, std::int64_t days) {
    // A full week holds four item days wherever it begins; only the leftover days are tested. Ten
    // days from position 6 give 4, plus 2 for positions 6, 7 and 1, so 6.
    std::int64_t count = days / VipDailyReward::kCycleDays * 4;
    for (std::int64_t i = 0; i < days % VipDailyReward::kCycleDays; ++i) {
        if (VipDailyReward::IsItemDay((position - 1 + static_cast<int>(i)) % VipDailyReward::kCycleDays + 1)) ++count;
    }
    return count;
}

int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

}  // namespace

int VipDailyReward::CyclePosition(DateTime cycleStart, DateTime day) {
    const std::int64_t offset = WholeDays(cycleStart, day) % kCycleDays;
    // The remainder is negative for a day before the start: three days before gives -3, then 4, so
    // position 5.
    return static_cast<int>((offset + kCycleDays) % kCycleDays) + 1;
}

VipDailyReward::Due VipDailyReward::Compute(DateTime cycleStart, DateTime lastPaid, DateTime now) {
    const DateTime today = now.Date();
    const bool everPaid = lastPaid != DateTime::MinValue();
    DateTime start = cycleStart == DateTime::MinValue() ? today : cycleStart.Date();
    start = std::min(start, today);
    if (everPaid) start = std::min(start, lastPaid.Date());

    // The first unpaid day: the day after the last payment, or day 1 when never paid since.
    const DateTime first = everPaid && lastPaid.Date() >= start ? lastPaid.Date().AddDays(1) : start;
    // Already paid today, or on a later date: nothing is due.
    if (first > today) return {};
    const std::int64_t days = WholeDays(first, today) + 1;
    Due due;
    due.days = ClampToInt(days);
    due.itemDays = ClampToInt(ItemDays(CyclePosition(start, first), days));
    due.coins = ClampToInt(days * kCoinsPerDay);
    return due;
}

}  // namespace kestrel
