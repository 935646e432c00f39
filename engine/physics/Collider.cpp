/*
 * Caches a collider's world-space shape and bounds, and rebuilds them on demand when the
 * transform's matrix or a shape parameter differs from what the cache was built from. SetCenter
 * only bumps a version counter, and the shape, bounds and ray functions go through Refresh first,
 * so nobody has to announce a move. Enabling and disabling add the collider to the physics world
 * and take it out, but its own shape queries work either way.
 */
#include "engine/physics/Collider.h"

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Geometry.h"

namespace kestrel {

namespace {
// Infinity keeps the fallback instead of clamping to 1, while a finite 1.7 does become 1.
float Clamp01OrKeep(float value, float fallback) { return std::isfinite(value) ? Mathf::Clamp01(value) : fallback; }
}  // namespace

Collider::~Collider() = default;

void Collider::SetCenter(const Vec3& value) {
    if (!Mathf::IsFinite(value)) return;
    center_ = value;
    InvalidateShape();
}

void Collider::SetMaterial(const PhysicsMaterial& value) {
    material_.dynamicFriction = Clamp01OrKeep(value.dynamicFriction, material_.dynamicFriction);
    material_.bounciness = Clamp01OrKeep(value.bounciness, material_.bounciness);
}

// A disabled Rigidbody is passed over and the climb goes on, so the collider can belong to a body
// further up.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* go = gameObject(); go != nullptr; go = go->parent()) {
        for (std::size_t i = 0; i < go->componentCount(); ++i) {
            auto* body = ComponentCast<Rigidbody>(go->componentAt(i));
            if (body != nullptr && body->isActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

const physics::WorldShape& Collider::worldShape() const {
    Refresh();
    return shape_;
}

physics::Aabb Collider::bounds() const {
    Refresh();
    return aabb_;
}

bool Collider::hasValidShape() const {
    Refresh();
    return valid_;
}

Vec3 Collider::ClosestPoint(const Vec3& position) const {
    Refresh();
    if (!valid_ || !Mathf::IsFinite(position)) return position;
    return physics::ClosestPointOnShape(shape_, position);
}

bool Collider::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const {
    Refresh();
    const float length = glm::length(direction);
    // An infinite maxDistance is allowed and only NaN is refused; the length test keeps the
    // division below from blowing up on a zero direction.
    if (!valid_ || !Mathf::IsFinite(origin) || !std::isfinite(length) || length < 1e-9f || std::isnan(maxDistance))
        return false;
    // With a unit direction, distances are world units: direction (0, 0, 5) with maxDistance 10
    // reaches 10 units, not 50.
    const Vec3 dir = direction / length;
    float distance = 0;
    Vec3 normal;
    if (!physics::RaycastShape(shape_, origin, dir, maxDistance, distance, normal)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = distance;
    hit.point = origin + dir * distance;
    hit.normal = normal;
    return true;
}

void Collider::OnEnable() {
    if (Engine* engine = Engine::Current()) engine->Module<PhysicsWorld>().Register(this);
}

void Collider::OnDisable() {
    if (world_ != nullptr) world_->Unregister(this);
}

void Collider::OnDestroy() {
    // Ignored pairs can name a collider that is disabled or was never registered, so this asks for
    // the active world and does not rely on world_.
    if (ignoreCount_ > 0) {
        if (PhysicsWorld* world = PhysicsWorld::Active()) world->ForgetIgnores(this);
    }
}

void Collider::Placement(const Transform& transform, const Vec3& localCenter, Vec3& worldCenter, Vec3& scale) {
    worldCenter = Vec3(transform.localToWorldMatrix() * Vec4(localCenter, 1.0f));
    // Mirroring must not produce negative sizes: a scale of (-2, 1, 1) gives (2, 1, 1).
    scale = glm::abs(transform.lossyScale());
}

bool Collider::Refresh() const {
    const Transform* t = transform();
    if (t == nullptr) return false;
    const Mat4& m = t->localToWorldMatrix();
    // The first call always builds, because builtVersion_ starts at ~0u and paramVersion_ at 0.
    // Comparing bytes also lets a matrix holding NaN match itself, so a broken placement is not
    // rebuilt on every call.
    if (builtVersion_ == paramVersion_ && std::memcmp(&m, &builtMatrix_, sizeof(Mat4)) == 0) return false;
    builtMatrix_ = m;
    builtVersion_ = paramVersion_;
    BuildShape(*t, shape_);
    valid_ = physics::ShapeIsFinite(shape_);
    if (valid_) {
        aabb_ = physics::ShapeBounds(shape_);
        // A finite shape can still have bounds that overflow, so both are tested before the
        // placement counts as valid.
        valid_ = aabb_.IsFinite();
    }
    if (!valid_) aabb_ = physics::Aabb{};
    return true;
}

}  // namespace kestrel
