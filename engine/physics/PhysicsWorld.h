#pragma once

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/physics/WorldShape.h"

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
    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& value);
    // Contacts approaching slower than this do not bounce.
    float bounceThreshold() const { return bounceThreshold_; }
    void SetBounceThreshold(float value);
    // Size of the broadphase cells, in metres.
    float cellSize() const { return grid_.cellSize(); }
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

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }

    // Called by colliders and bodies as they are enabled, disabled and destroyed.
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    void OnBodyTypeChanged(Rigidbody* body);
    void ForgetIgnores(Collider* collider);

private:
    friend class CharacterController;

    enum class EventKind : std::uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Event {
        EventKind kind;
        std::uint64_t key;
        // `a` is the collider registered first.
        ObjectHandle a, b;
        Vec3 point{0.0f};
        // From b towards a.
        Vec3 normal{0.0f};
        // a's velocity minus b's.
        Vec3 relativeVelocity{0.0f};
    };
    struct Pair {
        std::uint64_t key;
        ObjectHandle a, b;
        // A trigger pair whose enter message went out; only those get an exit.
        bool announced = false;
        // Recording order of a contact within the step.
        std::uint32_t sequence = 0;
        Vec3 point{0.0f};
        Vec3 normal{0.0f};
        Vec3 relativeVelocity{0.0f};
    };
    struct BodyShape {
        Collider* collider;
        physics::WorldShape start;
        physics::WorldShape shape;
        physics::Aabb aabb;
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
        physics::Aabb bounds;
        float minExtent;
        bool touching;
        Vec3 groundNormal;
        float friction;
    };
    struct ControllerHit {
        ObjectHandle collider;
        Vec3 point, normal;
        float travelled;
    };
    struct HandlePairHash {
        std::size_t operator()(const std::pair<ObjectHandle, ObjectHandle>& p) const {
            return std::hash<ObjectHandle>()(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
        }
    };

    static std::uint64_t PairKey(const Collider* a, const Collider* b);

    void Sync();
    void EnsureSynced();
    void Classify(Collider* c);
    Rigidbody* BodyAtOrAbove(GameObject* gameObject) const;
    Rigidbody* WeldOwner(Rigidbody* body) const;
    // Colliders whose body may have changed: those below `gameObject`, or only on it.
    void Reclassify(GameObject* gameObject, bool subtree);
    void RebuildLists();
    void RebuildGrid();
    void NoteRefreshed(Collider* c);
    std::uint32_t NextStamp();
    template <class Visit>
    void VisitNear(const physics::Aabb& area, Visit&& visit);
    // Solid colliders near `self` that a controller move may run into.
    void GatherSolidsFor(const Collider& self, const physics::Aabb& area, std::vector<Collider*>& out);
    bool IsIgnored(const Collider* a, const Collider* b) const;
    static bool LayerMatches(const Collider* c, int layerMask);
    void OverlapShape(const physics::WorldShape& shape, std::vector<Collider*>& results, bool includeTriggers,
                      int layerMask);

    void ApplyPendingMoves();
    void UpdateKinematicVelocities(float dt);
    void SimulateBodies(float dt);
    void UpdateBodyShapes(BodyState& s);
    void PushBody(BodyState& s, const Vec3& offset);
    void ResolveAgainstFixed(BodyState& s, const BodyShape& shape, Collider* other, float depth, const Vec3& normal,
                             const Vec3& point);
    void ResolveBodyPair(BodyState& s, BodyState& t, const BodyShape& a, const BodyShape& b, float depth,
                         const Vec3& normal, const Vec3& point);
    void Settle(BodyState& s, float h);
    Vec3 VelocityOf(const Collider* c) const;
    void RecordContact(const Collider* self, const Collider* other, const Vec3& point, const Vec3& normal,
                       const Vec3& relativeVelocity);

    void DetectTriggers();
    void QueueStepEvents();
    void Queue(const Event& e);
    void Dispatch(std::vector<Event>& queue);
    void Deliver(const Event& e);
    Pair* FindTriggerPair(std::uint64_t key);
    void SendTrigger(EventKind kind, ObjectHandle self, ObjectHandle other);
    void SendCollision(ObjectHandle self, ObjectHandle other, const Vec3& point, const Vec3& normal,
                       const Vec3& relativeVelocity);
    template <class Fn>
    static void ForEachBehaviour(ObjectHandle gameObject, Fn&& fn);

    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    float bounceThreshold_ = 2.0f;
    std::int64_t stepCount_ = 0;
    bool stepping_ = false;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::uint32_t nextSerial_ = 1;
    std::uint32_t stamp_ = 0;
    bool reclassifyAll_ = true;
    std::vector<std::pair<ObjectHandle, bool>> pendingReclassify_;
    std::vector<Collider*> reclassifyScratch_;
    bool listsDirty_ = true;
    bool gridDirty_ = true;
    bool bodiesDirty_ = false;
    long long syncedFrame_ = -1;

    physics::SpatialGrid grid_;
    // Controllers and the colliders of dynamic bodies: few, and moving all the time.
    std::vector<Collider*> movers_;
    // Colliders with a body: the sources of trigger pairs.
    std::vector<Collider*> queriers_;
    std::vector<Collider*> gridMembers_;
    // Colliders of the dynamic bodies, grouped: bodyColliderRanges_[i] (first, count) is bodies_[i]'s.
    std::vector<Collider*> bodyColliders_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> bodyColliderRanges_;

    std::vector<BodyState> states_;
    std::vector<int> stateOfBody_;
    std::vector<BodyShape> shapes_;
    std::vector<Collider*> candidates_;

    std::vector<Pair> triggerPairs_;
    std::vector<Pair> newTriggerPairs_;
    std::vector<Pair> contacts_;
    std::vector<Pair> newContacts_;
    std::vector<Event> events_;
    std::vector<Event> immediateEvents_;
    std::vector<Event>* dispatching_ = nullptr;

    std::unordered_set<std::pair<ObjectHandle, ObjectHandle>, HandlePairHash> ignores_;

    std::vector<ControllerHit> controllerHits_;
    std::vector<Collider*> controllerCandidates_;
};

// Every Behaviour on the object, disabled ones too; stops if the object goes away meanwhile.
template <class Fn>
void PhysicsWorld::ForEachBehaviour(ObjectHandle gameObject, Fn&& fn) {
    for (std::size_t i = 0;; ++i) {
        auto* go = static_cast<GameObject*>(ObjectTable::Resolve(gameObject));
        if (go == nullptr || i >= go->componentCount()) return;
        Component* c = go->componentAt(i);
        if (c->IsBehaviour()) fn(static_cast<Behaviour*>(c));
    }
}

}  // namespace kestrel
