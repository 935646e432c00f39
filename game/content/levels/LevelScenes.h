#pragma once

#include <memory>
#include <string>

#include "engine/core/Template.h"

namespace kestrel {

class Engine;
class Scene;
class Transform;

// The classic level scenes (ClassicLevels), loaded by name on top of the main scene.
// Each holds one object, "LevelScene", whose LevelSceneBehaviour carries the level's content
// template built from assets/levels/Level_N.json.
class LevelScenes {
public:
    static constexpr const char* kSceneObjectName = "LevelScene";

    static void Register(Engine& engine);
    // The level's template from its file. A file that cannot be used is reported in the log and
    // a plain level stands in for it, so a broken file never stops the game.
    static std::shared_ptr<const Template<Transform>> LoadTemplate(int number);
    // The builder of scene `number`.
    static void BuildScene(int number, Scene& scene);
};

}  // namespace kestrel
