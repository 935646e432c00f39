/*
 * Lets callers query the scene, switch off collisions between two colliders and change gravity
 * without holding a world object. The class keeps no state; its methods pass their arguments on,
 * and the defaults here include triggers and accept all layers.
 */
#pragma once

#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace kestrel {

class Collider;

// Static shortcuts to the running engine's PhysicsWorld. Without a running engine the queries
// find nothing.
class Physics {
public:
    static constexpr int AllLayers = PhysicsWorld::AllLayers;
    // Valid as a maxDistance: the ray queries refuse NaN and negative lengths but accept an
    // unbounded one.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                        bool includeTriggers = true, int layerMask = AllLayers);
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                                              bool includeTriggers = true, int layerMask = AllLayers);
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, bool includeTriggers = true,
                                                int layerMask = AllLayers);
    // The default orientation is the identity quaternion, written with w first, which leaves the
    // box aligned to the world axes.
    static std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                             const Quat& orientation = Quat(1, 0, 0, 0), bool includeTriggers = true,
                                             int layerMask = AllLayers);
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);
    static Vec3 gravity();
    static void SetGravity(const Vec3& value);
};

}  // namespace kestrel
