#pragma once

namespace kestrel {

class GameEndUIBehaviour;
class TopUIBehaviour;
class Transform;

// The classic result screen ("GameEnd") under the screens canvas, hidden until a result shows.
class GameEndContent {
public:
    static GameEndUIBehaviour* Build(Transform* screensCanvas, TopUIBehaviour* top);
};

}  // namespace kestrel
