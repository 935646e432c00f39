#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/Rigidbody.h"

namespace kestrel {

using physics::Aabb;
using physics::Separation;
using physics::WorldShape;

namespace {

PhysicsWorld* g_active = nullptr;

// Shapes closer than this count as touching, which keeps resting contacts steady.
constexpr float kContactSlop = 0.005f;
constexpr int kMaxSubsteps = 8;
constexpr int kSolverIterations = 2;

bool Finite(const Quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

int DepthOf(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p != nullptr; p = p->parent()) ++depth;
    return depth;
}

bool RayHitsBox(const Aabb& box, const Vec3& origin, const Vec3& dir, float maxDistance) {
    float tmin = 0.0f;
    float tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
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

template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) v.erase(it);
}

float SmallestExtent(const WorldShape& s) {
    if (s.IsRound()) return s.radius;
    return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
}

std::pair<ObjectHandle, ObjectHandle> HandlePair(const Collider* a, const Collider* b) {
    const ObjectHandle ha = a->handle();
    const ObjectHandle hb = b->handle();
    return ha < hb ? std::make_pair(ha, hb) : std::make_pair(hb, ha);
}

}  // namespace

PhysicsWorld::PhysicsWorld() { g_active = this; }

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->inGrid_ = false;
        c->body_ = nullptr;
    }
    for (Rigidbody* b : bodies_) b->world_ = nullptr;
    if (g_active == this) g_active = nullptr;
}

PhysicsWorld* PhysicsWorld::Active() { return g_active; }

void PhysicsWorld::SetGravity(const Vec3& value) {
    if (Mathf::IsFinite(value)) gravity_ = value;
}

void PhysicsWorld::SetBounceThreshold(float value) {
    if (std::isfinite(value) && value >= 0.0f) bounceThreshold_ = value;
}

void PhysicsWorld::SetCellSize(float value) {
    if (!std::isfinite(value) || value <= 0.0f) return;
    grid_.SetCellSize(value);
    gridDirty_ = true;
}

std::uint64_t PhysicsWorld::PairKey(const Collider* a, const Collider* b) {
    const std::uint64_t lo = std::min(a->serial_, b->serial_);
    const std::uint64_t hi = std::max(a->serial_, b->serial_);
    return (lo << 32) | hi;
}

void PhysicsWorld::Register(Collider* c) {
    if (c == nullptr || c->world_ == this) return;
    c->world_ = this;
    if (c->serial_ == 0) c->serial_ = nextSerial_++;
    c->builtVersion_ = ~0u;
    c->Refresh();
    colliders_.push_back(c);
    Classify(c);
    if (c->IsController()) Reclassify(c->gameObject(), false);
    listsDirty_ = true;
}

void PhysicsWorld::Unregister(Collider* c) {
    if (c == nullptr || c->world_ != this) return;
    const ObjectHandle h = c->handle();
    std::size_t w = 0;
    for (std::size_t r = 0; r < triggerPairs_.size(); ++r) {
        const Pair& p = triggerPairs_[r];
        if (p.a == h || p.b == h) {
            if (p.announced) Queue(Event{EventKind::TriggerExit, p.key, p.a, p.b});
            continue;
        }
        triggerPairs_[w++] = p;
    }
    triggerPairs_.resize(w);
    std::erase_if(contacts_, [h](const Pair& p) { return p.a == h || p.b == h; });
    EraseValue(colliders_, c);
    c->world_ = nullptr;
    c->inGrid_ = false;
    if (c->IsController()) Reclassify(c->gameObject(), false);
    listsDirty_ = true;
    gridDirty_ = true;
    if (dispatching_ == nullptr && !stepping_) Dispatch(immediateEvents_);
}

void PhysicsWorld::Register(Rigidbody* b) {
    if (b == nullptr || b->world_ == this) return;
    b->world_ = this;
    b->depth_ = DepthOf(b->transform());
    b->hasLastPosition_ = false;
    bodies_.push_back(b);
    bodiesDirty_ = true;
    Reclassify(b->gameObject(), true);
}

void PhysicsWorld::Unregister(Rigidbody* b) {
    if (b == nullptr || b->world_ != this) return;
    EraseValue(bodies_, b);
    b->world_ = nullptr;
    b->index_ = -1;
    for (Collider* c : colliders_) {
        if (c->body_ == b) c->body_ = nullptr;
    }
    Reclassify(b->gameObject(), true);
    listsDirty_ = true;
}

void PhysicsWorld::OnBodyTypeChanged(Rigidbody* body) { Reclassify(body->gameObject(), true); }

void PhysicsWorld::Reclassify(GameObject* gameObject, bool subtree) {
    if (gameObject == nullptr || reclassifyAll_) return;
    // Past a point, going over everything once is cheaper than remembering each change.
    if (pendingReclassify_.size() > 64 + colliders_.size() / 4) {
        pendingReclassify_.clear();
        reclassifyAll_ = true;
        return;
    }
    pendingReclassify_.emplace_back(gameObject->handle(), subtree);
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (a == nullptr || b == nullptr || a == b) return;
    const auto key = HandlePair(a, b);
    if (ignore) {
        if (ignores_.insert(key).second) {
            ++a->ignoreCount_;
            ++b->ignoreCount_;
        }
    } else if (ignores_.erase(key) > 0) {
        --a->ignoreCount_;
        --b->ignoreCount_;
    }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider* a, const Collider* b) const {
    return a != nullptr && b != nullptr && IsIgnored(a, b);
}

bool PhysicsWorld::IsIgnored(const Collider* a, const Collider* b) const {
    if (a->ignoreCount_ == 0 || b->ignoreCount_ == 0) return false;
    return ignores_.count(HandlePair(a, b)) > 0;
}

void PhysicsWorld::ForgetIgnores(Collider* collider) {
    const ObjectHandle h = collider->handle();
    for (auto it = ignores_.begin(); it != ignores_.end();) {
        if (it->first != h && it->second != h) {
            ++it;
            continue;
        }
        const ObjectHandle other = it->first == h ? it->second : it->first;
        if (auto* c = static_cast<Collider*>(ObjectTable::Resolve(other))) --c->ignoreCount_;
        it = ignores_.erase(it);
    }
    collider->ignoreCount_ = 0;
}

bool PhysicsWorld::LayerMatches(const Collider* c, int layerMask) {
    if (layerMask == AllLayers) return true;
    const int layer = c->gameObject()->layer;
    if (layer < 0 || layer > 31) return false;
    return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

void PhysicsWorld::Classify(Collider* c) {
    c->classifiedParent_ = c->transform()->parent();
    c->body_ = nullptr;
    c->bodyObject_ = 0;
    c->controllerSibling_ = false;
    if (c->IsController()) {
        c->role_ = Collider::Role::Controller;
        return;
    }
    GameObject* own = c->gameObject();
    c->body_ = WeldOwner(BodyAtOrAbove(own));
    for (std::size_t i = 0; i < own->componentCount(); ++i) {
        auto* cc = ComponentCast<CharacterController>(own->componentAt(i));
        if (cc != nullptr && cc->world_ == this) c->controllerSibling_ = true;
    }
    if (c->body_ != nullptr) {
        c->bodyObject_ = c->body_->gameObject()->handle();
        c->role_ = c->body_->isKinematic() ? Collider::Role::Kinematic : Collider::Role::Dynamic;
    } else {
        c->role_ = Collider::Role::Static;
    }
}

Rigidbody* PhysicsWorld::BodyAtOrAbove(GameObject* gameObject) const {
    for (GameObject* go = gameObject; go != nullptr; go = go->parent()) {
        for (std::size_t i = 0; i < go->componentCount(); ++i) {
            auto* body = ComponentCast<Rigidbody>(go->componentAt(i));
            if (body != nullptr && body->world_ == this) return body;
        }
    }
    return nullptr;
}

Rigidbody* PhysicsWorld::WeldOwner(Rigidbody* body) const {
    if (body == nullptr || body->isKinematic_) return body;
    for (;;) {
        Rigidbody* above = BodyAtOrAbove(body->gameObject()->parent());
        if (above == nullptr || above->isKinematic_) return body;
        body = above;
    }
}

void PhysicsWorld::RebuildLists() {
    if (bodiesDirty_) {
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
        bodiesDirty_ = false;
    }
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* b = bodies_[i];
        b->index_ = static_cast<int>(i);
        Rigidbody* owner = WeldOwner(b);
        b->weldOwner_ = owner != b ? owner : nullptr;
    }
    stateOfBody_.assign(bodies_.size(), -1);
    movers_.clear();
    queriers_.clear();
    gridMembers_.clear();
    bodyColliderRanges_.assign(bodies_.size(), {0u, 0u});
    for (Collider* c : colliders_) {
        const bool mover = c->role_ == Collider::Role::Controller || c->role_ == Collider::Role::Dynamic;
        c->inGrid_ = !mover;
        (mover ? movers_ : gridMembers_).push_back(c);
        if (c->hasBody()) queriers_.push_back(c);
        if (c->role_ == Collider::Role::Dynamic && c->body_ != nullptr) ++bodyColliderRanges_[c->body_->index_].second;
    }
    std::uint32_t first = 0;
    for (auto& range : bodyColliderRanges_) {
        range.first = first;
        first += range.second;
        range.second = 0;
    }
    bodyColliders_.resize(first);
    for (Collider* c : colliders_) {
        if (c->role_ != Collider::Role::Dynamic || c->body_ == nullptr) continue;
        auto& range = bodyColliderRanges_[c->body_->index_];
        bodyColliders_[range.first + range.second++] = c;
    }
    // Room for a busy scene up front, so that steps do not grow buffers as overlaps come and go.
    const std::size_t pairs = 64 + 4 * queriers_.size();
    for (auto* v : {&triggerPairs_, &newTriggerPairs_, &contacts_, &newContacts_}) v->reserve(pairs);
    events_.reserve(2 * pairs);
    states_.reserve(bodies_.size());
    shapes_.reserve(bodyColliders_.size());
    candidates_.reserve(16 * bodyColliders_.size());
}

void PhysicsWorld::RebuildGrid() {
    grid_.Clear();
    for (Collider* c : gridMembers_) {
        if (!c->valid_) {
            c->gridX0_ = c->gridZ0_ = 0;
            c->gridX1_ = c->gridZ1_ = -1;
            continue;
        }
        const auto r = grid_.RangeOf(c->aabb_);
        c->gridX0_ = r.x0;
        c->gridZ0_ = r.z0;
        c->gridX1_ = r.x1;
        c->gridZ1_ = r.z1;
        grid_.Insert(c, r);
    }
    grid_.Build();
    gridDirty_ = false;
}

void PhysicsWorld::NoteRefreshed(Collider* c) {
    if (!c->inGrid_ || gridDirty_) return;
    if (!c->valid_) {
        gridDirty_ = c->gridX1_ >= c->gridX0_;
        return;
    }
    const auto r = grid_.RangeOf(c->aabb_);
    if (r.x0 != c->gridX0_ || r.z0 != c->gridZ0_ || r.x1 != c->gridX1_ || r.z1 != c->gridZ1_) gridDirty_ = true;
}

void PhysicsWorld::Sync() {
    if (reclassifyAll_) {
        for (Collider* c : colliders_) Classify(c);
        reclassifyAll_ = false;
        listsDirty_ = true;
    }
    for (const auto& [handle, subtree] : pendingReclassify_) {
        auto* go = static_cast<GameObject*>(ObjectTable::Resolve(handle));
        if (go == nullptr) continue;
        reclassifyScratch_.clear();
        if (subtree) {
            go->GetComponentsInChildren(reclassifyScratch_, true);
        } else {
            go->GetComponents(reclassifyScratch_);
        }
        for (Collider* c : reclassifyScratch_) {
            if (c->world_ == this) Classify(c);
        }
        listsDirty_ = true;
    }
    pendingReclassify_.clear();
    for (Collider* c : colliders_) {
        if (c->transform()->parent() != c->classifiedParent_) {
            Classify(c);
            listsDirty_ = true;
        }
        if (c->Refresh()) NoteRefreshed(c);
    }
    if (listsDirty_) {
        RebuildLists();
        listsDirty_ = false;
        gridDirty_ = true;
    }
    if (gridDirty_) RebuildGrid();
    syncedFrame_ = Time::frameCount();
}

void PhysicsWorld::EnsureSynced() {
    if (syncedFrame_ != Time::frameCount() || reclassifyAll_ || !pendingReclassify_.empty() || listsDirty_ ||
        gridDirty_)
        Sync();
}

std::uint32_t PhysicsWorld::NextStamp() {
    if (++stamp_ == 0) {
        for (Collider* c : colliders_) c->stamp_ = 0;
        stamp_ = 1;
    }
    return stamp_;
}

template <class Visit>
void PhysicsWorld::VisitNear(const Aabb& area, Visit&& visit) {
    const std::uint32_t stamp = NextStamp();
    auto once = [&](Collider* c) {
        if (c->stamp_ == stamp) return;
        c->stamp_ = stamp;
        visit(c);
    };
    grid_.Query(area, once);
    for (Collider* m : movers_) once(m);
}

void PhysicsWorld::GatherSolidsFor(const Collider& self, const Aabb& area, std::vector<Collider*>& out) {
    out.clear();
    const GameObject* own = self.gameObject();
    VisitNear(area, [&](Collider* c) {
        if (c == &self) return;
        if (c->Refresh()) NoteRefreshed(c);
        if (!c->valid_ || c->isTrigger_ || !c->aabb_.Overlaps(area)) return;
        if (IsIgnored(&self, c)) return;
        // The controller's own object and its children move with it.
        for (const GameObject* go = c->gameObject(); go != nullptr; go = go->parent()) {
            if (go == own) return;
        }
        out.push_back(c);
    });
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           bool includeTriggers, int layerMask) {
    const float length = glm::length(direction);
    if (!Mathf::IsFinite(origin) || !std::isfinite(length) || length < 1e-9f || std::isnan(maxDistance) ||
        maxDistance < 0.0f)
        return false;
    const Vec3 dir = direction / length;
    EnsureSynced();
    bool found = false;
    float best = maxDistance;
    for (Collider* c : colliders_) {
        if (c->Refresh()) NoteRefreshed(c);
        if (!c->valid_ || (c->isTrigger_ && !includeTriggers) || !LayerMatches(c, layerMask)) continue;
        if (!RayHitsBox(c->aabb_, origin, dir, best)) continue;
        float distance = 0;
        Vec3 normal;
        if (!physics::RaycastShape(c->shape_, origin, dir, best, distance, normal)) continue;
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

void PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                              std::vector<RaycastHit>& hits, bool includeTriggers, int layerMask) {
    hits.clear();
    const float length = glm::length(direction);
    if (!Mathf::IsFinite(origin) || !std::isfinite(length) || length < 1e-9f || std::isnan(maxDistance) ||
        maxDistance < 0.0f)
        return;
    const Vec3 dir = direction / length;
    EnsureSynced();
    for (Collider* c : colliders_) {
        if (c->Refresh()) NoteRefreshed(c);
        if (!c->valid_ || (c->isTrigger_ && !includeTriggers) || !LayerMatches(c, layerMask)) continue;
        if (!RayHitsBox(c->aabb_, origin, dir, maxDistance)) continue;
        float distance = 0;
        Vec3 normal;
        if (!physics::RaycastShape(c->shape_, origin, dir, maxDistance, distance, normal)) continue;
        hits.push_back(RaycastHit{c, origin + dir * distance, normal, distance});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

void PhysicsWorld::OverlapShape(const WorldShape& shape, std::vector<Collider*>& results, bool includeTriggers,
                                int layerMask) {
    results.clear();
    if (!physics::ShapeIsFinite(shape)) return;
    EnsureSynced();
    const Aabb area = physics::ShapeBounds(shape);
    VisitNear(area, [&](Collider* c) {
        if (c->Refresh()) NoteRefreshed(c);
        if (!c->valid_ || (c->isTrigger_ && !includeTriggers) || !LayerMatches(c, layerMask)) return;
        if (!c->aabb_.Overlaps(area)) return;
        if (physics::ShapeDistance(shape, c->shape_).distance <= 0.0f) results.push_back(c);
    });
    std::sort(results.begin(), results.end(), [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
}

void PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                                 bool includeTriggers, int layerMask) {
    WorldShape s;
    s.type = physics::ShapeType::Sphere;
    s.center = s.p0 = s.p1 = center;
    s.radius = std::fabs(radius);
    OverlapShape(s, results, includeTriggers, layerMask);
}

void PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                              std::vector<Collider*>& results, bool includeTriggers, int layerMask) {
    WorldShape s;
    s.type = physics::ShapeType::Box;
    s.center = s.p0 = s.p1 = center;
    const float qlen = glm::length(orientation);
    s.axes = Finite(orientation) && qlen > 1e-6f ? glm::mat3_cast(orientation / qlen) : glm::mat3(1.0f);
    s.halfExtents = glm::abs(halfExtents);
    OverlapShape(s, results, includeTriggers, layerMask);
}

void PhysicsWorld::Step(float dt) {
    if (stepping_ || !std::isfinite(dt) || dt <= 0.0f) return;
    stepping_ = true;
    ++stepCount_;
    ApplyPendingMoves();
    Sync();
    UpdateKinematicVelocities(dt);
    newContacts_.clear();
    SimulateBodies(dt);
    DetectTriggers();
    QueueStepEvents();
    Dispatch(events_);
    stepping_ = false;
}

void PhysicsWorld::ApplyPendingMoves() {
    for (Rigidbody* b : bodies_) {
        if (!b->hasPendingPosition_ && !b->hasPendingRotation_) continue;
        Transform* t = b->transform();
        if (b->hasPendingPosition_) t->SetPosition(b->pendingPosition_);
        if (b->hasPendingRotation_) t->SetRotation(b->pendingRotation_);
        b->hasPendingPosition_ = b->hasPendingRotation_ = false;
    }
}

void PhysicsWorld::UpdateKinematicVelocities(float dt) {
    for (Rigidbody* b : bodies_) {
        if (!b->isKinematic_) {
            b->hasLastPosition_ = false;
            continue;
        }
        const Vec3 p = b->transform()->position();
        b->kinematicVelocity_ = b->hasLastPosition_ ? (p - b->lastPosition_) / dt : Vec3(0.0f);
        if (!Mathf::IsFinite(b->kinematicVelocity_)) b->kinematicVelocity_ = Vec3(0.0f);
        b->lastPosition_ = p;
        b->hasLastPosition_ = true;
    }
}

Vec3 PhysicsWorld::VelocityOf(const Collider* c) const {
    switch (c->role_) {
        case Collider::Role::Kinematic: return c->body_ ? c->body_->kinematicVelocity_ : Vec3(0.0f);
        case Collider::Role::Controller: return static_cast<const CharacterController*>(c)->velocity();
        default: return Vec3(0.0f);
    }
}

void PhysicsWorld::UpdateBodyShapes(BodyState& s) {
    const glm::mat3 r = glm::mat3_cast(s.rotation * glm::inverse(s.startRotation));
    auto place = [&](const Vec3& p) { return s.position + r * (p - s.startPosition); };
    bool first = true;
    for (std::uint32_t k = 0; k < s.shapeCount; ++k) {
        BodyShape& bs = shapes_[s.firstShape + k];
        bs.shape.center = place(bs.start.center);
        bs.shape.p0 = place(bs.start.p0);
        bs.shape.p1 = place(bs.start.p1);
        bs.shape.axes = r * bs.start.axes;
        bs.aabb = physics::ShapeBounds(bs.shape);
        s.bounds = first ? bs.aabb : s.bounds.Merged(bs.aabb);
        first = false;
    }
    if (first) s.bounds = Aabb{s.position, s.position};
}

void PhysicsWorld::PushBody(BodyState& s, const Vec3& offset) {
    s.position += offset;
    for (std::uint32_t k = 0; k < s.shapeCount; ++k) {
        BodyShape& bs = shapes_[s.firstShape + k];
        bs.shape.Translate(offset);
        bs.aabb = bs.aabb.Translated(offset);
    }
    s.bounds = s.bounds.Translated(offset);
}

void PhysicsWorld::RecordContact(const Collider* self, const Collider* other, const Vec3& point, const Vec3& normal,
                                 const Vec3& relativeVelocity) {
    Pair p;
    p.key = PairKey(self, other);
    p.sequence = static_cast<std::uint32_t>(newContacts_.size());
    p.point = point;
    if (self->serial_ < other->serial_) {
        p.a = self->handle();
        p.b = other->handle();
        p.normal = normal;
        p.relativeVelocity = relativeVelocity;
    } else {
        p.a = other->handle();
        p.b = self->handle();
        p.normal = -normal;
        p.relativeVelocity = -relativeVelocity;
    }
    newContacts_.push_back(p);
}

void PhysicsWorld::ResolveAgainstFixed(BodyState& s, const BodyShape& shape, Collider* other, float depth,
                                       const Vec3& normal, const Vec3& point) {
    if (depth > 0.0f) PushBody(s, normal * depth);
    const Vec3 relative = s.velocity - VelocityOf(other);
    RecordContact(shape.collider, other, point, normal, relative);
    const float friction = 0.5f * (shape.collider->material_.dynamicFriction + other->material_.dynamicFriction);
    s.touching = true;
    if (normal.y > s.groundNormal.y) s.groundNormal = normal;
    s.friction = std::max(s.friction, friction);
    const float vn = glm::dot(relative, normal);
    if (vn >= 0.0f) return;
    float bounce = 0.5f * (shape.collider->material_.bounciness + other->material_.bounciness);
    if (-vn < bounceThreshold_) bounce = 0.0f;
    const float jn = -(1.0f + bounce) * vn;
    const Vec3 tangent = relative - normal * vn;
    s.velocity += normal * jn;
    const float slide = glm::length(tangent);
    if (slide > 1e-7f) s.velocity -= tangent * (std::min(slide, friction * jn) / slide);
    if (other->role_ == Collider::Role::Dynamic && other->body_ != nullptr && -vn > 0.5f)
        other->body_->sleeping_ = false;
}

void PhysicsWorld::ResolveBodyPair(BodyState& s, BodyState& t, const BodyShape& a, const BodyShape& b, float depth,
                                   const Vec3& normal, const Vec3& point) {
    const float wa = s.inverseMass;
    const float wb = t.inverseMass;
    const float sum = wa + wb;
    if (sum <= 0.0f) return;
    if (depth > 0.0f) {
        PushBody(s, normal * (depth * wa / sum));
        PushBody(t, -normal * (depth * wb / sum));
    }
    const Vec3 relative = s.velocity - t.velocity;
    RecordContact(a.collider, b.collider, point, normal, relative);
    const float friction = 0.5f * (a.collider->material_.dynamicFriction + b.collider->material_.dynamicFriction);
    s.touching = t.touching = true;
    if (normal.y > s.groundNormal.y) s.groundNormal = normal;
    if (-normal.y > t.groundNormal.y) t.groundNormal = -normal;
    s.friction = std::max(s.friction, friction);
    t.friction = std::max(t.friction, friction);
    const float vn = glm::dot(relative, normal);
    if (vn >= 0.0f) return;
    float bounce = 0.5f * (a.collider->material_.bounciness + b.collider->material_.bounciness);
    if (-vn < bounceThreshold_) bounce = 0.0f;
    const float j = -(1.0f + bounce) * vn / sum;
    s.velocity += normal * (j * wa);
    t.velocity -= normal * (j * wb);
    const Vec3 tangent = relative - normal * vn;
    const float slide = glm::length(tangent);
    if (slide > 1e-7f) {
        const float jt = std::min(slide / sum, friction * j);
        const Vec3 dir = tangent / slide;
        s.velocity -= dir * (jt * wa);
        t.velocity += dir * (jt * wb);
    }
}

void PhysicsWorld::Settle(BodyState& s, float h) {
    if (s.body->freezeRotation_) return;
    // Ground contact brakes the spin, and a slow body tips over onto its nearest face.
    s.angularVelocity *= std::max(0.0f, 1.0f - (2.0f + 6.0f * s.friction) * h);
    const Vec3 n = s.groundNormal;
    if (n.y < 0.5f || s.shapeCount == 0) return;
    if (glm::length(s.velocity) > 2.0f || glm::length(s.angularVelocity) > 2.0f) return;
    const WorldShape& shape = shapes_[s.firstShape].shape;
    Vec3 from, to;
    if (shape.type == physics::ShapeType::Box) {
        int best = 0;
        float bestDot = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float d = glm::dot(shape.axes[k], n);
            if (std::fabs(d) > std::fabs(bestDot)) {
                bestDot = d;
                best = k;
            }
        }
        from = shape.axes[best] * (bestDot >= 0.0f ? 1.0f : -1.0f);
        to = n;
    } else if (shape.type == physics::ShapeType::Capsule) {
        const Vec3 d = shape.p1 - shape.p0;
        const float len = glm::length(d);
        if (len < 1e-6f) return;
        from = d / len;
        const float c = glm::dot(from, n);
        const Vec3 lying = from - n * c;
        if (std::fabs(c) < 1e-4f || glm::length(lying) < 1e-6f) return;
        to = glm::normalize(lying);
    } else {
        return;
    }
    const Vec3 axis = glm::cross(from, to);
    const float sinA = glm::length(axis);
    if (sinA < 1e-5f) return;
    const float angle = std::atan2(sinA, glm::dot(from, to));
    const float step = angle * std::min(1.0f, 8.0f * h);
    s.rotation = glm::normalize(glm::angleAxis(step, axis / sinA) * s.rotation);
    UpdateBodyShapes(s);
}

void PhysicsWorld::SimulateBodies(float dt) {
    states_.clear();
    shapes_.clear();
    candidates_.clear();
    std::fill(stateOfBody_.begin(), stateOfBody_.end(), -1);
    auto clearPending = [](Rigidbody* b) {
        b->pendingVelocityChange_ = b->pendingForce_ = b->pendingAcceleration_ = Vec3(0.0f);
        b->pendingAngularVelocityChange_ = b->pendingAngularImpulse_ = b->pendingTorque_ =
            b->pendingAngularAcceleration_ = Vec3(0.0f);
    };
    auto addPending = [](BodyState& s, const Rigidbody* b) {
        s.mass += b->mass_;
        s.momentum += b->pendingVelocityChange_ * b->mass_;
        s.force += b->pendingForce_ + b->pendingAcceleration_ * b->mass_;
        s.spinChange += b->pendingAngularVelocityChange_;
        s.angularImpulse += b->pendingAngularImpulse_;
        s.torque += b->pendingTorque_;
        s.angularAcceleration += b->pendingAngularAcceleration_;
    };
    for (Rigidbody* b : bodies_) {
        if (b->isKinematic_) {
            // Forces do not move kinematic bodies, nor wait for them to turn dynamic.
            clearPending(b);
            continue;
        }
        if (b->weldOwner_ != nullptr || b->sleeping_ || b->index_ < 0) continue;
        Transform* t = b->transform();
        BodyState s{};
        s.body = b;
        s.bodyIndex = static_cast<std::uint32_t>(b->index_);
        s.startPosition = s.position = t->position();
        s.startRotation = s.rotation = t->rotation();
        s.firstShape = static_cast<std::uint32_t>(shapes_.size());
        s.minExtent = std::numeric_limits<float>::infinity();
        const auto range = bodyColliderRanges_[s.bodyIndex];
        Aabb bounds{s.position, s.position};
        for (std::uint32_t i = 0; i < range.second; ++i) {
            Collider* c = bodyColliders_[range.first + i];
            if (!c->valid_ || c->isTrigger_) continue;
            shapes_.push_back(BodyShape{c, c->shape_, c->shape_, c->aabb_});
            bounds = s.shapeCount == 0 ? c->aabb_ : bounds.Merged(c->aabb_);
            s.minExtent = std::min(s.minExtent, SmallestExtent(c->shape_));
            ++s.shapeCount;
        }
        s.bounds = bounds;
        s.minExtent = std::max(std::isfinite(s.minExtent) ? s.minExtent : 0.0f, 0.02f);
        addPending(s, b);
        clearPending(b);
        stateOfBody_[s.bodyIndex] = static_cast<int>(states_.size());
        states_.push_back(s);
    }
    for (Rigidbody* b : bodies_) {
        if (b->weldOwner_ == nullptr || b->isKinematic_) continue;
        const int owner = stateOfBody_[static_cast<std::size_t>(b->weldOwner_->index_)];
        if (owner < 0) continue;
        addPending(states_[static_cast<std::size_t>(owner)], b);
        clearPending(b);
    }
    for (BodyState& s : states_) {
        Rigidbody* b = s.body;
        // Forces of the frame, gravity and drag.
        s.inverseMass = 1.0f / s.mass;
        const Vec3 ext = s.bounds.extents();
        const float r = std::max((ext.x + ext.y + ext.z) / 3.0f, 0.05f);
        const float inverseInertia = 1.0f / (0.4f * s.mass * r * r);
        Vec3 v = b->velocity_ + (s.momentum + s.force * dt) * s.inverseMass;
        Vec3 w = b->angularVelocity_ + s.spinChange + s.angularImpulse * inverseInertia +
                 (s.torque * inverseInertia + s.angularAcceleration) * dt;
        if (b->useGravity_) v += gravity_ * dt;
        v *= std::max(0.0f, 1.0f - b->drag_ * dt);
        w *= std::max(0.0f, 1.0f - b->angularDrag_ * dt);
        const float spin = glm::length(w);
        if (spin > b->maxAngularVelocity_) w *= b->maxAngularVelocity_ / spin;
        if (b->freezeRotation_) w = Vec3(0.0f);
        // Overflowing forces are dropped rather than turning the body into NaN.
        if (!Mathf::IsFinite(v)) v = Mathf::IsFinite(b->velocity_) ? b->velocity_ : Vec3(0.0f);
        if (!Mathf::IsFinite(w)) w = Vec3(0.0f);
        s.velocity = v;
        s.angularVelocity = w;
    }
    if (states_.empty()) return;

    // Fast bodies take several substeps so they cannot pass through thin walls.
    float worst = 0.0f;
    for (const BodyState& s : states_) worst = std::max(worst, glm::length(s.velocity) * dt / s.minExtent);
    const int substeps = std::clamp(static_cast<int>(std::ceil(std::min(worst / 0.5f, 64.0f))), 1, kMaxSubsteps);
    const float h = dt / static_cast<float>(substeps);

    for (BodyState& s : states_) {
        const Aabb area = s.bounds.Swept(s.velocity * dt).Inflated(kContactSlop + 0.02f);
        s.firstCandidate = static_cast<std::uint32_t>(candidates_.size());
        const GameObject* own = s.body->gameObject();
        VisitNear(area, [&](Collider* c) {
            if (!c->valid_ || c->isTrigger_ || !c->aabb_.Overlaps(area)) return;
            // Awake dynamic bodies meet each other pairwise below; sleeping ones stand still.
            if (c->role_ == Collider::Role::Dynamic && (c->body_ == nullptr || !c->body_->sleeping_ || c->body_ == s.body))
                return;
            // What hangs below the body moves with it.
            for (const GameObject* go = c->gameObject(); go != nullptr; go = go->parent()) {
                if (go == own) return;
            }
            candidates_.push_back(c);
        });
        s.candidateCount = static_cast<std::uint32_t>(candidates_.size()) - s.firstCandidate;
    }

    for (int sub = 0; sub < substeps; ++sub) {
        for (BodyState& s : states_) {
            s.position += s.velocity * h;
            const float spin = glm::length(s.angularVelocity);
            if (spin > 1e-9f) s.rotation = glm::normalize(glm::angleAxis(spin * h, s.angularVelocity / spin) * s.rotation);
            UpdateBodyShapes(s);
            s.touching = false;
            s.groundNormal = Vec3(0.0f, -1.0f, 0.0f);
            s.friction = 0.0f;
        }
        for (int iteration = 0; iteration < kSolverIterations; ++iteration) {
            for (std::size_t i = 0; i < states_.size(); ++i) {
                BodyState& s = states_[i];
                for (std::uint32_t k = 0; k < s.shapeCount; ++k) {
                    const BodyShape& bs = shapes_[s.firstShape + k];
                    for (std::uint32_t n = 0; n < s.candidateCount; ++n) {
                        Collider* other = candidates_[s.firstCandidate + n];
                        if (!bs.aabb.Inflated(kContactSlop).Overlaps(other->aabb_)) continue;
                        if (other->gameObject() == bs.collider->gameObject() || IsIgnored(bs.collider, other)) continue;
                        const Separation sep = physics::ShapeDistance(bs.shape, other->shape_, kContactSlop);
                        if (sep.distance >= kContactSlop) continue;
                        ResolveAgainstFixed(s, bs, other, -sep.distance, sep.normal, sep.pointOnB);
                    }
                }
                for (std::size_t j = i + 1; j < states_.size(); ++j) {
                    BodyState& t = states_[j];
                    if (!s.bounds.Inflated(kContactSlop).Overlaps(t.bounds)) continue;
                    for (std::uint32_t k = 0; k < s.shapeCount; ++k) {
                        for (std::uint32_t m = 0; m < t.shapeCount; ++m) {
                            const BodyShape& a = shapes_[s.firstShape + k];
                            const BodyShape& b = shapes_[t.firstShape + m];
                            if (!a.aabb.Inflated(kContactSlop).Overlaps(b.aabb)) continue;
                            if (a.collider->gameObject() == b.collider->gameObject() || IsIgnored(a.collider, b.collider))
                                continue;
                            const Separation sep = physics::ShapeDistance(a.shape, b.shape, kContactSlop);
                            if (sep.distance >= kContactSlop) continue;
                            ResolveBodyPair(s, t, a, b, -sep.distance, sep.normal, sep.pointOnB);
                        }
                    }
                }
            }
        }
        for (BodyState& s : states_) {
            if (s.touching) Settle(s, h);
        }
    }

    for (BodyState& s : states_) {
        Rigidbody* b = s.body;
        if (!Mathf::IsFinite(s.position) || !Finite(s.rotation) || !Mathf::IsFinite(s.velocity) ||
            !Mathf::IsFinite(s.angularVelocity)) {
            s.position = s.startPosition;
            s.rotation = s.startRotation;
            s.velocity = s.angularVelocity = Vec3(0.0f);
        }
        b->velocity_ = s.velocity;
        b->angularVelocity_ = s.angularVelocity;
        if (s.position != s.startPosition || s.rotation != s.startRotation)
            b->transform()->SetPositionAndRotation(s.position, s.rotation);
    }
    for (Rigidbody* b : bodies_) {
        if (b->weldOwner_ == nullptr) continue;
        const int owner = stateOfBody_[static_cast<std::size_t>(b->weldOwner_->index_)];
        if (owner < 0) continue;
        b->velocity_ = states_[static_cast<std::size_t>(owner)].velocity;
        b->angularVelocity_ = states_[static_cast<std::size_t>(owner)].angularVelocity;
    }
    for (const BodyState& s : states_) {
        const auto range = bodyColliderRanges_[s.bodyIndex];
        for (std::uint32_t i = 0; i < range.second; ++i) bodyColliders_[range.first + i]->Refresh();
    }
}

void PhysicsWorld::DetectTriggers() {
    newTriggerPairs_.clear();
    for (Collider* a : queriers_) {
        if (!a->valid_) continue;
        VisitNear(a->aabb_, [&](Collider* c) {
            if (c == a || !c->valid_ || !(a->isTrigger_ || c->isTrigger_)) return;
            // A pair of two colliders with bodies is found from the side registered first.
            if (c->hasBody() && c->serial_ < a->serial_) return;
            if (!a->aabb_.Overlaps(c->aabb_)) return;
            if (a->gameObject() == c->gameObject()) return;
            if (a->body_ != nullptr && a->body_ == c->body_) return;
            if (IsIgnored(a, c)) return;
            if (!physics::ShapesOverlap(a->shape_, c->shape_)) return;
            const bool aFirst = a->serial_ < c->serial_;
            newTriggerPairs_.push_back(
                Pair{PairKey(a, c), aFirst ? a->handle() : c->handle(), aFirst ? c->handle() : a->handle(), false});
        });
    }
    std::sort(newTriggerPairs_.begin(), newTriggerPairs_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::QueueStepEvents() {
    std::size_t i = 0, j = 0;
    const auto& before = triggerPairs_;
    auto& now = newTriggerPairs_;
    while (i < before.size() || j < now.size()) {
        if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
            if (before[i].announced) events_.push_back(Event{EventKind::TriggerExit, before[i].key, before[i].a, before[i].b});
            ++i;
        } else if (i == before.size() || now[j].key < before[i].key) {
            events_.push_back(Event{EventKind::TriggerEnter, now[j].key, now[j].a, now[j].b});
            ++j;
        } else {
            // A pair whose enter never went out enters now instead.
            now[j].announced = before[i].announced;
            const EventKind kind = before[i].announced ? EventKind::TriggerStay : EventKind::TriggerEnter;
            events_.push_back(Event{kind, now[j].key, now[j].a, now[j].b});
            ++i;
            ++j;
        }
    }
    triggerPairs_.swap(newTriggerPairs_);

    auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    // The first contact recorded for a pair describes it.
    std::sort(newContacts_.begin(), newContacts_.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key || (x.key == y.key && x.sequence < y.sequence); });
    newContacts_.erase(std::unique(newContacts_.begin(), newContacts_.end(),
                                   [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                       newContacts_.end());
    const std::size_t fresh = newContacts_.size();
    for (std::size_t k = 0; k < fresh; ++k) {
        const Pair& p = newContacts_[k];
        if (!std::binary_search(contacts_.begin(), contacts_.end(), p, byKey))
            events_.push_back(Event{EventKind::CollisionEnter, p.key, p.a, p.b, p.point, p.normal, p.relativeVelocity});
    }
    // A sleeping body is not re-tested, so its contacts carry over.
    auto sleeping = [](ObjectHandle h) {
        auto* c = static_cast<Collider*>(ObjectTable::Resolve(h));
        return c != nullptr && c->body_ != nullptr && c->body_->sleeping_ && !c->body_->isKinematic_;
    };
    for (const Pair& p : contacts_) {
        if ((sleeping(p.a) || sleeping(p.b)) &&
            !std::binary_search(newContacts_.begin(), newContacts_.begin() + static_cast<std::ptrdiff_t>(fresh), p, byKey))
            newContacts_.push_back(p);
    }
    if (newContacts_.size() != fresh) std::sort(newContacts_.begin(), newContacts_.end(), byKey);
    contacts_.swap(newContacts_);
}

void PhysicsWorld::Queue(const Event& e) {
    if (dispatching_ != nullptr) {
        dispatching_->push_back(e);
    } else if (stepping_) {
        events_.push_back(e);
    } else {
        immediateEvents_.push_back(e);
    }
}

void PhysicsWorld::Dispatch(std::vector<Event>& queue) {
    std::vector<Event>* previous = dispatching_;
    dispatching_ = &queue;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Event e = queue[i];
        Deliver(e);
    }
    queue.clear();
    dispatching_ = previous;
}

PhysicsWorld::Pair* PhysicsWorld::FindTriggerPair(std::uint64_t key) {
    auto it = std::lower_bound(triggerPairs_.begin(), triggerPairs_.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return it != triggerPairs_.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::Deliver(const Event& e) {
    auto* a = static_cast<Collider*>(ObjectTable::Resolve(e.a));
    auto* b = static_cast<Collider*>(ObjectTable::Resolve(e.b));
    if (a == nullptr || b == nullptr) return;
    switch (e.kind) {
        case EventKind::TriggerEnter:
        case EventKind::TriggerStay: {
            // An earlier handler of the batch may have ended the pair.
            Pair* pair = a->world_ == this && b->world_ == this ? FindTriggerPair(e.key) : nullptr;
            if (pair == nullptr) return;
            pair->announced = true;
            SendTrigger(e.kind, e.a, e.b);
            SendTrigger(e.kind, e.b, e.a);
            break;
        }
        case EventKind::TriggerExit:
            SendTrigger(e.kind, e.a, e.b);
            SendTrigger(e.kind, e.b, e.a);
            break;
        case EventKind::CollisionEnter:
            SendCollision(e.a, e.b, e.point, e.normal, e.relativeVelocity);
            SendCollision(e.b, e.a, e.point, -e.normal, -e.relativeVelocity);
            break;
    }
}

void PhysicsWorld::SendTrigger(EventKind kind, ObjectHandle selfHandle, ObjectHandle otherHandle) {
    auto* self = static_cast<Collider*>(ObjectTable::Resolve(selfHandle));
    if (self == nullptr || self->gameObject() == nullptr) return;
    const ObjectHandle own = self->gameObject()->handle();
    const ObjectHandle targets[2] = {own, self->bodyObject_ != own ? self->bodyObject_ : 0};
    for (ObjectHandle target : targets) {
        if (target == 0) continue;
        ForEachBehaviour(target, [&](Behaviour* behaviour) {
            auto* other = static_cast<Collider*>(ObjectTable::Resolve(otherHandle));
            if (other == nullptr) return;
            switch (kind) {
                case EventKind::TriggerEnter: behaviour->OnTriggerEnter(other); break;
                case EventKind::TriggerStay: behaviour->OnTriggerStay(other); break;
                case EventKind::TriggerExit: behaviour->OnTriggerExit(other); break;
                case EventKind::CollisionEnter: break;
            }
        });
    }
}

void PhysicsWorld::SendCollision(ObjectHandle selfHandle, ObjectHandle otherHandle, const Vec3& point,
                                 const Vec3& normal, const Vec3& relativeVelocity) {
    auto* self = static_cast<Collider*>(ObjectTable::Resolve(selfHandle));
    if (self == nullptr || self->gameObject() == nullptr) return;
    const ObjectHandle own = self->gameObject()->handle();
    const ObjectHandle targets[2] = {own, self->bodyObject_ != own ? self->bodyObject_ : 0};
    for (ObjectHandle target : targets) {
        if (target == 0) continue;
        ForEachBehaviour(target, [&](Behaviour* behaviour) {
            auto* other = static_cast<Collider*>(ObjectTable::Resolve(otherHandle));
            if (other == nullptr) return;
            Collision collision;
            collision.collider = other;
            collision.rigidbody = other->body_;
            collision.point = point;
            collision.normal = normal;
            collision.relativeVelocity = relativeVelocity;
            behaviour->OnCollisionEnter(collision);
        });
    }
}

}  // namespace kestrel
