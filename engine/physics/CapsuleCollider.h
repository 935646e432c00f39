#pragma once

#include "engine/physics/Collider.h"

namespace kestrel {

// A capsule around the centre along one local axis (0 = X, 1 = Y, 2 = Z). `height` counts the
// rounded ends; a height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    int direction() const { return direction_; }
    // Values outside 0..2 are ignored.
    void SetDirection(int axis);

protected:
    void BuildShape(const Transform& transform, physics::WorldShape& out) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace kestrel
