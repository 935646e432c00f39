#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/configs/GameMode.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {

class GameObject;
class GarageDoorBehaviour;
class MeshRenderer;

// The garage the character is dressed in. It dresses itself for the game mode: the classic
// workshop or the dark PvP hangar.
class GarageBehaviour final : public Behaviour {
public:
    static constexpr Color kBattleTableColor{0.384f, 0.478f, 0.8f, 1.0f};
    static constexpr Color kBattleFloorColor{0.705f, 0.783f, 0.754f, 1.0f};
    static constexpr Color kPvpTableColor{0.151f, 0.151f, 0.151f, 1.0f};
    static constexpr Color kPvpFloorColor{0.68f, 0.68f, 0.68f, 1.0f};

    Ref<GameObject> classicModeEnvironment;
    Ref<GameObject> pvpModeEnvironment;
    Ref<GarageDoorBehaviour> garageDoorBehaviour;
    Ref<MeshRenderer> tableMeshRenderer;
    std::vector<Ref<MeshRenderer>> floorRenderers;

    // Handler of GameModeChanged.
    void OnGameModeChanged(GameMode newMode);
    // Handler of SuitEngaged: in the PvP hangar the door's sign makes way for the arena's
    // countdown, which stands over it on the screen.
    void OnSuitEngaged();

protected:
    void Awake() override;

private:
    void Dress(bool pvp, const Color& table, const Color& floor);
    Subscriptions _subscriptions;
    bool _pvp = false;
};

}  // namespace kestrel
