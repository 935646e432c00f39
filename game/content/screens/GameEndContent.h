#pragma once

namespace kestrel {

class GameEndUIBehaviour;
class MultiplierRewardButton;
class TopUIBehaviour;
class Transform;

// The classic result screen ("GameEnd") under the screens canvas, hidden until a result shows,
// and the stage its suit offer shows the suit on ("GameEndItemStage", far below the world with
// its own camera, so the level never stands in front of the suit).
class GameEndContent {
public:
    static constexpr const char* kStageName = "GameEndItemStage";

    static GameEndUIBehaviour* Build(Transform* screensCanvas, TopUIBehaviour* top);
    // The dial with its needle, the reward button and "no thanks", hidden; the other result
    // screens use it too.
    static MultiplierRewardButton* BuildMultiplierRewardButton(Transform* parent, float y);
};

}  // namespace kestrel
