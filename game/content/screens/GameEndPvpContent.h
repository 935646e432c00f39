#pragma once

namespace kestrel {

class GameEndPvpUIBehaviour;
class Transform;

// The PvP result screen over the whole screen: the ribbon of the result, the leaderboard (a
// masked viewport with the rival rows scrolling past the player's fixed row), the reward
// multiplier and the continue button ("CloseButton"), laid out for 9:16 and taller; the
// screen shrinks the board and the button itself on wider screens.
class GameEndPvpContent {
public:
    static constexpr const char* kObjectName = "GameEndPvp";
    static constexpr int kRivalRows = 30;
    static constexpr float kRowHeight = 100.0f;
    static constexpr float kBoardWidth = 900.0f;
    static constexpr float kBoardHeight = 560.0f;

    static GameEndPvpUIBehaviour* Build(Transform* screensCanvas);
};

}  // namespace kestrel
