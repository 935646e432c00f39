#pragma once

namespace kestrel {

class BackgroundBehaviour;
class Transform;

// The scenery around the classic levels: a "Background" object with the four groups "Water",
// "Mountains", "Sand" and "City" and the palm template. It spans the longest level, the track
// running along +z from the start line at z = 0 and never wider than the final arena.
class SceneryContent {
public:
    // The scenery covers z from kNearZ to kFarZ.
    static constexpr float kNearZ = -60.0f;
    static constexpr float kFarZ = 480.0f;

    static BackgroundBehaviour* Build(Transform* parent);
};

}  // namespace kestrel
