#pragma once

#include <string>

namespace kestrel {

class GameManager;
class Scene;

// The bootstrap scene (build index 0): the GameManager object with every manager, the
// loading screen and the consent dialog, all of which survive every later load.
class BootstrapScene {
public:
    static constexpr const char* kName = "Bootstrap";
    static constexpr int kBuildIndex = 0;
    // The title on the loading screen; its colour fills from the left as loading advances.
    static constexpr const char* kGameName = "Kestrel";

    static void Build(Scene& scene);
    // The GameManager object with its managers and the loading screen, in the scene being
    // built (or the active one). Tests use it to stand up the game without loading scenes.
    static GameManager* CreateGameManager();
    static void CreateConsentDialog();
};

}  // namespace kestrel
