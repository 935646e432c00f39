/*
 * Static front door to the physics world of the running engine. Each call looks the world up
 * afresh through World() and forwards its arguments, so no pointer is held between calls. Without
 * an engine, queries report nothing, setters do nothing and gravity falls back to a default.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"

namespace kestrel {

namespace {
// Returns null when no engine is running, which is why every caller tests the result.
PhysicsWorld* World() {
    Engine* engine = Engine::Current();
    return engine ? &engine->Module<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      bool includeTriggers, int layerMask) {
    PhysicsWorld* world = World();
    // With no world the call returns false and leaves `hit` as the caller passed it.
    return world != nullptr && world->Raycast(origin, direction, maxDistance, hit, includeTriggers, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            bool includeTriggers, int layerMask) {
    std::vector<RaycastHit> hits;
    if (PhysicsWorld* world = World())
        world->RaycastAll(origin, direction, maxDistance, hits, includeTriggers, layerMask);
    // Without a world this is an empty list, which a caller can't tell from a ray that met
    // nothing.
    return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, bool includeTriggers, int layerMask) {
    std::vector<Collider*> results;
    if (PhysicsWorld* world = World()) world->OverlapSphere(center, radius, results, includeTriggers, layerMask);
    return results;
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                                           bool includeTriggers, int layerMask) {
    std::vector<Collider*> results;
    if (PhysicsWorld* world = World())
        world->OverlapBox(center, halfExtents, orientation, results, includeTriggers, layerMask);
    return results;
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (PhysicsWorld* world = World()) world->IgnoreCollision(a, b, ignore);
}

// A missing world counts as not ignoring the pair.
bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    PhysicsWorld* world = World();
    return world != nullptr && world->GetIgnoreCollision(a, b);
}

Vec3 Physics::gravity() {
    PhysicsWorld* world = World();
    // The same downward 9.81 that the world starts with, so code reading gravity before the engine
    // runs gets a usable value.
    return world ? world->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const Vec3& value) {
    if (PhysicsWorld* world = World()) world->SetGravity(value);
}

}  // namespace kestrel
