#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace kestrel {

class PhysicsWorld;
class Rigidbody;
class Transform;
namespace physics {
class Broadphase;
class ColliderRegistry;
class ContactEvents;
class ControllerMove;
class SceneQueries;
class SleepIslands;
class Solver;
}  // namespace physics

// Base of the box, sphere and capsule colliders and of the character controller. A collider
// takes part in physics while it is enabled and its object is active. Its shape follows the
// transform's world position, rotation and scale, read afresh at every physics step and query,
// so moving or scaling the object needs no extra call.
//
// Messages: trigger and collision messages go to every Behaviour on the collider's object
// (disabled ones too) and, when the collider belongs to a Rigidbody on an ancestor, to the
// Behaviours on that Rigidbody's object as well.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value) { isTrigger_ = value; }
    // Centre of the shape in the object's local space. Non-finite values are ignored.
    Vec3 center() const { return center_; }
    void SetCenter(const Vec3& value);
    const PhysicsMaterial& material() const { return material_; }
    // Friction and bounciness are clamped to [0, 1]; non-finite values are ignored.
    void SetMaterial(const PhysicsMaterial& value);

    // The enabled Rigidbody on this object or on its nearest ancestor that has one.
    Rigidbody* attachedRigidbody() const;
    // The shape and world bounds as the transform places them now.
    const physics::WorldShape& worldShape() const;
    physics::Aabb bounds() const;
    // False while the placement is not usable (a non-finite scale or size).
    bool hasValidShape() const;
    Vec3 ClosestPoint(const Vec3& position) const;
    // A ray against this collider alone, enabled or not.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The world shape for the transform's current placement.
    virtual void BuildShape(const Transform& transform, physics::WorldShape& out) const = 0;
    virtual bool IsController() const { return false; }
    // Subclasses call this whenever a size parameter changes.
    void InvalidateShape() { ++paramVersion_; }
    // The world position of the local centre and the absolute lossy scale.
    static void Placement(const Transform& transform, const Vec3& localCenter, Vec3& worldCenter, Vec3& scale);

private:
    friend class PhysicsWorld;
    friend class CharacterController;
    friend class physics::Broadphase;
    friend class physics::ColliderRegistry;
    friend class physics::ContactEvents;
    friend class physics::ControllerMove;
    friend class physics::SceneQueries;
    friend class physics::SleepIslands;
    friend class physics::Solver;

    enum class Role : std::uint8_t { Static, Kinematic, Dynamic, Controller };

    // Re-reads the transform; true when the shape changed.
    bool Refresh() const;
    bool hasBody() const { return body_ != nullptr || role_ == Role::Controller || controllerSibling_; }

    bool isTrigger_ = false;
    Vec3 center_{0.0f};
    PhysicsMaterial material_;

    mutable Mat4 builtMatrix_{0.0f};
    mutable std::uint32_t builtVersion_ = ~0u;
    std::uint32_t paramVersion_ = 0;
    mutable physics::WorldShape shape_;
    mutable physics::Aabb aabb_;
    mutable bool valid_ = false;

    // Book-keeping of the world this collider is registered with.
    PhysicsWorld* world_ = nullptr;
    std::uint32_t serial_ = 0;
    Role role_ = Role::Static;
    bool controllerSibling_ = false;
    bool inGrid_ = false;
    bool stray_ = false;
    Rigidbody* body_ = nullptr;
    ObjectHandle bodyObject_ = 0;
    Transform* classifiedParent_ = nullptr;
    int gridX0_ = 0, gridZ0_ = 0, gridX1_ = -1, gridZ1_ = -1;
    int ignoreCount_ = 0;
    mutable std::uint32_t stamp_ = 0;
    // The bounds the last sync saw, to tell when something moved beside sleeping bodies.
    physics::Aabb syncedAabb_;
    bool syncedValid_ = false;
};

}  // namespace kestrel
