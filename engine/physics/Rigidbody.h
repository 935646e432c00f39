#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kestrel {

class PhysicsWorld;
namespace physics {
class ColliderRegistry;
class ContactEvents;
class SleepIslands;
class Solver;
}  // namespace physics

enum class ForceMode {
    // A force in newtons, applied over the next step (mass-dependent).
    Force,
    // An acceleration applied over the next step (ignores mass).
    Acceleration,
    // An instant change of momentum at the next step: the velocity changes by f / mass.
    Impulse,
    // An instant change of velocity at the next step (ignores mass).
    VelocityChange,
};

// A body that physics moves. Dynamic bodies integrate gravity, forces and their velocity at
// every physics step, collide with the solid colliders around them (bouncing and sliding with
// the colliders' materials) and spin from their angular velocity. Kinematic bodies move only
// through their transform or MovePosition, push dynamic bodies and take part in triggers.
// The colliders of a body are those on its object and on descendants without a body of their
// own. A dynamic body inside another dynamic body (with no kinematic body between them) is
// welded to it: the outer body carries it as one rigid piece, with their masses added, forces
// on either moving the whole, and the inner body reporting the whole's velocity.
// Setters ignore non-finite values; so do the force functions.
class Rigidbody final : public Component {
public:
    float mass() const { return mass_; }
    // Values that are not positive are ignored.
    void SetMass(float value);
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value) { useGravity_ = value; }
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    // Dynamic bodies with frozen rotation keep their orientation whatever their angular velocity.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool value) { freezeRotation_ = value; }

    // World units per second.
    Vec3 velocity() const { return velocity_; }
    void SetVelocity(const Vec3& value);
    // Radians per second about the world axes.
    Vec3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vec3& value);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float value);

    Vec3 position() const;
    Quat rotation() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // Torque about the body's centre; the body is treated as a solid ball the size of its bounds.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Places the body there at the next physics step (the velocity is kept).
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // A sleeping body is left out of the simulation until something wakes it: a velocity, a
    // force, a move, a contact with an awake body, or something moving or leaving beside it.
    // A dynamic body falls asleep by itself once it and every body touching it have stayed
    // nearly still for a moment; waking one wakes the bodies touching it too. A sleeping body
    // still answers queries and still takes part in triggers.
    void Sleep();
    void WakeUp() { Wake(); }
    bool IsSleeping() const { return sleeping_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class physics::ColliderRegistry;
    friend class physics::ContactEvents;
    friend class physics::SleepIslands;
    friend class physics::Solver;

    // Leaves sleep (or the wait for it) and wakes the bodies touching this one at the next step.
    void Wake();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    bool sleeping_ = false;
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};

    // Accumulated until the next step.
    Vec3 pendingForce_{0.0f};
    Vec3 pendingAcceleration_{0.0f};
    Vec3 pendingVelocityChange_{0.0f};
    Vec3 pendingTorque_{0.0f};
    Vec3 pendingAngularAcceleration_{0.0f};
    Vec3 pendingAngularImpulse_{0.0f};
    Vec3 pendingAngularVelocityChange_{0.0f};
    bool hasPendingPosition_ = false;
    bool hasPendingRotation_ = false;
    Vec3 pendingPosition_{0.0f};
    Quat pendingRotation_{1, 0, 0, 0};

    // Book-keeping of the world this body is registered with.
    PhysicsWorld* world_ = nullptr;
    int index_ = -1;
    int depth_ = 0;
    Rigidbody* weldOwner_ = nullptr;
    Vec3 kinematicVelocity_{0.0f};
    Vec3 lastPosition_{0.0f};
    bool hasLastPosition_ = false;
    // How long the body has been nearly still, and whether it woke since the last step.
    float quietTime_ = 0.0f;
    bool woken_ = false;
};

}  // namespace kestrel
