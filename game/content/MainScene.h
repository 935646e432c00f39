#pragma once

namespace kestrel {

class Scene;

// The main scene (build index 1), loaded afresh for every game. Until the level content
// replaces it, it holds a lobby canvas with a "Lobby" label and a camera.
class MainScene {
public:
    static constexpr const char* kName = "Main";
    static constexpr int kBuildIndex = 1;

    static void Build(Scene& scene);
};

}  // namespace kestrel
