#pragma once

#include <cmath>
#include <limits>

#include "engine/physics/WorldShape.h"

// Exact distance, overlap, ray and sweep tests between the three collider shapes. Everything
// here is pure maths on WorldShape values; nothing touches objects.
namespace kestrel::physics {

struct Separation {
    // Signed distance between the surfaces: negative when the shapes overlap (minus the depth).
    float distance = 0.0f;
    // Unit direction from b towards a: moving a along it by -distance separates the shapes.
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec3 pointOnA{0.0f};
    Vec3 pointOnB{0.0f};
    // The core of a (its segment, centre point or box) reaches inside b.
    bool deep = false;
};

// Boxes known to be at least `farEnough` apart may come back with only `distance` (that far or
// more) filled in.
Separation ShapeDistance(const WorldShape& a, const WorldShape& b,
                         float farEnough = std::numeric_limits<float>::infinity());
inline bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    return ShapeDistance(a, b, 0.0f).distance < 0.0f;
}

Aabb ShapeBounds(const WorldShape& shape);
inline bool IsFinite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool ShapeIsFinite(const WorldShape& shape);

// The point of the shape nearest to `p` (p itself when it lies inside).
Vec3 ClosestPointOnShape(const WorldShape& shape, const Vec3& p);

// A ray from `origin` along the unit `direction`. A ray that starts inside the shape does not
// hit it, as a ray leaving a wall should not report that wall.
bool RaycastShape(const WorldShape& shape, const Vec3& origin, const Vec3& direction, float maxDistance,
                  float& distance, Vec3& normal);

struct SweepHit {
    // Fraction of the motion travelled before contact, in [0, 1].
    float fraction = 1.0f;
    Separation contact;
};

// Moves `moving` (a sphere or capsule) along `delta` and stops where it comes within `skin`
// of `other`. A shape already within the skin only counts as hit when the motion closes in on
// `other`, so sliding along a surface it rests on is free.
bool SweepShape(const WorldShape& moving, const Vec3& delta, const WorldShape& other, float skin, SweepHit& hit);

// Closest points of segments p1-q1 and p2-q2: s and t are the parameters along each.
void ClosestPointsSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, float& s, float& t,
                                 Vec3& c1, Vec3& c2);
Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p);

// Squared distance between the segment a + t*d (t in [0, 1]) and the box [-h, h], both in the
// box's frame; `t` receives the parameter of the nearest segment point.
float SegmentBoxDistanceSquared(const Vec3& a, const Vec3& d, const Vec3& h, float& t);

}  // namespace kestrel::physics
