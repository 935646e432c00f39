/*
 * Answers rays and overlap tests against the registered colliders. A ray walks the whole collider
 * list, refreshes each entry, discards it by flags, layer and bounds, and runs the exact shape
 * test only on what is left. An overlap asks the broadphase for colliders near the shape's bounds
 * and filters them the same way. Refreshes that return true are passed on to the broadphase. Rays
 * need the unit direction that UsableRay produces, since hit distances are multiplied by it to get
 * points.
 */
#include "engine/physics/internal/SceneQueries.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/internal/Geometry.h"

namespace kestrel::physics {

namespace {

// Narrows [tmin, tmax], the part of the ray inside the box's slab on each axis, and misses once it
// is empty. With the box at x 2 to 3, origin 0 and direction +x the interval is 2 to 3; a
// maxDistance of 1.5 makes tmax 1.5, below tmin, so it misses. As tmin starts at 0, an origin
// inside the box passes.
bool RayHitsBox(const Aabb& box, const Vec3& origin, const Vec3& dir, float maxDistance) {
    float tmin = 0.0f;
    float tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its planes, so it passes only if it starts
        // between them; dividing would give infinities or NaN.
        if (std::fabs(dir[i]) < 1e-12f) {
            if (origin[i] < box.min[i] || origin[i] > box.max[i]) return false;
            continue;
        }
        const float inv = 1.0f / dir[i];
        float t1 = (box.min[i] - origin[i]) * inv;
        float t2 = (box.max[i] - origin[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

}  // namespace

bool SceneQueries::UsableRay(const Vec3& origin, const Vec3& direction, float maxDistance, Vec3& unitDirection) {
    const float length = glm::length(direction);
    if (!Mathf::IsFinite(origin) || !std::isfinite(length) || length < 1e-9f || std::isnan(maxDistance) ||
        maxDistance < 0.0f)
        return false;
    unitDirection = direction / length;
    return true;
}

bool SceneQueries::LayerMatches(const Collider* c, int layerMask) {
    // The full mask also accepts layers outside 0 to 31, which any other mask rejects because the
    // shift below would be undefined for them. Mask 5 accepts layer 2: 5 >> 2 is 1.
    if (layerMask == AllLayers) return true;
    const int layer = c->gameObject()->layer;
    if (layer < 0 || layer > 31) return false;
    return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

bool SceneQueries::Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, RaycastHit& hit,
                           bool includeTriggers, int layerMask) {
    bool found = false;
    float best = maxDistance;
    for (Collider* c : registry_.colliders()) {
        if (c->Refresh()) broadphase_.NoteRefreshed(c);
        if (!c->valid_ || (c->isTrigger_ && !includeTriggers) || !LayerMatches(c, layerMask)) continue;
        // Passing `best` instead of maxDistance lets the nearest hit so far cull everything behind
        // it.
        if (!RayHitsBox(c->aabb_, origin, dir, best)) continue;
        float distance = 0;
        Vec3 normal;
        if (!RaycastShape(c->shape_, origin, dir, best, distance, normal)) continue;
        // On equal distances the earlier collider in the list wins; a first hit at exactly
        // maxDistance still counts.
        if (found && distance >= best) continue;
        found = true;
        best = distance;
        hit.collider = c;
        hit.distance = distance;
        hit.point = origin + dir * distance;
        hit.normal = normal;
    }
    return found;
}

void SceneQueries::RaycastAll(const Vec3& origin, const Vec3& dir, float maxDistance, std::vector<RaycastHit>& hits,
                              bool includeTriggers, int layerMask) {
    for (Collider* c : registry_.colliders()) {
        if (c->Refresh()) broadphase_.NoteRefreshed(c);
        if (!c->valid_ || (c->isTrigger_ && !includeTriggers) || !LayerMatches(c, layerMask)) continue;
        if (!RayHitsBox(c->aabb_, origin, dir, maxDistance)) continue;
        float distance = 0;
        Vec3 normal;
        if (!RaycastShape(c->shape_, origin, dir, maxDistance, distance, normal)) continue;
        hits.push_back(RaycastHit{c, origin + dir * distance, normal, distance});
    }
    // New hits are appended, so the sort also covers whatever the caller left in `hits`. Being
    // stable, it keeps list order among equal distances.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

void SceneQueries::Overlap(const WorldShape& shape, std::vector<Collider*>& results, bool includeTriggers,
                           int layerMask) {
    const Aabb area = ShapeBounds(shape);
    broadphase_.VisitNear(area, [&](Collider* c) {
        if (c->Refresh()) broadphase_.NoteRefreshed(c);
        if (!c->valid_ || (c->isTrigger_ && !includeTriggers) || !LayerMatches(c, layerMask)) return;
        if (!c->aabb_.Overlaps(area)) return;
        // Shapes that just touch, at distance 0, count here, unlike in ShapesOverlap.
        if (ShapeDistance(shape, c->shape_).distance <= 0.0f) results.push_back(c);
    });
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
}

WorldShape SceneQueries::SphereShape(const Vec3& center, float radius) {
    WorldShape s;
    s.type = ShapeType::Sphere;
    s.center = s.p0 = s.p1 = center;
    s.radius = std::fabs(radius);
    return s;
}

WorldShape SceneQueries::BoxShape(const Vec3& center, const Vec3& halfExtents, const Quat& orientation) {
    WorldShape s;
    s.type = ShapeType::Box;
    s.center = s.p0 = s.p1 = center;
    const float qlen = glm::length(orientation);
    // The orientation need not be unit length; one that is non-finite or almost zero cannot be
    // normalised and becomes no rotation.
    s.axes = IsFinite(orientation) && qlen > 1e-6f ? glm::mat3_cast(orientation / qlen) : glm::mat3(1.0f);
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

}  // namespace kestrel::physics
