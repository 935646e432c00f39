#include "game/behaviours/LevelSceneBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"

namespace kestrel {

void LevelSceneBehaviour::Start() {
    if (GameContext::Find() == nullptr) {
        Log::Error("level scene {}: no GameManager to hand the level to; the scene unloads itself",
                   levelTemplate != nullptr ? levelTemplate->name : std::string("?"));
        if (Scene* own = gameObject()->scene()) SceneManager::UnloadSceneAsync(own);
        return;
    }
    GameManager::SetLevelTemplate(levelTemplate);
    // The template is named after its scene; a template without a name unloads the scene it
    // came in all the same.
    if (levelTemplate != nullptr && SceneManager::GetSceneByName(levelTemplate->name) != nullptr) {
        SceneManager::UnloadSceneAsync(levelTemplate->name);
    } else if (Scene* own = gameObject()->scene()) {
        SceneManager::UnloadSceneAsync(own);
    }
    GameContext::Current().Events().RaiseLevelSceneLoaded();
}

}  // namespace kestrel
