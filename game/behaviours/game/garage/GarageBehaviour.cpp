/*
 * Switches the garage between its two looks when the game mode changes. Awake subscribes to the
 * events, the mode handler picks the colours, and Dress applies them and remembers whether the
 * hangar is showing. The door is then told of the same mode, and the suit handler relies on the
 * remembered flag to decide whether to hide the sign.
 */
#include "game/behaviours/game/garage/GarageBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/game/garage/GarageDoorBehaviour.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {

void GarageBehaviour::Awake() {
    // Without an events manager nothing is subscribed, and the garage keeps the look it was built
    // with unless a handler is called directly.
    if (EventsManager* events = GameContext::FindEvents()) {
        _subscriptions += events->GameModeChanged.Subscribe(this, &GarageBehaviour::OnGameModeChanged);
        _subscriptions += events->SuitEngaged.Subscribe(this, &GarageBehaviour::OnSuitEngaged);
    }
}

void GarageBehaviour::OnSuitEngaged() {
    if (!_pvp) return;
    if (GarageDoorBehaviour* door = garageDoorBehaviour.Get()) door->HideSign();
}

void GarageBehaviour::OnGameModeChanged(GameMode newMode) {
    switch (newMode) {
        case GameMode::Battle: Dress(false, kBattleTableColor, kBattleFloorColor); break;
        case GameMode::PvP: Dress(true, kPvpTableColor, kPvpFloorColor); break;
        // Returning here, rather than breaking, also skips the door, so room, door and flag all
        // keep the state of the last mode handled.
        default: return;
    }
    if (GarageDoorBehaviour* door = garageDoorBehaviour.Get()) door->ApplyMode(newMode);
}

void GarageBehaviour::Dress(bool pvp, const Color& table, const Color& floor) {
    _pvp = pvp;
    if (GameObject* classic = classicModeEnvironment.Get()) classic->SetActive(!pvp);
    if (GameObject* hangar = pvpModeEnvironment.Get()) hangar->SetActive(pvp);
    if (MeshRenderer* renderer = tableMeshRenderer.Get()) {
        if (auto m = renderer->material(0)) m->SetColor(table);
    }
    for (const Ref<MeshRenderer>& ref : floorRenderers) {
        if (MeshRenderer* renderer = ref.Get()) {
            if (auto m = renderer->material(0)) m->SetColor(floor);
        }
    }
}

}  // namespace kestrel
