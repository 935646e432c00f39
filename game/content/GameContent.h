#pragma once

namespace kestrel {

class Engine;

// The game's hook for the app: the scenes it registers and the first load.
class GameContent {
public:
    // Registers the bootstrap scene (build index 0) and the main scene (build index 1).
    static void Register(Engine& engine);
    // Loads the bootstrap scene; the GameManager in it takes over from there. Does nothing
    // when the game has already booted in this engine.
    static void Boot();
    static bool IsBooted();
};

}  // namespace kestrel
