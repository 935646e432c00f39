#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"
#include "engine/physics/internal/Broadphase.h"
#include "engine/physics/internal/ColliderRegistry.h"

namespace kestrel::physics {

// Rays and overlap tests against the registered colliders. Rays read every collider's
// placement afresh; overlaps go through the broadphase. The world syncs before calling in.
class SceneQueries {
public:
    static constexpr int AllLayers = ~0;

    SceneQueries(ColliderRegistry& registry, Broadphase& broadphase) : registry_(registry), broadphase_(broadphase) {}

    // The unit direction of a ray worth casting: a finite origin, a finite non-zero direction
    // and a distance that is not negative (nor NaN; infinity is fine).
    static bool UsableRay(const Vec3& origin, const Vec3& direction, float maxDistance, Vec3& unitDirection);
    static bool LayerMatches(const Collider* c, int layerMask);

    // `dir` is a unit vector from UsableRay.
    bool Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, RaycastHit& hit, bool includeTriggers,
                 int layerMask);
    void RaycastAll(const Vec3& origin, const Vec3& dir, float maxDistance, std::vector<RaycastHit>& hits,
                    bool includeTriggers, int layerMask);
    // `shape` is finite. Results come in registration order.
    void Overlap(const WorldShape& shape, std::vector<Collider*>& results, bool includeTriggers, int layerMask);

    static WorldShape SphereShape(const Vec3& center, float radius);
    static WorldShape BoxShape(const Vec3& center, const Vec3& halfExtents, const Quat& orientation);

private:
    ColliderRegistry& registry_;
    Broadphase& broadphase_;
};

}  // namespace kestrel::physics
