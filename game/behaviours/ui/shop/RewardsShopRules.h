#pragma once

#include <optional>
#include <string>

#include "engine/platform/DateTime.h"
#include "game/configs/IapShopRewardType.h"
#include "game/configs/PackSize.h"

namespace kestrel {

enum class FreeOfferState { Open, RewardWaiting, TimerRunning };

// What a free offer pays when its reward is taken.
struct FreeOfferReward {
    int coins = 0;
    int gems = 0;
    int tickets = 0;
};

// A gem exchange: the gems it costs and the tickets or coins it gives.
struct ExchangePack {
    int gems = 0;
    int amount = 0;
};

// The rewards shop's rules without the screen: the free offers' 24-hour timers (UTC) and what
// they pay, and the gem exchanges.
class RewardsShopRules {
public:
    static constexpr int kOfferDurationMinutes = 1440;

    // A timer that was never started counts as started a full duration ago, so a new player
    // finds the offer open.
    static DateTime EffectiveTimerStart(DateTime stored, DateTime utcNow);
    // Running while no more than 1440 minutes have passed since the start (a start in the
    // future, the clock set back, keeps it running until start + 24 hours).
    static bool IsTimerRunning(DateTime start, DateTime utcNow);
    // "hh:mm:ss" left of the 24 hours: 23:59:59 right after the start, 00:00:00 at its end.
    // A start in the future shows the full 24 hours, never a negative time.
    static std::string TimerText(DateTime start, DateTime utcNow);
    static FreeOfferState State(bool readyToClaim, bool timerRunning);

    static FreeOfferReward RewardOf(IapShopRewardType type);
    static const char* PlacementOf(IapShopRewardType type);

    // Tiny, Small and Medium; none for another size.
    static std::optional<ExchangePack> TicketsPack(PackSize size);
    // Tiny to Huge.
    static std::optional<ExchangePack> CoinsPack(PackSize size);
};

}  // namespace kestrel
