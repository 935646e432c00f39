#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace kestrel {

class CharacterController;
class Collider;
class Rigidbody;

// The physics of the running engine (`Engine::Current()->Module<PhysicsWorld>()`). It runs one
// step per fixed step of the frame loop: kinematic moves, dynamic bodies (gravity, forces,
// contacts), then trigger and collision messages. Messages are collected during the step and
// sent after it, ordered by the colliders' registration order, so a handler that moves,
// disables or destroys objects cannot disturb the step; an event whose collider went away in
// an earlier handler of the same batch is dropped.
//
// Triggers: a pair in which at least one collider is a trigger gets OnTriggerEnter at the first
// step it overlaps, OnTriggerStay at every later step while it still does, and OnTriggerExit at
// the first step it no longer does. One side must carry a body: a Rigidbody (kinematic or not)
// on the collider's object or an ancestor, or a CharacterController on the collider's object.
// Two colliders without a body never raise trigger messages. Disabling, deactivating or
// destroying either collider sends OnTriggerExit at once, while both are still alive. Colliders
// of the same object, or of the same Rigidbody, never pair.
//
// Collisions: OnCollisionEnter is sent to both sides when a dynamic body's solid collider starts
// touching another solid collider.
//
// Raycasts read every collider's placement afresh. Overlap queries and controller moves go
// through the broadphase grid, which is brought up to date at every step and at the first
// query of each frame: a collider moved later in the same frame is tested at its new place
// while it stays within its old grid cells, and is found wherever it went from the next frame.
class PhysicsWorld final : public EngineModule {
public:
    static constexpr int AllLayers = ~0;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine, if one has been created.
    static PhysicsWorld* Active();

    int order() const override { return -100; }
    void OnFixedStep(float fixedDeltaTime) override { Step(fixedDeltaTime); }

    // One simulation step of `dt` seconds (the frame loop calls it; tests and tools may too).
    void Step(float dt);
    std::int64_t stepCount() const { return stepCount_; }

    // 9.81 m/s² downwards unless changed; non-finite values are ignored.
    Vec3 gravity() const;
    void SetGravity(const Vec3& value);
    // Contacts approaching slower than this do not bounce.
    float bounceThreshold() const;
    void SetBounceThreshold(float value);
    // Size of the broadphase cells, in metres.
    float cellSize() const;
    void SetCellSize(float value);

    // The nearest collider along the ray within maxDistance (which may be infinite). A layer
    // mask bit n selects objects whose layer is n.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 bool includeTriggers = true, int layerMask = AllLayers);
    // Every collider along the ray, nearest first.
    void RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, std::vector<RaycastHit>& hits,
                    bool includeTriggers = true, int layerMask = AllLayers);
    // Colliders touching the sphere or box, in registration order.
    void OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results, bool includeTriggers = true,
                       int layerMask = AllLayers);
    void OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                    std::vector<Collider*>& results, bool includeTriggers = true, int layerMask = AllLayers);

    // Makes the pair ignore each other for good (contacts, triggers and controller moves), until
    // called again with false or until one of them is destroyed. Overlapping triggers of the pair
    // exit at the next step.
    void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    bool GetIgnoreCollision(const Collider* a, const Collider* b) const;

    std::size_t colliderCount() const;
    std::size_t bodyCount() const;
    // Dynamic bodies that are not asleep.
    std::size_t awakeBodyCount() const;

    // Called by colliders and bodies as they are enabled, disabled and destroyed.
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    void OnBodyTypeChanged(Rigidbody* body);
    void OnBodySleepChanged(Rigidbody* body);
    void ForgetIgnores(Collider* collider);

private:
    friend class CharacterController;
    // The registry, broadphase, queries, solver and events (engine/physics/internal/).
    struct Parts;

    // Brings roles, lists, shapes and the grid up to date, and wakes the sleepers that
    // something moved beside.
    void Sync();
    void RebuildIfDirty();
    // Syncs unless already done this frame with nothing changed since.
    void EnsureSynced();

    std::unique_ptr<Parts> parts_;
    std::int64_t stepCount_ = 0;
    bool stepping_ = false;
    long long syncedFrame_ = -1;
};

}  // namespace kestrel
