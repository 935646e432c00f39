#pragma once

#include "engine/physics/Collider.h"

namespace kestrel {

// A box of `size` around the centre, turned and scaled with its transform.
class BoxCollider : public Collider {
public:
    Vec3 size() const { return size_; }
    // Non-finite sizes are ignored; negative ones count by their magnitude.
    void SetSize(const Vec3& value);

protected:
    void BuildShape(const Transform& transform, physics::WorldShape& out) const override;

private:
    Vec3 size_{1.0f};
};

}  // namespace kestrel
