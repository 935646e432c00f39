#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/internal/Broadphase.h"
#include "engine/physics/internal/ColliderRegistry.h"

namespace kestrel {
class Collider;
class PhysicsWorld;
}  // namespace kestrel

namespace kestrel::physics {

// The trigger and collision messages. A step records the contacts the solver found and the
// trigger pairs that overlap, compares both with the step before, and queues enter, stay and
// exit messages; they go out after the step, in pair order, to the Behaviours of both sides.
// A collider that leaves the world ends its trigger pairs at once.
class ContactEvents {
public:
    ContactEvents(PhysicsWorld& world, ColliderRegistry& registry, Broadphase& broadphase)
        : world_(&world), registry_(registry), broadphase_(broadphase) {}
    ContactEvents(const ContactEvents&) = delete;
    ContactEvents& operator=(const ContactEvents&) = delete;

    // Room for a busy scene up front, so that steps do not grow buffers as overlaps come and go.
    void Reserve(std::size_t querierCount);

    // A new step: no contacts recorded yet.
    void BeginStep() { newContacts_.clear(); }
    // A solver contact of `self` (a dynamic body's collider) with `other`; `normal` points from
    // other towards self and `relativeVelocity` is self's minus other's.
    void RecordContact(const Collider* self, const Collider* other, const Vec3& point, const Vec3& normal,
                       const Vec3& relativeVelocity);
    // The trigger pairs overlapping now.
    void DetectTriggers();
    // Queues the messages of the step (trigger pairs and contacts compared with the last step)
    // and sends them.
    void QueueStepEvents();
    void DispatchStepEvents() { Dispatch(events_); }

    // The collider leaves the world: its announced trigger pairs exit (sent by the dispatch in
    // progress, after the step, or by DispatchImmediate) and its contacts are forgotten.
    void ForgetCollider(ObjectHandle collider, bool stepping);
    // Sends the exits queued outside a step, unless a dispatch is in progress.
    void DispatchImmediate() {
        if (dispatching_ == nullptr) Dispatch(immediateEvents_);
    }

private:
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

    static std::uint64_t PairKey(const Collider* a, const Collider* b);

    void QueueTriggerChanges();
    void QueueNewContacts();
    void Queue(const Event& e, bool stepping);
    void Dispatch(std::vector<Event>& queue);
    void Deliver(const Event& e);
    Pair* FindTriggerPair(std::uint64_t key);
    template <class Fn>
    void ForEachReceiver(ObjectHandle self, ObjectHandle other, Fn&& fn);
    void SendTrigger(EventKind kind, ObjectHandle self, ObjectHandle other);
    void SendCollision(ObjectHandle self, ObjectHandle other, const Vec3& point, const Vec3& normal,
                       const Vec3& relativeVelocity);

    PhysicsWorld* world_;
    ColliderRegistry& registry_;
    Broadphase& broadphase_;

    // Sorted by key.
    std::vector<Pair> triggerPairs_;
    std::vector<Pair> newTriggerPairs_;
    std::vector<Pair> contacts_;
    std::vector<Pair> newContacts_;
    std::vector<Event> events_;
    std::vector<Event> immediateEvents_;
    std::vector<Event>* dispatching_ = nullptr;
};

}  // namespace kestrel::physics
