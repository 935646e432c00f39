#pragma once

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace kestrel {
class GameObject;
class PhysicsWorld;
class Rigidbody;
}  // namespace kestrel

namespace kestrel::physics {

// Who takes part in a world: the enabled colliders and bodies in registration order, the role
// each collider plays (static, kinematic, dynamic or controller, decided by the bodies above it),
// the lists the step walks, and the pairs told to ignore each other.
//
// Roles are worked out lazily: a change of body or hierarchy marks objects for reclassification,
// and the next sync applies it and rebuilds the lists.
class ColliderRegistry {
public:
    explicit ColliderRegistry(PhysicsWorld& world) : world_(&world) {}
    ColliderRegistry(const ColliderRegistry&) = delete;
    ColliderRegistry& operator=(const ColliderRegistry&) = delete;

    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* b);
    void Remove(Rigidbody* b);
    void OnBodyTypeChanged(Rigidbody* body);
    // Lets every collider and body go, as the world itself goes.
    void DetachAll();

    // Whether a sync has roles to work out or lists to rebuild.
    bool NeedsSync() const { return reclassifyAll_ || !pendingReclassify_.empty() || listsDirty_; }
    // Applies the reclassifications asked for since the last sync.
    void ApplyReclassification();
    // A collider whose object moved to another parent may have another body now.
    void ClassifyIfReparented(Collider* c) {
        if (c->transform()->parent() == c->classifiedParent_) return;
        Classify(c);
        listsDirty_ = true;
    }
    // A body fell asleep or woke: its colliders change lists.
    void MarkListsDirty() { listsDirty_ = true; }
    // Rebuilds the lists below when something changed; true when it did.
    bool RebuildListsIfDirty();

    const std::vector<Collider*>& colliders() const { return colliders_; }
    const std::vector<Rigidbody*>& bodies() const { return bodies_; }
    // Controllers and the colliders of awake dynamic bodies: few, and moving all the time.
    const std::vector<Collider*>& movers() const { return movers_; }
    // Colliders with a body: the sources of trigger pairs.
    const std::vector<Collider*>& queriers() const { return queriers_; }
    // Everything else (sleeping bodies too), which the broadphase grid holds.
    const std::vector<Collider*>& gridMembers() const { return gridMembers_; }
    // The colliders of the dynamic body bodies()[bodyIndex], as (first, count) in bodyColliders().
    std::pair<std::uint32_t, std::uint32_t> BodyColliderRange(std::uint32_t bodyIndex) const {
        return bodyColliderRanges_[bodyIndex];
    }
    Collider* BodyCollider(std::uint32_t i) const { return bodyColliders_[i]; }
    std::size_t bodyColliderCount() const { return bodyColliders_.size(); }

    void SetIgnored(Collider* a, Collider* b, bool ignore);
    bool IsIgnored(const Collider* a, const Collider* b) const {
        if (a->ignoreCount_ == 0 || b->ignoreCount_ == 0) return false;
        return IsIgnoredPair(a, b);
    }
    void ForgetIgnores(Collider* collider);

private:
    struct HandlePairHash {
        std::size_t operator()(const std::pair<ObjectHandle, ObjectHandle>& p) const {
            return std::hash<ObjectHandle>()(p.first * 0x9E3779B97F4A7C15ull ^ p.second);
        }
    };

    static std::pair<ObjectHandle, ObjectHandle> HandlePair(const Collider* a, const Collider* b) {
        const ObjectHandle ha = a->handle();
        const ObjectHandle hb = b->handle();
        return ha < hb ? std::make_pair(ha, hb) : std::make_pair(hb, ha);
    }

    bool IsIgnoredPair(const Collider* a, const Collider* b) const;
    void Classify(Collider* c);
    Rigidbody* BodyAtOrAbove(GameObject* gameObject) const;
    Rigidbody* WeldOwner(Rigidbody* body) const;
    // Colliders whose body may have changed: those below `gameObject`, or only on it.
    void Reclassify(GameObject* gameObject, bool subtree);
    void RebuildLists();

    PhysicsWorld* world_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::uint32_t nextSerial_ = 1;
    bool reclassifyAll_ = true;
    std::vector<std::pair<ObjectHandle, bool>> pendingReclassify_;
    std::vector<Collider*> reclassifyScratch_;
    bool listsDirty_ = true;
    bool bodiesDirty_ = false;

    std::vector<Collider*> movers_;
    std::vector<Collider*> queriers_;
    std::vector<Collider*> gridMembers_;
    std::vector<Collider*> bodyColliders_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> bodyColliderRanges_;

    std::unordered_set<std::pair<ObjectHandle, ObjectHandle>, HandlePairHash> ignores_;
};

}  // namespace kestrel::physics
