#pragma once

namespace kestrel {

// "result" of level_finish and stage_finish_events_survival.
class LevelResult {
public:
    static constexpr const char* Win = "win";
    static constexpr const char* Lose = "lose";
    // The player left the level by closing the game.
    static constexpr const char* Leave = "game_closed";
};

}  // namespace kestrel
