/*
 * Passes each engine update on to the current GameManager's load routine in unscaled time, and
 * does nothing while no GameManager is registered.
 */
#include "game/managers/GameProcessState.h"

#include "engine/core/Engine.h"
#include "game/managers/GameManager.h"

namespace kestrel {

GameProcessState* GameProcessState::Current() {
    Engine* engine = Engine::Current();
    return engine != nullptr ? &engine->Module<GameProcessState>() : nullptr;
}

void GameProcessState::OnAfterUpdate(float deltaTime, float unscaledDeltaTime) {
    if (GameManager* manager = instance.Get()) manager->StepLoadRoutine(unscaledDeltaTime);
}

}  // namespace kestrel
