#pragma once

namespace kestrel {

class BackgroundBehaviour;
class Transform;

// The scenery around the classic levels: a "Background" object with the four groups "Water",
// "Mountains", "Sand" and "City" and the palm template. Placed on the start line, it spans the
// longest level along +z and keeps 8 m clear on each side of the track (the final arena's
// half-width), so the nearest pieces stand just beside the narrow view down the track.
class SceneryContent {
public:
    // The scenery covers z from kNearZ to kFarZ.
    static constexpr float kNearZ = -60.0f;
    static constexpr float kFarZ = 480.0f;

    static BackgroundBehaviour* Build(Transform* parent);
};

}  // namespace kestrel
