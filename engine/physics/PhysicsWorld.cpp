/*
 * Coordinates one physics world: it owns the registry, broadphase, queries, solver and events, and
 * decides in which order they run. Registration and sleep changes mark state as dirty, and Sync
 * later brings lists, shapes and grid up to date in one pass. Step syncs, simulates and then sends
 * messages, while scene queries validate their input and sync only if needed. The stepping_ flag
 * spans the whole step, message handlers included, and changes how removal and nested steps
 * behave.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Geometry.h"
#include "engine/physics/internal/PhysicsWorldParts.h"

namespace kestrel {

using physics::SceneQueries;

namespace {

// The most recently constructed world; the constructor overwrites it without looking at the old
// value.
PhysicsWorld* g_active = nullptr;

}  // namespace

PhysicsWorld::PhysicsWorld() : parts_(std::make_unique<Parts>(*this)) { g_active = this; }

PhysicsWorld::~PhysicsWorld() {
    // Colliders and bodies can outlive the world, so they are detached while the registry still
    // exists.
    parts_->registry.DetachAll();
    // A newer world may have taken over the pointer, and destroying this one must not clear it.
    if (g_active == this) g_active = nullptr;
}

PhysicsWorld* PhysicsWorld::Active() { return g_active; }

Vec3 PhysicsWorld::gravity() const { return parts_->solver.gravity(); }
void PhysicsWorld::SetGravity(const Vec3& value) { parts_->solver.SetGravity(value); }
float PhysicsWorld::bounceThreshold() const { return parts_->solver.bounceThreshold(); }
void PhysicsWorld::SetBounceThreshold(float value) { parts_->solver.SetBounceThreshold(value); }
float PhysicsWorld::cellSize() const { return parts_->broadphase.cellSize(); }
void PhysicsWorld::SetCellSize(float value) { parts_->broadphase.SetCellSize(value); }
std::size_t PhysicsWorld::colliderCount() const { return parts_->registry.colliders().size(); }
std::size_t PhysicsWorld::bodyCount() const { return parts_->registry.bodies().size(); }

std::size_t PhysicsWorld::awakeBodyCount() const {
    std::size_t n = 0;
    // The conditional covers the whole && expression, so a body adds 1 only if it is both dynamic
    // and awake.
    for (const Rigidbody* b : parts_->registry.bodies()) n += !b->isKinematic() && !b->IsSleeping() ? 1 : 0;
    return n;
}

void PhysicsWorld::Register(Collider* c) {
    // Registering twice with the same world is a no-op, so a collider is not listed twice.
    if (c == nullptr || c->world_ == this) return;
    parts_->registry.Add(c);
}

void PhysicsWorld::Unregister(Collider* c) {
    if (c == nullptr || c->world_ != this) return;
    // Events and islands are told before the registry removes the collider, since both work from
    // its state while it is still registered.
    parts_->events.ForgetCollider(c->handle(), stepping_);
    parts_->islands.NoteVacated(*c);
    parts_->registry.Remove(c);
    parts_->broadphase.Invalidate();
    // Handlers run with stepping_ set, so a collider disabled by one of them does not start a
    // second dispatch inside the running one.
    if (!stepping_) parts_->events.DispatchImmediate();
}

void PhysicsWorld::Register(Rigidbody* b) {
    if (b == nullptr || b->world_ == this) return;
    parts_->registry.Add(b);
}

void PhysicsWorld::Unregister(Rigidbody* b) {
    if (b == nullptr || b->world_ != this) return;
    parts_->registry.Remove(b);
}

void PhysicsWorld::OnBodyTypeChanged(Rigidbody* body) { parts_->registry.OnBodyTypeChanged(body); }

// Only the lists depend on sleep, so the body itself is not needed; the rebuild waits for the next
// Sync.
void PhysicsWorld::OnBodySleepChanged(Rigidbody*) { parts_->registry.MarkListsDirty(); }

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (a == nullptr || b == nullptr || a == b) return;
    parts_->registry.SetIgnored(a, b, ignore);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider* a, const Collider* b) const {
    return a != nullptr && b != nullptr && parts_->registry.IsIgnored(a, b);
}

void PhysicsWorld::ForgetIgnores(Collider* collider) { parts_->registry.ForgetIgnores(collider); }

void PhysicsWorld::Sync() {
    physics::ColliderRegistry& registry = parts_->registry;
    // Roles are settled before the loop, and each collider's parent is checked before its shape is
    // refreshed.
    registry.ApplyReclassification();
    for (Collider* c : registry.colliders()) {
        registry.ClassifyIfReparented(c);
        // Refresh returns true only if the shape was rebuilt, so the broadphase hears nothing
        // about colliders that stayed put.
        if (c->Refresh()) parts_->broadphase.NoteRefreshed(c);
        parts_->islands.NoteSynced(*c);
    }
    // Has to follow the loop, which can dirty both the lists and the grid.
    RebuildIfDirty();
    // Woken bodies move from the grid to the movers.
    if (parts_->islands.WakePending()) RebuildIfDirty();
    syncedFrame_ = Time::frameCount();
}

void PhysicsWorld::RebuildIfDirty() {
    physics::ColliderRegistry& registry = parts_->registry;
    // New lists mean new capacities for the other parts and a stale grid, so the grid is
    // invalidated here and rebuilt just below. If the lists are unchanged, the grid is still
    // rebuilt when something else dirtied it.
    if (registry.RebuildListsIfDirty()) {
        parts_->solver.Reserve();
        parts_->events.Reserve(registry.queriers().size());
        parts_->islands.Reserve(registry.bodies().size());
        parts_->broadphase.Invalidate();
    }
    parts_->broadphase.RebuildIfDirty();
}

void PhysicsWorld::EnsureSynced() {
    // A second query in the same frame skips the pass over all colliders unless the registry or
    // grid has become dirty. syncedFrame_ starts at -1, so the first query syncs.
    if (syncedFrame_ != Time::frameCount() || parts_->registry.NeedsSync() || parts_->broadphase.dirty()) Sync();
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           bool includeTriggers, int layerMask) {
    Vec3 dir;
    // Unusable rays are refused before syncing, so they cost nothing; `dir` receives the direction
    // the query then uses.
    if (!SceneQueries::UsableRay(origin, direction, maxDistance, dir)) return false;
    EnsureSynced();
    return parts_->queries.Raycast(origin, dir, maxDistance, hit, includeTriggers, layerMask);
}

void PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                              std::vector<RaycastHit>& hits, bool includeTriggers, int layerMask) {
    // Cleared before validation, so a refused ray gives an empty list and not the results of an
    // earlier call.
    hits.clear();
    Vec3 dir;
    if (!SceneQueries::UsableRay(origin, direction, maxDistance, dir)) return;
    EnsureSynced();
    parts_->queries.RaycastAll(origin, dir, maxDistance, hits, includeTriggers, layerMask);
}

void PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                                 bool includeTriggers, int layerMask) {
    results.clear();
    const physics::WorldShape shape = SceneQueries::SphereShape(center, radius);
    // A non-finite centre, radius or extent ends here with empty results.
    if (!physics::ShapeIsFinite(shape)) return;
    EnsureSynced();
    parts_->queries.Overlap(shape, results, includeTriggers, layerMask);
}

void PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                              std::vector<Collider*>& results, bool includeTriggers, int layerMask) {
    results.clear();
    const physics::WorldShape shape = SceneQueries::BoxShape(center, halfExtents, orientation);
    if (!physics::ShapeIsFinite(shape)) return;
    EnsureSynced();
    parts_->queries.Overlap(shape, results, includeTriggers, layerMask);
}

void PhysicsWorld::Step(float dt) {
    // A handler that calls Step during dispatch gets no nested step. NaN, zero and negative
    // durations are dropped without counting as a step.
    if (stepping_ || !std::isfinite(dt) || dt <= 0.0f) return;
    stepping_ = true;
    ++stepCount_;
    Parts& p = *parts_;
    // Pending moves go first so that Sync reads the transforms where those moves put them.
    p.solver.ApplyPendingMoves();
    Sync();
    p.solver.UpdateKinematicVelocities(dt);
    p.events.BeginStep();
    p.solver.SimulateBodies(dt);
    // Triggers are detected after the bodies have moved, so they reflect the positions at the end
    // of this step.
    p.events.DetectTriggers();
    p.events.QueueStepEvents();
    // Handlers run last, once detection and queueing are complete, and may then change the scene
    // freely.
    p.events.DispatchStepEvents();
    stepping_ = false;
}

}  // namespace kestrel
