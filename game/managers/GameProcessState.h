#pragma once

#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/managers/GameContext.h"

namespace kestrel {

class GameManager;
class Transform;

// What the game keeps for the whole process: the single GameManager, the number of main-scene
// loads and the level template last announced. It belongs to the engine, so a new engine (a
// new test) starts as a fresh process would.
class GameProcessState final : public EngineModule {
public:
    // After the tweens and delayed calls, like a coroutine resumed once per frame.
    int order() const override { return 500; }
    void OnAfterUpdate(float deltaTime, float unscaledDeltaTime) override;

    // The state of the running engine; null when no engine runs.
    static GameProcessState* Current();

    Ref<GameManager> instance;
    // How game code reaches the managers of `instance`.
    GameContext context{instance};
    int numberOfGamesStarted = 0;
    std::shared_ptr<const Template<Transform>> levelTemplate;
};

}  // namespace kestrel
