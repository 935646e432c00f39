#pragma once

namespace kestrel {

class GameBehaviour;
class Scene;

// The main scene (build index 1), loaded afresh for every game: the camera and light, the
// level controller with the character, the start line and border and the level content
// container, the garage, the scenery, and the canvases of every screen. Object names are
// stable; docs/scene-objects.md lists the ones scripts use.
class MainScene {
public:
    static constexpr const char* kName = "Main";
    static constexpr int kBuildIndex = 1;

    static void Build(Scene& scene);
    // Builds the scene's objects into the scene being built (or the active one) and returns
    // the level controller.
    static GameBehaviour* BuildContent();
};

}  // namespace kestrel
