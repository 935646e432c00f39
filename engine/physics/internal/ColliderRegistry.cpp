/*
 * Tracks the colliders and bodies of one world and derives from them the role of each collider and
 * the lists used by the step and the broadphase. Changes only leave marks: Reclassify remembers
 * objects, and listsDirty_ asks for new lists. At a sync, ApplyReclassification has to run before
 * RebuildListsIfDirty, because the lists are sorted out by the roles and bodies that Classify
 * assigns. Ignored pairs are kept apart from this and take effect at once.
 */
#include "engine/physics/internal/ColliderRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

namespace kestrel::physics {

namespace {

int DepthOf(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p != nullptr; p = p->parent()) ++depth;
    return depth;
}

template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
    // Erasing in place, rather than swapping with the last element, keeps the remaining entries in
    // order.
    auto it = std::find(v.begin(), v.end(), value);
    if (it != v.end()) v.erase(it);
}

}  // namespace

void ColliderRegistry::Add(Collider* c) {
    c->world_ = world_;
    // A collider that is added again keeps its first serial, so its pair keys and its place in the
    // serial order stay the same.
    if (c->serial_ == 0) c->serial_ = nextSerial_++;
    c->builtVersion_ = ~0u;
    c->Refresh();
    colliders_.push_back(c);
    Classify(c);
    // Only colliders on the controller's own object carry controllerSibling_, so the children need
    // no new classification.
    if (c->IsController()) Reclassify(c->gameObject(), false);
    listsDirty_ = true;
}

void ColliderRegistry::Remove(Collider* c) {
    EraseValue(colliders_, c);
    c->world_ = nullptr;
    c->inGrid_ = c->stray_ = false;
    if (c->IsController()) Reclassify(c->gameObject(), false);
    listsDirty_ = true;
}

void ColliderRegistry::Add(Rigidbody* b) {
    b->world_ = world_;
    b->depth_ = DepthOf(b->transform());
    b->hasLastPosition_ = false;
    // A body starts awake, wherever it was left.
    b->sleeping_ = b->woken_ = false;
    b->quietTime_ = 0.0f;
    bodies_.push_back(b);
    // The new body sits at the end of bodies_, so the order by depth has to be restored before the
    // next lists are made.
    bodiesDirty_ = true;
    Reclassify(b->gameObject(), true);
}

void ColliderRegistry::Remove(Rigidbody* b) {
    EraseValue(bodies_, b);
    b->world_ = nullptr;
    b->index_ = -1;
    // The pointers are cleared now and not at the next sync, since the body may be gone by then.
    for (Collider* c : colliders_) {
        if (c->body_ == b) c->body_ = nullptr;
    }
    Reclassify(b->gameObject(), true);
    listsDirty_ = true;
}

// The whole subtree is marked: a switch between kinematic and dynamic changes the roles below the
// body and also where welding stops.
void ColliderRegistry::OnBodyTypeChanged(Rigidbody* body) { Reclassify(body->gameObject(), true); }

void ColliderRegistry::DetachAll() {
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->inGrid_ = false;
        c->body_ = nullptr;
    }
    for (Rigidbody* b : bodies_) b->world_ = nullptr;
}

void ColliderRegistry::Reclassify(GameObject* gameObject, bool subtree) {
    if (gameObject == nullptr || reclassifyAll_) return;
    // Past a point, going over everything once is cheaper than remembering each change.
    if (pendingReclassify_.size() > 64 + colliders_.size() / 4) {
        pendingReclassify_.clear();
        reclassifyAll_ = true;
        return;
    }
    // A handle is stored because the object may be destroyed before the sync; it then resolves to
    // null and is skipped.
    pendingReclassify_.emplace_back(gameObject->handle(), subtree);
}

void ColliderRegistry::ApplyReclassification() {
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
            // The component search can also return colliders that are not registered here, and
            // those must keep their state.
            if (c->world_ == world_) Classify(c);
        }
        listsDirty_ = true;
    }
    pendingReclassify_.clear();
}

void ColliderRegistry::Classify(Collider* c) {
    // ClassifyIfReparented compares against this parent to notice a move in the hierarchy.
    c->classifiedParent_ = c->transform()->parent();
    // Cleared first because a controller returns early below: it has no body, even under an object
    // with a Rigidbody.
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
        if (cc != nullptr && cc->world_ == world_) c->controllerSibling_ = true;
    }
    if (c->body_ != nullptr) {
        c->bodyObject_ = c->body_->gameObject()->handle();
        c->role_ = c->body_->isKinematic() ? Collider::Role::Kinematic : Collider::Role::Dynamic;
    } else {
        c->role_ = Collider::Role::Static;
    }
}

// Finds the nearest body, starting with the object itself. A body that is not registered in this
// world is passed over, and the search goes on upwards.
Rigidbody* ColliderRegistry::BodyAtOrAbove(GameObject* gameObject) const {
    for (GameObject* go = gameObject; go != nullptr; go = go->parent()) {
        for (std::size_t i = 0; i < go->componentCount(); ++i) {
            auto* body = ComponentCast<Rigidbody>(go->componentAt(i));
            if (body != nullptr && body->world_ == world_) return body;
        }
    }
    return nullptr;
}

// A dynamic body below another dynamic body is welded to it, and the topmost one of the chain owns
// the colliders. For dynamic A over B over C, C gives A; if B is kinematic, C gives C. A kinematic
// body owns itself.
Rigidbody* ColliderRegistry::WeldOwner(Rigidbody* body) const {
    if (body == nullptr || body->isKinematic_) return body;
    for (;;) {
        Rigidbody* above = BodyAtOrAbove(body->gameObject()->parent());
        if (above == nullptr || above->isKinematic_) return body;
        body = above;
    }
}

bool ColliderRegistry::RebuildListsIfDirty() {
    if (!listsDirty_) return false;
    RebuildLists();
    listsDirty_ = false;
    return true;
}

void ColliderRegistry::RebuildLists() {
    if (bodiesDirty_) {
        // Parents come before their children, and bodies of equal depth keep their relative order
        // because the sort is stable.
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
        bodiesDirty_ = false;
    }
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* b = bodies_[i];
        // The indices must be final before the collider loop below, which uses them to address
        // bodyColliderRanges_.
        b->index_ = static_cast<int>(i);
        Rigidbody* owner = WeldOwner(b);
        b->weldOwner_ = owner != b ? owner : nullptr;
    }
    movers_.clear();
    queriers_.clear();
    gridMembers_.clear();
    bodyColliderRanges_.assign(bodies_.size(), {0u, 0u});
    for (Collider* c : colliders_) {
        // Colliders of a sleeping body go to the grid, which is why falling asleep or waking must
        // mark the lists dirty.
        const bool awake = c->body_ == nullptr || !c->body_->sleeping_;
        const bool mover = c->role_ == Collider::Role::Controller || (c->role_ == Collider::Role::Dynamic && awake);
        c->inGrid_ = !mover;
        c->stray_ = false;
        (mover ? movers_ : gridMembers_).push_back(c);
        if (c->hasBody()) queriers_.push_back(c);
        if (c->role_ == Collider::Role::Dynamic && c->body_ != nullptr) ++bodyColliderRanges_[c->body_->index_].second;
    }
    std::uint32_t first = 0;
    // Turns the counts into start offsets: counts 2, 0, 3 give starts 0, 2, 2 and a total of 5.
    // The count is then reset to serve as the write position in the last loop, which brings it
    // back to its full value.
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
}

void ColliderRegistry::SetIgnored(Collider* a, Collider* b, bool ignore) {
    const auto key = HandlePair(a, b);
    if (ignore) {
        // The counters move only when the set really changes, so a repeated call cannot upset
        // them. IsIgnored relies on them to skip the lookup when either one is zero.
        if (ignores_.insert(key).second) {
            ++a->ignoreCount_;
            ++b->ignoreCount_;
        }
    } else if (ignores_.erase(key) > 0) {
        --a->ignoreCount_;
        --b->ignoreCount_;
    }
}

bool ColliderRegistry::IsIgnoredPair(const Collider* a, const Collider* b) const {
    return ignores_.count(HandlePair(a, b)) > 0;
}

// Walks the whole set, as pairs are not indexed by collider, and lowers the counter of each
// partner that still exists.
void ColliderRegistry::ForgetIgnores(Collider* collider) {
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

}  // namespace kestrel::physics
