/*
 * Looks up the running game's managers through the Ref fields of its GameManager. The reference
 * accessors go through Require, which aborts when there is nothing to return, while the static
 * Find functions go through FindInGame and give null. Both end in FindIn, and no result is cached,
 * so a changed field shows at the next call.
 */
#include "game/managers/GameContext.h"

#include <cstdio>
#include <cstdlib>

#include "game/managers/AdsManager.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/GameProcessState.h"
#include "game/managers/LocalizationManager.h"
#include "game/managers/PlayerDataManager.h"
#include "game/managers/WarehouseManager.h"

namespace kestrel {
namespace {

// Takes the field as a member pointer, so one template serves each manager type. Null covers both
// a missing GameManager and an empty field.
template <class M>
M* FindIn(const GameManager* manager, Ref<M> GameManager::*field) {
    return manager != nullptr ? (manager->*field).Get() : nullptr;
}

// A reference cannot be null, so a failed lookup has to end here. `accessor` is used only in the
// message: "Audio" with an empty field prints "GameContext::Audio() used while its manager is
// missing".
template <class M>
M& Require(const GameManager* manager, Ref<M> GameManager::*field, const char* accessor) {
    M* found = FindIn(manager, field);
    if (found == nullptr) {
        std::fprintf(stderr, "GameContext::%s() used while %s\n", accessor,
                     manager == nullptr ? "no GameManager exists" : "its manager is missing");
        std::abort();
    }
    return *found;
}

template <class M>
M* FindInGame(Ref<M> GameManager::*field) {
    const GameContext* game = GameContext::Find();
    return game != nullptr ? FindIn(game->Manager(), field) : nullptr;
}

}  // namespace

// The context sits in the process state whether or not a game runs, so `instance` is what decides.
GameContext* GameContext::Find() {
    GameProcessState* state = GameProcessState::Current();
    if (state == nullptr || state->instance.Get() == nullptr) return nullptr;
    return &state->context;
}

// `manager_` refers to a Ref stored elsewhere, so this follows changes to it. That Ref must
// outlive the context.
GameManager* GameContext::Manager() const { return manager_.Get(); }

GameContext& GameContext::Current() {
    GameContext* context = Find();
    if (context == nullptr) {
        std::fprintf(stderr, "GameContext::Current() used while no GameManager exists\n");
        std::abort();
    }
    return *context;
}

// In these accessors the string repeats the function's name by hand; renaming one means changing
// both, or the abort message misleads.
EventsManager& GameContext::Events() const { return Require(Manager(), &GameManager::eventsManager, "Events"); }
PlayerDataManager& GameContext::PlayerData() const {
    return Require(Manager(), &GameManager::playerDataManager, "PlayerData");
}
AudioManager& GameContext::Audio() const { return Require(Manager(), &GameManager::audioManager, "Audio"); }
AnalyticsManager& GameContext::Analytics() const {
    return Require(Manager(), &GameManager::analyticsManager, "Analytics");
}
WarehouseManager& GameContext::Warehouse() const {
    return Require(Manager(), &GameManager::warehouseManager, "Warehouse");
}
AdsManager& GameContext::Ads() const { return Require(Manager(), &GameManager::adsManager, "Ads"); }
LocalizationManager& GameContext::Localization() const {
    return Require(Manager(), &GameManager::localizationManager, "Localization");
}

// These need no context from the caller, so they also work where Find would give null.
EventsManager* GameContext::FindEvents() { return FindInGame(&GameManager::eventsManager); }
PlayerDataManager* GameContext::FindPlayerData() { return FindInGame(&GameManager::playerDataManager); }
AudioManager* GameContext::FindAudio() { return FindInGame(&GameManager::audioManager); }
AnalyticsManager* GameContext::FindAnalytics() { return FindInGame(&GameManager::analyticsManager); }
WarehouseManager* GameContext::FindWarehouse() { return FindInGame(&GameManager::warehouseManager); }
AdsManager* GameContext::FindAds() { return FindInGame(&GameManager::adsManager); }
LocalizationManager* GameContext::FindLocalization() { return FindInGame(&GameManager::localizationManager); }

}  // namespace kestrel
