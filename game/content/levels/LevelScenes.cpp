/*
 * Registers one scene per classic level and builds its content when the scene is built. Register
 * only stores a builder; BuildScene later makes the carrier object and asks LoadTemplate for the
 * level, so the layout file is read then and not at registration.
 */
#include "game/content/levels/LevelScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/behaviours/LevelSceneBehaviour.h"
#include "game/configs/levels/ClassicLevels.h"
#include "game/configs/levels/LevelLayoutLoader.h"
#include "game/content/levels/LevelContent.h"

namespace kestrel {

void LevelScenes::Register(Engine& engine) {
    SceneSystem& scenes = engine.scenes();
    for (int n = 1; n <= ClassicLevels::kCount; ++n) {
        const std::string name = ClassicLevels::SceneName(n);
        // Names already known are passed over, so a second call adds nothing.
        if (scenes.HasScene(name)) continue;
        // n is captured by value because the builder runs after the loop has ended.
        scenes.RegisterScene(name, -1, [n](Scene& scene) { BuildScene(n, scene); });
    }
}

std::shared_ptr<const Template<Transform>> LevelScenes::LoadTemplate(int number) {
    auto loaded = LevelLayoutLoader::Load(number);
    std::shared_ptr<const LevelLayout> layout;
    if (loaded) {
        // The layout is moved out of the result, which must not be read afterwards.
        layout = std::make_shared<const LevelLayout>(std::move(loaded).value());
    } else {
        Log::Error("{}; a plain level stands in for it", loaded.error());
        layout = std::make_shared<const LevelLayout>(LevelLayoutLoader::Fallback(number));
    }
    return LevelContent::MakeTemplate(std::move(layout));
}

void LevelScenes::BuildScene(int number, Scene&) {
    // Declared first so that it stays open until the function ends, after levelTemplate has been
    // set on the behaviour.
    Engine::ConstructionScope scope;
    GameObject* carrier = GameObject::Create(kSceneObjectName);
    auto* behaviour = carrier->AddComponent<LevelSceneBehaviour>();
    behaviour->levelTemplate = LoadTemplate(number);
}

}  // namespace kestrel
