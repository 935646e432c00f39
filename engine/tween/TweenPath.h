#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenTypes.h"

namespace kestrel {

// A path through waypoints, walked at constant speed. Catmull-Rom paths are open: the start
// control point is the second waypoint and the end one mirrors the last segment, and their
// arc length is tabled at `resolution` samples per waypoint.
class TweenPath {
public:
    void Build(std::vector<Vec3> waypoints, PathType type, int resolution);

    // The point `percentage` (0..1) of the way along the path's length.
    Vec3 PointAtLength(float percentage) const;
    float length() const { return length_; }
    const std::vector<Vec3>& waypoints() const { return waypoints_; }

private:
    // The Catmull-Rom curve at parameter `t` (0..1 over all segments, not constant speed).
    Vec3 CurvePoint(float t) const;
    float ConstantSpeedParameter(float percentage) const;

    std::vector<Vec3> waypoints_;
    PathType type_ = PathType::CatmullRom;
    Vec3 startControl_{0.0f};
    Vec3 endControl_{0.0f};
    // Catmull-Rom: curve parameter and length at each sample. Linear: length at each waypoint.
    std::vector<float> times_;
    std::vector<float> lengths_;
    float length_ = 0.0f;
};

}  // namespace kestrel
