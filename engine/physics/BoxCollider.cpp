/*
 * Builds a box's world shape from its size and its transform's placement and rotation.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace kestrel {

void BoxCollider::SetSize(const Vec3& value) {
    if (!Mathf::IsFinite(value)) return;
    size_ = value;
    InvalidateShape();
}

void BoxCollider::BuildShape(const Transform& transform, physics::WorldShape& out) const {
    Vec3 c, scale;
    Placement(transform, center(), c, scale);
    out.type = physics::ShapeType::Box;
    out.center = c;
    out.axes = glm::mat3_cast(transform.rotation());
    // Size (2, -4, 1) at scale 1 gives half extents (1, 2, 0.5).
    out.halfExtents = glm::abs(size_) * scale * 0.5f;
    out.p0 = out.p1 = c;
    out.radius = 0.0f;
}

}  // namespace kestrel
