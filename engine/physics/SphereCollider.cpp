/*
 * Turns the sphere's local centre, radius and scale into a world shape, and invalidates the shape
 * when the radius changes.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace kestrel {

void SphereCollider::SetRadius(float value) {
    if (!std::isfinite(value)) return;
    radius_ = value;
    InvalidateShape();
}

void SphereCollider::BuildShape(const Transform& transform, physics::WorldShape& out) const {
    Vec3 c, scale;
    Placement(transform, center(), c, scale);
    out.type = physics::ShapeType::Sphere;
    out.center = out.p0 = out.p1 = c;
    out.axes = glm::mat3_cast(transform.rotation());
    out.halfExtents = Vec3(0.0f);
    // Radius -0.5 under scale (1, 3, 2) gives 0.5 * 3 = 1.5.
    out.radius = std::fabs(radius_) * std::max({scale.x, scale.y, scale.z});
}

}  // namespace kestrel
