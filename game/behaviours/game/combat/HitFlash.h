#pragma once

namespace kestrel {

class GameObject;

// The white flash of a figure that takes a hit: every renderer below `figure` lights up and
// fades within a few frames. Only the look changes.
class HitFlash {
public:
    static constexpr float kSeconds = 0.18f;
    static void Play(GameObject* figure);
};

}  // namespace kestrel
