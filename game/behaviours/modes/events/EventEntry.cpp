/*
 * Decides whether an event can be entered, charges its gem price and works out the lock countdown
 * after completion. The Enter methods change the profile and return true only when gems were
 * taken, so false covers both an event already paid and too few gems. A completion date of
 * MinValue means no lock, and RefreshLocks writes that value back once a lock has run out.
 */
#include "game/behaviours/modes/events/EventEntry.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/managers/PlayerDataManager.h"

namespace kestrel {

bool EventEntry::CanEnterDontDie(const PlayerDataManager& profile) {
    const bool cycleRunning = profile.EventDontDieCurrentStage() != 0 && profile.EventDontDiePaid();
    return cycleRunning || profile.TotalGems() >= kEntryPriceGems;
}

bool EventEntry::CanEnterSurvival(const PlayerDataManager& profile) {
    return profile.EventEndlessSurvivalPaid() || profile.TotalGems() >= kEntryPriceGems;
}

bool EventEntry::EnterDontDie(PlayerDataManager& profile) {
    // Past this line the event is unpaid, so CanEnterDontDie can only have agreed because of the
    // gems, and the subtraction below cannot go under zero.
    if (profile.EventDontDiePaid() || !CanEnterDontDie(profile)) return false;
    if (profile.EventDontDieCurrentStage() == 0) profile.SetEventDontDieCurrentStage(1);
    profile.SetEventDontDiePaid(true);
    profile.SetTotalGems(profile.TotalGems() - kEntryPriceGems);
    return true;
}

bool EventEntry::EnterSurvival(PlayerDataManager& profile) {
    if (profile.EventEndlessSurvivalPaid() || !CanEnterSurvival(profile)) return false;
    if (profile.CurrentEventSurvivalNumber() == 0) profile.SetCurrentEventSurvivalNumber(1);
    profile.SetEventEndlessSurvivalPaid(true);
    profile.SetTotalGems(profile.TotalGems() - kEntryPriceGems);
    return true;
}

int EventEntry::LockMinutes(const PlayerDataManager& profile) {
    return profile.FastEventsCheatEnabled() ? kFastLockMinutes : kLockMinutes;
}

EventEntry::LockState EventEntry::Lock(DateTime completedDate, DateTime now, int lockMinutes) {
    LockState state;
    if (completedDate == DateTime::MinValue()) return state;
    const TimeSpan elapsed = now - completedDate;
    if (elapsed.TotalMinutes() >= lockMinutes) {
        state.expired = true;
        return state;
    }
    // A date in the future (a clock set back) counts as just completed.
    const int minutes = std::max(elapsed.Minutes(), 0);
    const int seconds = std::max(elapsed.Seconds(), 0);
    state.visible = true;
    // The seconds part covers the minute in progress, hence the extra minute taken off: 5m 30s
    // into a 20 minute lock gives 20 - 5 - 1 = 14m and 59 - 30 = 29s.
    state.label = fmt::format("Available in {}m {}s", std::clamp(lockMinutes - minutes - 1, 0, lockMinutes),
                              59 - seconds);
    return state;
}

EventEntry::Locks EventEntry::RefreshLocks(PlayerDataManager& profile, DateTime now) {
    const int lock = LockMinutes(profile);
    Locks locks{Lock(profile.EventDontDieCompletedDate(), now, lock),
                Lock(profile.EventEndlessSurvivalCompletedDate(), now, lock)};
    // Once cleared, the date makes Lock return early, so later refreshes report neither a visible
    // nor an expired lock.
    if (locks.dontDie.expired) profile.SetEventDontDieCompletedDate(DateTime::MinValue());
    if (locks.survival.expired) profile.SetEventEndlessSurvivalCompletedDate(DateTime::MinValue());
    return locks;
}

}  // namespace kestrel
