/*
 * Works out the free offers' timing, state and pay, and the gem exchange packs, from the arguments
 * alone, with nothing stored between calls. A caller first passes the stored start through
 * EffectiveTimerStart, uses the result for both TimerText and IsTimerRunning, and then hands the
 * latter's answer to State with the waiting flag.
 */
#include "game/behaviours/ui/shop/RewardsShopRules.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/managers/AdPlacement.h"

namespace kestrel {

DateTime RewardsShopRules::EffectiveTimerStart(DateTime stored, DateTime utcNow) {
    return stored == DateTime::MinValue() ? utcNow.AddMinutes(-kOfferDurationMinutes) : stored;
}

bool RewardsShopRules::IsTimerRunning(DateTime start, DateTime utcNow) {
    return (utcNow - start).TotalMinutes() <= kOfferDurationMinutes;
}

std::string RewardsShopRules::TimerText(DateTime start, DateTime utcNow) {
    // Elapsed time is capped at 23:59:59, because at a full day Hours() would wrap to 0 and the
    // text would jump back to the start.
    constexpr std::int64_t kLastSecond = kOfferDurationMinutes * TimeSpan::TicksPerMinute - TimeSpan::TicksPerSecond;
    const std::int64_t elapsed = std::clamp((utcNow - start).ticks, std::int64_t{0}, kLastSecond);
    const TimeSpan span = TimeSpan::FromTicks(elapsed);
    // An hour and five seconds after the start, this gives 23 - 1, 59 - 0 and 59 - 5, shown as
    // 22:59:54.
    return fmt::format("{:02}:{:02}:{:02}", 23 - span.Hours(), 59 - span.Minutes(), 59 - span.Seconds());
}

FreeOfferState RewardsShopRules::State(bool readyToClaim, bool timerRunning) {
    // A waiting reward wins over a running timer.
    if (readyToClaim) return FreeOfferState::RewardWaiting;
    return timerRunning ? FreeOfferState::TimerRunning : FreeOfferState::Open;
}

// Fields left out of an initializer stay 0, and a value outside the enum pays nothing.
FreeOfferReward RewardsShopRules::RewardOf(IapShopRewardType type) {
    switch (type) {
        case IapShopRewardType::TicketCoins: return {.coins = 200, .tickets = 1};
        case IapShopRewardType::Gems: return {.gems = 100};
        case IapShopRewardType::Coins: return {.coins = 500};
    }
    return {};
}

const char* RewardsShopRules::PlacementOf(IapShopRewardType type) {
    switch (type) {
        case IapShopRewardType::TicketCoins: return AdPlacement::IapShopTicketCoinsReward;
        case IapShopRewardType::Gems: return AdPlacement::IapShopFreeGemsReward;
        case IapShopRewardType::Coins: return AdPlacement::IapShopFreeCoinsReward;
    }
    return AdPlacement::IapShopFreeCoinsReward;
}

std::optional<ExchangePack> RewardsShopRules::TicketsPack(PackSize size) {
    switch (size) {
        case PackSize::Tiny: return ExchangePack{400, 1};
        case PackSize::Small: return ExchangePack{1300, 5};
        case PackSize::Medium: return ExchangePack{5000, 30};
        default: return std::nullopt;
    }
}

// Bigger packs give more for each gem: Tiny gives 4 coins, Huge gives 20.
std::optional<ExchangePack> RewardsShopRules::CoinsPack(PackSize size) {
    switch (size) {
        case PackSize::Tiny: return ExchangePack{250, 1000};
        case PackSize::Small: return ExchangePack{600, 3000};
        case PackSize::Medium: return ExchangePack{1200, 10000};
        case PackSize::Big: return ExchangePack{2500, 35000};
        case PackSize::Huge: return ExchangePack{5000, 100000};
    }
    return std::nullopt;
}

}  // namespace kestrel
