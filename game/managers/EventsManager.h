#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/configs/GameMode.h"
#include "game/configs/RewardType.h"
#include "game/configs/SlotType.h"
#include "game/managers/GameEvent.h"

namespace kestrel {

// The game's publish/subscribe hub. It lives on the bootstrap object, so it outlives every
// main-scene reload; subscribers in the main scene hold their handlers as Subscription members,
// which remove them when the subscriber goes.
//
//   _subscriptions += game.Events().LevelStarted.Subscribe(this, &LevelBehaviour::OnLevelStarted);
//   game.Events().RaiseItemCollected("body_7");
//
// The handler signature of each event is its member's argument list: `void()`,
// `void(const std::string&)`, `void(float)`, `void(GameMode)`, `void(SlotType)` or
// `void(RewardType, int)`. See GameEvent for the add, remove and snapshot rules.
class EventsManager final : public Behaviour {
public:
    EventsManager();

    GameEvent<> LevelStarted;
    GameEvent<> LevelCompleted;
    GameEvent<> LevelFailed;
    GameEvent<> CoinCollected;
    GameEvent<> KeyCollected;
    GameEvent<const std::string&> ItemCollected;
    GameEvent<> MovementStarted;
    GameEvent<> DressingStepFinished;
    GameEvent<> SuitEngaged;
    GameEvent<> StoreItemMoved;
    GameEvent<float> MultiplierEarned;
    GameEvent<> BonusLevelStarted;
    GameEvent<SlotType> LockedItemClicked;
    GameEvent<> AdServiceInitialized;
    GameEvent<> TicketsPurchased;
    GameEvent<> RewardedVideoLoaded;
    GameEvent<> AllTicketsUsed;
    GameEvent<> LevelSceneLoaded;
    GameEvent<RewardType, int> MissionRewardReceived;
    GameEvent<GameMode> GameModeChanged;
    GameEvent<> PvpGameEndStageStarted;
    GameEvent<> PvpArenaCountdownFinished;
    GameEvent<> BoredAnimationStarted;
    GameEvent<> ChestOpened;

    void RaiseLevelStarted() { LevelStarted.Raise(); }
    void RaiseLevelCompleted() { LevelCompleted.Raise(); }
    void RaiseLevelFailed() { LevelFailed.Raise(); }
    void RaiseCoinCollected() { CoinCollected.Raise(); }
    void RaiseKeyCollected() { KeyCollected.Raise(); }
    void RaiseItemCollected(const std::string& itemId) { ItemCollected.Raise(itemId); }
    void RaiseMovementStarted() { MovementStarted.Raise(); }
    void RaiseDressingStepFinished() { DressingStepFinished.Raise(); }
    void RaiseSuitEngaged() { SuitEngaged.Raise(); }
    void RaiseStoreItemMoved() { StoreItemMoved.Raise(); }
    void RaiseMultiplierEarned(float multiplier) { MultiplierEarned.Raise(multiplier); }
    void RaiseBonusLevelStarted() { BonusLevelStarted.Raise(); }
    void RaiseLockedItemClicked(SlotType slotType) { LockedItemClicked.Raise(slotType); }
    void RaiseAdServiceInitialized() { AdServiceInitialized.Raise(); }
    void RaiseTicketsPurchased() { TicketsPurchased.Raise(); }
    void RaiseRewardedVideoLoaded() { RewardedVideoLoaded.Raise(); }
    void RaiseAllTicketsUsed() { AllTicketsUsed.Raise(); }
    void RaiseLevelSceneLoaded() { LevelSceneLoaded.Raise(); }
    void RaiseMissionRewardReceived(RewardType type, int amount) { MissionRewardReceived.Raise(type, amount); }
    void RaiseGameModeChanged(GameMode newMode) { GameModeChanged.Raise(newMode); }
    void RaisePvpGameEndStageStarted() { PvpGameEndStageStarted.Raise(); }
    void RaisePvpArenaCountdownFinished() { PvpArenaCountdownFinished.Raise(); }
    void RaiseBoredAnimationStarted() { BoredAnimationStarted.Raise(); }
    void RaiseChestOpened() { ChestOpened.Raise(); }

    // Handlers over all events.
    std::size_t SubscriberCount() const;
    // Handlers of the event with this name (0 for an unknown name).
    std::size_t SubscriberCount(std::string_view eventName) const;
    // (event name, handler count) for every event, in the table's order.
    std::vector<std::pair<std::string, std::size_t>> SubscriberCounts() const;

    // Handlers whose owner was destroyed without removing them. The game runs this check at
    // every main-scene reload and logs what it finds; tests treat a non-empty result as a leak.
    std::vector<LeakedHandler> FindLeakedHandlers() const;
    void LogLeakedHandlers() const;

    // Every raise since this bus was made (scripts and replays read it).
    const BusLog& log() const { return log_; }
    // The event with this name, or null.
    const GameEventBase* FindEvent(std::string_view eventName) const;

private:
    struct NamedEvent {
        std::string_view name;
        GameEventBase* event;
    };

    std::vector<NamedEvent> events_;
    BusLog log_;
};

}  // namespace kestrel
