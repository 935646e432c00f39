#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/WorldShape.h"
#include "engine/physics/internal/Broadphase.h"
#include "engine/physics/internal/ColliderRegistry.h"
#include "engine/physics/internal/ContactEvents.h"
#include "engine/physics/internal/SleepIslands.h"

namespace kestrel {
class Collider;
class Rigidbody;
}  // namespace kestrel

namespace kestrel::physics {

// Moves the dynamic bodies through one step: the frame's forces, gravity and drag, then
// substeps (more for fast bodies) of integration and contact resolution against the fixed
// world and between bodies, which records each contact for the events. A body welded under
// another dynamic body moves as part of it; sleeping bodies stand still, and bodies that come to
// rest fall asleep with the bodies they touch.
class Solver {
public:
    Solver(ColliderRegistry& registry, Broadphase& broadphase, ContactEvents& events, SleepIslands& islands)
        : registry_(registry), broadphase_(broadphase), events_(events), islands_(islands) {}
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& value);
    float bounceThreshold() const { return bounceThreshold_; }
    void SetBounceThreshold(float value);

    // The registry's lists changed: size the step's buffers for them.
    void Reserve();

    // Positions and rotations set through the bodies since the last step.
    void ApplyPendingMoves();
    // A kinematic body's velocity is how far its transform moved since the last step.
    void UpdateKinematicVelocities(float dt);
    void SimulateBodies(float dt);

private:
    struct BodyShape {
        Collider* collider;
        WorldShape start;
        WorldShape shape;
        Aabb aabb;
    };
    struct BodyState {
        Rigidbody* body;
        std::uint32_t bodyIndex;
        // The body and everything welded to it: mass, and what the frame's forces add up to.
        float mass;
        Vec3 momentum, force;
        Vec3 spinChange, angularImpulse, torque, angularAcceleration;
        Vec3 startPosition, position;
        Quat startRotation, rotation;
        Vec3 velocity, angularVelocity;
        float inverseMass;
        std::uint32_t firstShape, shapeCount;
        std::uint32_t firstCandidate, candidateCount;
        Aabb bounds;
        // What the bounds sweep through during the step.
        Aabb sweep;
        float minExtent;
        bool touching;
        Vec3 groundNormal;
        float friction;
    };

    // The steps of SimulateBodies, in order.
    void GatherBodies();
    void ApplyForces(float dt);
    int SubstepCount(float dt) const;
    bool MayMeetSomething(const BodyState& s) const;
    void GatherCandidates(float dt);
    void Integrate(float h);
    void ResolveContacts();
    void WriteBack(float dt);

    // A body's mass and pending forces go into the state it moves with, once.
    static void AddPendingForces(BodyState& s, const Rigidbody* b);
    static void ClearPendingForces(Rigidbody* b);
    void UpdateBodyShapes(BodyState& s);
    void PushBody(BodyState& s, const Vec3& offset);
    void ResolveAgainstFixed(BodyState& s, const BodyShape& shape, Collider* other, float depth, const Vec3& normal,
                             const Vec3& point);
    void ResolveBodyPair(BodyState& s, BodyState& t, const BodyShape& a, const BodyShape& b, float depth,
                         const Vec3& normal, const Vec3& point);
    void Settle(BodyState& s, float h);
    std::uint32_t IndexOf(const BodyState& s) const { return static_cast<std::uint32_t>(&s - states_.data()); }
    static Vec3 VelocityOf(const Collider* c);

    ColliderRegistry& registry_;
    Broadphase& broadphase_;
    ContactEvents& events_;
    SleepIslands& islands_;

    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    float bounceThreshold_ = 2.0f;

    std::vector<BodyState> states_;
    std::vector<int> stateOfBody_;
    std::vector<BodyShape> shapes_;
    std::vector<Collider*> candidates_;
};

}  // namespace kestrel::physics
