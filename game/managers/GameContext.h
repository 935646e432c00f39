#pragma once

#include "engine/core/Ref.h"

namespace kestrel {

class AdsManager;
class AnalyticsManager;
class AudioManager;
class EventsManager;
class GameManager;
class LocalizationManager;
class PlayerDataManager;
class WarehouseManager;

// The one way game code reaches the managers of the running game.
//
//   if (GameContext* game = GameContext::Find()) game->Events().RaiseCoinCollected();
//
//   GameContext::Current().PlayerData().CurrentLevel();   // where a game is certain
//
// Find gives the running game's context, or null outside a game (a scene built without the
// bootstrap, as many tests do). The context belongs to the engine's process state, so a pointer
// to it stays valid for the engine's life; the managers themselves are looked up at each call.
// The reference accessors stop the process with a message naming the manager when the game
// manager lacks it (a broken bootstrap); the static Find* forms give null instead, for code
// that also runs outside a game.
class GameContext final {
public:
    static GameContext* Find();
    // The same where a game must be running (code reached only from a game's own objects);
    // stops the process with a message when there is none.
    static GameContext& Current();

    explicit GameContext(const Ref<GameManager>& manager) : manager_(manager) {}
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    EventsManager& Events() const;
    PlayerDataManager& PlayerData() const;
    AudioManager& Audio() const;
    AnalyticsManager& Analytics() const;
    WarehouseManager& Warehouse() const;
    AdsManager& Ads() const;
    LocalizationManager& Localization() const;

    // The running game's manager of each kind; null outside a game or when it lacks one.
    static EventsManager* FindEvents();
    static PlayerDataManager* FindPlayerData();
    static AudioManager* FindAudio();
    static AnalyticsManager* FindAnalytics();
    static WarehouseManager* FindWarehouse();
    static AdsManager* FindAds();
    static LocalizationManager* FindLocalization();

    // The bootstrap object itself (loading screen, game counters); null outside a game.
    GameManager* Manager() const;

private:
    const Ref<GameManager>& manager_;
};

}  // namespace kestrel
