/*
 * Ties each event member to its text name in one table, which the lookups, counts and leak check
 * all walk. The constructor fills it and hooks each event up to the shared log, so a raise is
 * recorded under its table name. The table holds plain pointers into this same object and owns
 * nothing.
 */
#include "game/managers/EventsManager.h"

#include "engine/core/Log.h"

namespace kestrel {

EventsManager::EventsManager() {
    // An event left out here would still reach its handlers, but its raises would go unlogged and
    // it would be missing from the counts and the leak check.
    events_ = {
        {"LevelStarted", &LevelStarted},
        {"LevelCompleted", &LevelCompleted},
        {"LevelFailed", &LevelFailed},
        {"CoinCollected", &CoinCollected},
        {"KeyCollected", &KeyCollected},
        {"ItemCollected", &ItemCollected},
        {"MovementStarted", &MovementStarted},
        {"DressingStepFinished", &DressingStepFinished},
        {"SuitEngaged", &SuitEngaged},
        {"StoreItemMoved", &StoreItemMoved},
        {"MultiplierEarned", &MultiplierEarned},
        {"BonusLevelStarted", &BonusLevelStarted},
        {"LockedItemClicked", &LockedItemClicked},
        {"AdServiceInitialized", &AdServiceInitialized},
        {"TicketsPurchased", &TicketsPurchased},
        {"RewardedVideoLoaded", &RewardedVideoLoaded},
        {"AllTicketsUsed", &AllTicketsUsed},
        {"LevelSceneLoaded", &LevelSceneLoaded},
        {"MissionRewardReceived", &MissionRewardReceived},
        {"GameModeChanged", &GameModeChanged},
        {"PvpGameEndStageStarted", &PvpGameEndStageStarted},
        {"PvpArenaCountdownFinished", &PvpArenaCountdownFinished},
        {"BoredAnimationStarted", &BoredAnimationStarted},
        {"ChestOpened", &ChestOpened},
    };
    // Attaching also declares the name, so each event has a zero count in the log before its first
    // raise.
    for (const NamedEvent& e : events_) e.event->AttachLog(&log_, e.name);
}

const GameEventBase* EventsManager::FindEvent(std::string_view eventName) const {
    for (const NamedEvent& e : events_) {
        if (e.name == eventName) return e.event;
    }
    return nullptr;
}

std::size_t EventsManager::SubscriberCount() const {
    std::size_t total = 0;
    for (const NamedEvent& e : events_) total += e.event->SubscriberCount();
    return total;
}

std::size_t EventsManager::SubscriberCount(std::string_view eventName) const {
    for (const NamedEvent& e : events_) {
        if (e.name == eventName) return e.event->SubscriberCount();
    }
    return 0;
}

std::vector<std::pair<std::string, std::size_t>> EventsManager::SubscriberCounts() const {
    std::vector<std::pair<std::string, std::size_t>> counts;
    counts.reserve(events_.size());
    for (const NamedEvent& e : events_) counts.emplace_back(std::string(e.name), e.event->SubscriberCount());
    return counts;
}

// An owner that left two handlers on one event is listed twice. Owners that are not engine objects
// never appear, as they have no handle to test.
std::vector<LeakedHandler> EventsManager::FindLeakedHandlers() const {
    std::vector<LeakedHandler> leaks;
    for (const NamedEvent& e : events_) {
        // DeadOwnerNames returns a fresh vector, so its strings can be moved out without touching
        // the subscriber list.
        for (std::string& owner : e.event->DeadOwnerNames()) leaks.push_back({std::string(e.name), std::move(owner)});
    }
    return leaks;
}

// Only reports: the handlers stay subscribed, so the next call logs the same leaks again.
void EventsManager::LogLeakedHandlers() const {
    for (const LeakedHandler& leak : FindLeakedHandlers()) {
        Log::Warning("event bus: a handler of {} outlived its owner '{}' (missing Remove in OnDestroy)", leak.event,
                     leak.owner);
    }
}

}  // namespace kestrel
