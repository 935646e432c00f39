/*
 * Builds a capsule's world shape as a segment p0 to p1 with a radius around it. Setters ignore
 * invalid values and otherwise call InvalidateShape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace kestrel {

void CapsuleCollider::SetRadius(float value) {
    if (!std::isfinite(value)) return;
    radius_ = value;
    InvalidateShape();
}

void CapsuleCollider::SetHeight(float value) {
    if (!std::isfinite(value)) return;
    height_ = value;
    InvalidateShape();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) return;
    direction_ = axis;
    InvalidateShape();
}

void CapsuleCollider::BuildShape(const Transform& transform, physics::WorldShape& out) const {
    Vec3 c, scale;
    Placement(transform, center(), c, scale);
    const glm::mat3 rotation = glm::mat3_cast(transform.rotation());
    const int a = direction_;
    // The radius follows the larger scale of the two axes across the capsule, so uneven scaling
    // keeps it round.
    const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
    const float r = std::fabs(radius_) * across;
    // The rounded ends are taken off the height: radius 0.5 and height 2 at scale 1 leave 0.5 each
    // way. The clamp stops short capsules from going negative.
    const float half = std::max(0.0f, std::fabs(height_) * scale[a] * 0.5f - r);
    out.type = physics::ShapeType::Capsule;
    out.center = c;
    out.axes = rotation;
    out.halfExtents = Vec3(0.0f);
    out.p0 = c - rotation[a] * half;
    out.p1 = c + rotation[a] * half;
    out.radius = r;
}

}  // namespace kestrel
