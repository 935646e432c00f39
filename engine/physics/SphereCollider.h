#pragma once

#include "engine/physics/Collider.h"

namespace kestrel {

// A sphere around the centre; its radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    // Non-finite values are ignored; negative ones count by their magnitude.
    void SetRadius(float value);

protected:
    void BuildShape(const Transform& transform, physics::WorldShape& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace kestrel
