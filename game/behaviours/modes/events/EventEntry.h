#pragma once

#include <string>

#include "engine/platform/DateTime.h"

namespace kestrel {

class PlayerDataManager;

// How the event selection screen lets the player in: what entering costs, which enter buttons
// work, the don't-die progress icons and the lock after a finished event.
class EventEntry {
public:
    static constexpr int kEntryPriceGems = 500;
    static constexpr int kStages = 5;
    static constexpr int kLockMinutes = 20;
    static constexpr int kFastLockMinutes = 1;

    // A paid don't-die cycle can be continued without gems; anything else needs the price.
    static bool CanEnterDontDie(const PlayerDataManager& profile);
    static bool CanEnterSurvival(const PlayerDataManager& profile);

    // Books the entry: an unpaid event takes the price and starts at stage or run 1 when it
    // had not started. The answer says whether gems were taken; entering without the price
    // (a button that should have been dimmed) takes nothing and returns false.
    static bool EnterDontDie(PlayerDataManager& profile);
    static bool EnterSurvival(PlayerDataManager& profile);

    // Progress icon i (0-based) is green once stage i + 1 has been won.
    static bool IsStageIconWon(int icon, int currentStage) { return icon + 1 < currentStage; }

    static int LockMinutes(const PlayerDataManager& profile);

    // The lock timer of one event at `now` (UTC).
    struct LockState {
        bool visible = false;  // the timer container shows
        bool expired = false;  // the lock is over: the completion date is to be cleared
        std::string label;     // "Available in 14m 29s"
    };
    static LockState Lock(DateTime completedDate, DateTime now, int lockMinutes);

    // Refreshes both lock timers against `now`, clearing the dates of locks that are over.
    // The answers are for don't-die and survival, in that order.
    struct Locks {
        LockState dontDie;
        LockState survival;
    };
    static Locks RefreshLocks(PlayerDataManager& profile, DateTime now);
};

}  // namespace kestrel
