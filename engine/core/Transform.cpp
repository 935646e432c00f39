/*
 * Stores placement relative to the parent and derives the world placement on demand. The local
 * setters write a value and mark the subtree dirty; a world read goes through UpdateWorld, which
 * brings the ancestors up to date first. World setters convert into the parent's space and end in
 * the local setters, so the finite checks and dirty marking sit in one place. Hierarchy changes
 * work on the child lists of GameObject, which own the objects through unique_ptr, so reparenting
 * and reordering move ownership.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace kestrel {

namespace {
bool Finite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace

// The early return relies on a clean node having only clean ancestors. UpdateWorld keeps this true
// by refreshing the parent before it clears its own flag, so dirty_ must not be cleared anywhere
// that skips the parent.
void Transform::MarkDirty() {
    hasChanged = true;
    if (dirty_) return;  // Every descendant of a dirty node is dirty already.
    dirty_ = true;
    GameObject* go = gameObject();
    for (std::size_t i = 0; i < go->childCount(); ++i) go->childAt(i)->transform()->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    // Applied right to left: scale, then rotation, then translation. Unrotated, with scale 2 and
    // position x = 5, the local point x = 1 lands at 2 + 5 = 7.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    if (Transform* p = parent()) {
        world_ = p->localToWorldMatrix() * local;
        // Composed from quaternions rather than taken out of world_, whose axes also carry scale
        // and possibly shear.
        worldRotation_ = p->rotation() * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
    if (!Mathf::IsFinite(p)) return;
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    if (!Finite(q)) return;
    // Normalised so that repeated composition in Rotate does not drift away from unit length.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    if (!Mathf::IsFinite(s)) return;
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
    UpdateWorld();
    // glm matrices are column-major, so column 3 holds the translation.
    return Vec3(world_[3]);
}

Quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

// Multiplies the local scales axis by axis up the chain: 2 under a parent of 3 gives 6. Rotations
// in between are ignored, so below a rotated, unevenly scaled ancestor the result is only an
// approximation.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p != nullptr; p = p->parent()) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    if (!Mathf::IsFinite(p)) return;
    if (Transform* par = parent()) {
        SetLocalPosition(Vec3(glm::inverse(par->localToWorldMatrix()) * Vec4(p, 1.0f)));
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetRotation(const Quat& q) {
    if (!Finite(q)) return;
    if (Transform* par = parent()) {
        // world = parent * local, so local = inverse(parent) * world; the inverse has to stand on
        // the left.
        SetLocalRotation(glm::inverse(par->rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

// With w = 1 the translation applies. TransformVector uses w = 0, which drops it but keeps the
// scale, while TransformDirection only rotates.
Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f)); }

Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0.0f)); }

void Transform::Translate(const Vec3& delta, Space relativeTo) {
    if (relativeTo == Space::Self) {
        // The delta is turned to the object's own axes but not scaled, so its length stays in
        // world units.
        SetPosition(position() + TransformDirection(delta));
    } else {
        SetPosition(position() + delta);
    }
}

void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
    const Quat r = EulerToQuat(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left to turn about the world axes.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 dir = worldTarget - position();
    // A target on top of the object gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    if (newParent == parent()) return;
    // Refuse cycles: a parent cannot become its own descendant.
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(this))) return;

    // Read before the detach, while the old parent chain still exists. The reads also leave this
    // node clean, so the MarkDirty below does reach the children instead of returning early.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();

    // From here until it is pushed or adopted, this local is the object's only owner.
    std::unique_ptr<GameObject> owned = GameObject::Detach(self);
    if (newParent != nullptr) {
        GameObject* np = newParent->gameObject();
        self->parent_ = np;
        self->SetSceneRecursive(np->scene_);
        np->children_.push_back(std::move(owned));
    } else {
        GameObject::AdoptAsRoot(std::move(owned));
    }

    // Needed even when the local placement is kept, since the same local values mean a different
    // world placement under the new parent.
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3(1.0f);
        Vec3 s = worldScale;
        // World scale 6 under a parent scale of 2 gives local 3. An axis where the parent is zero
        // cannot be divided and takes the world value as it is.
        for (int i = 0; i < 3; ++i) s[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
        SetLocalScale(s);
    }
    // A root has no parent to switch it off, so it counts as having an active one. The refresh
    // comes last, when parent, scene and placement are settled.
    const bool parentActive = newParent ? newParent->gameObject()->activeInHierarchy() : true;
    self->RefreshHierarchy(parentActive);
}

std::size_t Transform::childCount() const { return gameObject()->childCount(); }

void Transform::ReserveChildren(std::size_t count) { gameObject()->children_.reserve(count); }

Transform* Transform::GetChild(std::size_t index) const {
    GameObject* go = gameObject();
    return index < go->childCount() ? go->childAt(index)->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    GameObject* self = gameObject();
    const auto& siblings = GameObject::SiblingsOf(self);
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == self) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    auto& siblings = GameObject::SiblingsOf(self);
    const int current = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == current) return;
    // The index is the position in the finished list: moving A to 2 in A B C D first leaves B C D,
    // then gives B C A D. The list holds at least this object, which keeps the clamp range valid.
    auto owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(GameObject::SiblingsOf(gameObject()).size()) - 1);
}

// Walks one level per path part, so a bare name matches direct children only. The first child with
// a matching name is taken without backtracking: if two children are called "A" and only the
// second has a "B", "A/B" gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    std::size_t start = 0;
    while (node != nullptr && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        // A view of the path, so a look-up never allocates.
        const std::string_view part = path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const Transform* next = nullptr;
        for (std::size_t i = 0; i < node->childCount(); ++i) {
            Transform* c = node->GetChild(i);
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        node = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(node == this ? nullptr : node);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as a child of itself. A null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

}  // namespace kestrel
