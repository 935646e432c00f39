/*
 * Registers the game's scenes with an engine and starts the first load. Boot registers before it
 * loads, because the load names the bootstrap scene by its build index. The booted flag sits in an
 * engine module, so it belongs to one engine and not to the whole process.
 */
#include "game/content/GameContent.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/content/BootstrapScene.h"
#include "game/content/MainScene.h"
#include "game/content/levels/LevelScenes.h"
#include "game/managers/GameManager.h"

namespace kestrel {

namespace {

// Whether Boot ran in the current engine.
struct BootState final : EngineModule {
    bool booted = false;
};

}  // namespace

void GameContent::Register(Engine& engine) {
    SceneSystem& scenes = engine.scenes();
    // The HasScene tests let Register run twice on one engine, for instance directly and then
    // again through Boot.
    if (!scenes.HasScene(BootstrapScene::kName))
        scenes.RegisterScene(BootstrapScene::kName, BootstrapScene::kBuildIndex, &BootstrapScene::Build);
    if (!scenes.HasScene(MainScene::kName))
        scenes.RegisterScene(MainScene::kName, MainScene::kBuildIndex, &MainScene::Build);
    LevelScenes::Register(engine);
}

void GameContent::Boot() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return;
    BootState& state = engine->Module<BootState>();
    if (state.booted || GameManager::Instance() != nullptr) return;
    // Set before the load, so a call to Boot made while the scene is loading returns at once.
    state.booted = true;
    Register(*engine);
    SceneManager::LoadScene(BootstrapScene::kBuildIndex);
}

bool GameContent::IsBooted() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) return false;
    const BootState* state = engine->FindModule<BootState>();
    return (state != nullptr && state->booted) || GameManager::Instance() != nullptr;
}

}  // namespace kestrel
