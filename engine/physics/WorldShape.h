#pragma once

#include <cstdint>

#include <glm/mat3x3.hpp>

#include "engine/core/Math.h"

namespace kestrel::physics {

enum class ShapeType : std::uint8_t { Sphere, Capsule, Box };

// An axis-aligned box in world space.
struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    bool Contains(const Vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    Aabb Inflated(float margin) const { return {min - Vec3(margin), max + Vec3(margin)}; }
    Aabb Merged(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    Aabb Translated(const Vec3& d) const { return {min + d, max + d}; }
    // The box swept along `d`.
    Aabb Swept(const Vec3& d) const { return Merged(Translated(d)); }
    bool IsFinite() const { return Mathf::IsFinite(min) && Mathf::IsFinite(max); }
};

// A collider's shape placed in the world. Spheres and capsules are a core segment (a single
// point for a sphere) grown by a radius; boxes are oriented boxes.
struct WorldShape {
    ShapeType type = ShapeType::Sphere;
    Vec3 center{0.0f};
    // Box: orthonormal axes as columns (world = center + axes * local) and half sizes along them.
    glm::mat3 axes{1.0f};
    Vec3 halfExtents{0.0f};
    // Sphere and capsule: the core segment and the radius.
    Vec3 p0{0.0f};
    Vec3 p1{0.0f};
    float radius = 0.0f;

    bool IsRound() const { return type != ShapeType::Box; }
    void Translate(const Vec3& d) {
        center += d;
        p0 += d;
        p1 += d;
    }
    WorldShape Translated(const Vec3& d) const {
        WorldShape s = *this;
        s.Translate(d);
        return s;
    }
    // World point of a box-local point.
    Vec3 ToWorld(const Vec3& local) const { return center + axes * local; }
    Vec3 ToLocal(const Vec3& world) const { return glm::transpose(axes) * (world - center); }
};

}  // namespace kestrel::physics
