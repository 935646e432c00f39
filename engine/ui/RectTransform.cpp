/*
 * Lays out a UI rectangle inside its parent's rectangle while the Transform's local position stays
 * the stored truth. `appliedReference_` remembers the anchor point that position was last based
 * on, so the anchored position is the difference of the two. `Sync` compares it with a freshly
 * computed reference and shifts the element by the change; reads and setters sync first for that
 * reason. A change of size, anchors or pivot is then pushed down to the children, while
 * world-space reads first sync the ancestors from the top. When `driver_` is set, the canvas
 * places the rect and the anchor, pivot, size and position setters do nothing.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace kestrel {

namespace {
// Layout moves by adding differences to the stored position, so one NaN let in here would stay in
// it for good.
bool IsFiniteVec(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

RectTransform* RectTransform::Ensure(GameObject* go) {
    if (go == nullptr) return nullptr;
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

RectTransform::RectTransform() { StructureChanged(); }

// Makes cached `parentRect_` pointers stale, so a child looks up its parent again instead of
// following a pointer to this destroyed component.
RectTransform::~RectTransform() { StructureChanged(); }

void RectTransform::RefreshLookups() const {
    const std::uint64_t hierarchy = GameObject::hierarchyVersion();
    if (lookupHierarchy_ == hierarchy && lookupStructure_ == structureVersion_) return;
    GameObject* go = gameObject();
    // The versions are not recorded here, so the look-up is tried again on the next call.
    if (go == nullptr) {
        parentRect_ = nullptr;
        canvas_ = nullptr;
        return;
    }
    GameObject* p = go->parent();
    // Only the direct parent counts. A plain object in between ends the chain, and the element is
    // then laid out against a zero size at the origin.
    parentRect_ = p ? p->GetComponent<RectTransform>() : nullptr;
    canvas_ = go->GetComponentInParent<Canvas>(true);
    lookupHierarchy_ = hierarchy;
    lookupStructure_ = structureVersion_;
}

RectTransform* RectTransform::parentRect() const {
    RefreshLookups();
    return parentRect_;
}

Canvas* RectTransform::canvas() const {
    RefreshLookups();
    return canvas_;
}

// Computed anew on each call, up through the parents. In a parent 800 wide, anchors 0 to 1 with a
// sizeDelta of -20 give 780; with point anchors the parent's size cancels out.
Vec2 RectTransform::size() const {
    if (Canvas* c = driver_.Get()) c->ApplyScreen();
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2(0.0f);
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

UIRect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point between the two anchors at the pivot's fraction, measured from the parent's pivot.
// With a parent 200 wide and pivot 0.5, anchors 0 to 1 and an own pivot of 0.25 give -100 + 200 *
// 0.25 = -50.
Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (parent == nullptr) return Vec2(0.0f);
    const UIRect pr = parent->rect();
    return pr.min() + pr.size() * glm::mix(anchorMin_, anchorMax_, pivot_);
}

void RectTransform::Sync() const {
    if (Canvas* c = driver_.Get()) {
        c->ApplyScreen();
        return;
    }
    GameObject* go = gameObject();
    if (go == nullptr) return;
    const ObjectHandle parent = go->parent() ? go->parent()->handle() : 0;
    const Vec2 reference = AnchorReference();
    if (!synced_ || parent != appliedParent_) {
        // First look, or reparented by a plain Transform::SetParent: keep the placement as it is.
        synced_ = true;
        appliedParent_ = parent;
        // Recording the new reference without moving changes the anchored position instead;
        // `SetParent` relies on this to keep the world placement.
        appliedReference_ = reference;
        return;
    }
    if (reference == appliedReference_) return;
    Transform* t = transform();
    // If a centred parent grows from 200 to 400 wide, a left-anchored child's reference goes from
    // -100 to -200. Its local x of -90 becomes -190, and its anchored x stays 10.
    Vec3 p = t->localPosition();
    p.x += reference.x - appliedReference_.x;
    p.y += reference.y - appliedReference_.y;
    appliedReference_ = reference;
    t->SetLocalPosition(p);
}

// Stops at a child without a RectTransform: rects below it have no parent rect, so this element's
// size does not reach them.
void RectTransform::SyncChildren() const {
    GameObject* go = gameObject();
    if (go == nullptr) return;
    for (std::size_t i = 0; i < go->childCount(); ++i) {
        if (const RectTransform* child = go->childAt(i)->GetComponent<RectTransform>()) {
            child->Sync();
            child->SyncChildren();
        }
    }
}

void RectTransform::SyncHierarchy() const {
    Sync();
    SyncChildren();
}

namespace {
// Syncs the chain of rect transforms from the top down to `rt`, so that world placements read
// through the Transform are current.
void SyncUpward(const RectTransform* rt) {
    // Filled from `rt` upwards and synced from the far end back. In a deeper chain just the
    // nearest 64 rects are synced.
    const RectTransform* chain[64];
    int n = 0;
    for (const RectTransform* r = rt; r != nullptr && n < 64; r = r->parentRect()) chain[n++] = r;
    while (n-- > 0) chain[n]->Sync();
}
}  // namespace

Vec2 RectTransform::anchoredPosition() const {
    if (driver_) return Vec2(0.0f);
    Sync();
    const Vec3 p = transform()->localPosition();
    return Vec2(p.x, p.y) - appliedReference_;
}

void RectTransform::SetAnchoredPosition(const Vec2& v) {
    if (!IsFiniteVec(v) || driver_) return;
    Sync();
    Transform* t = transform();
    const Vec3 p = t->localPosition();
    t->SetLocalPosition(Vec3(appliedReference_ + v, p.z));
}

// `anchoredPosition` must be read before the anchor or pivot field changes, because `Sync` here
// already works with the new values. Moving both anchors from 0.5 to 1 in a centred parent 200
// wide takes the reference from 0 to 100, so an anchored x of 10 ends at local 110.
void RectTransform::Reanchor(const Vec2& anchoredPosition) {
    Sync();
    appliedReference_ = AnchorReference();
    Transform* t = transform();
    const Vec3 p = t->localPosition();
    t->SetLocalPosition(Vec3(appliedReference_ + anchoredPosition, p.z));
    SyncChildren();
}

void RectTransform::SetAnchorMin(const Vec2& v) {
    if (!IsFiniteVec(v) || driver_) return;
    const Vec2 ap = anchoredPosition();
    anchorMin_ = v;
    Reanchor(ap);
}

void RectTransform::SetAnchorMax(const Vec2& v) {
    if (!IsFiniteVec(v) || driver_) return;
    const Vec2 ap = anchoredPosition();
    anchorMax_ = v;
    Reanchor(ap);
}

// sizeDelta is left alone, so the size may change: 100 wide with point anchors becomes 300 when
// stretched from 0 to 1 across a parent 200 wide.
void RectTransform::SetAnchors(const Anchors& anchors) {
    if (!IsFiniteVec(anchors.min) || !IsFiniteVec(anchors.max) || driver_) return;
    const Vec2 ap = anchoredPosition();
    anchorMin_ = anchors.min;
    anchorMax_ = anchors.max;
    Reanchor(ap);
}

// The anchored position is kept, so the rectangle itself shifts: with point anchors and no scale,
// going from pivot x 0.5 to 0 moves a 100-wide element 50 units right.
void RectTransform::SetPivot(const Vec2& v) {
    if (!IsFiniteVec(v) || driver_) return;
    const Vec2 ap = anchoredPosition();
    pivot_ = v;
    Reanchor(ap);
}

// The element's own reference depends on the parent's rectangle, not on this size, so only the
// children need to follow.
void RectTransform::SetSizeDelta(const Vec2& v) {
    if (!IsFiniteVec(v) || driver_) return;
    Sync();
    sizeDelta_ = v;
    SyncChildren();
}

// The inverse of `size()`: 300 in a stretched parent of 800 stores -500. With stretched anchors
// the size still follows later changes of the parent.
void RectTransform::SetSize(const Vec2& s) {
    const RectTransform* parent = parentRect();
    const Vec2 parentSize = parent ? parent->size() : Vec2(0.0f);
    SetSizeDelta(s - parentSize * (anchorMax_ - anchorMin_));
}

Vec3 RectTransform::localScale() const { return transform()->localScale(); }

void RectTransform::SetLocalScale(const Vec3& s) { transform()->SetLocalScale(s); }

float RectTransform::localRotationZ() const { return transform()->localEulerAngles().z; }

void RectTransform::SetLocalRotationZ(float degrees) {
    if (!std::isfinite(degrees)) return;
    Vec3 e = transform()->localEulerAngles();
    e.z = degrees;
    transform()->SetLocalEulerAngles(e);
}

Vec2 RectTransform::position() const {
    SyncUpward(this);
    const Vec3 p = transform()->position();
    return {p.x, p.y};
}

void RectTransform::SetPosition(const Vec2& screen) {
    if (!IsFiniteVec(screen) || driver_) return;
    SyncUpward(this);
    Transform* t = transform();
    // Leaves `appliedReference_` as it is, so the move shows up as a changed anchoredPosition.
    // World z is kept.
    t->SetPosition(Vec3(screen, t->position().z));
}

std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    SyncUpward(this);
    const UIRect r = rect();
    const Transform* t = transform();
    const Vec2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    std::array<Vec2, 4> out;
    for (int i = 0; i < 4; ++i) {
        const Vec3 w = t->TransformPoint(Vec3(local[i], 0.0f));
        out[i] = {w.x, w.y};
    }
    return out;
}

// For a rotated element these bounds are larger than the rectangle: a 100 by 100 square turned by
// 45 degrees gives about 141 by 141.
UIRect RectTransform::screenRect() const {
    const auto corners = GetWorldCorners();
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return UIRect::MinMax(lo, hi);
}

bool RectTransform::ScreenToLocalPoint(const Vec2& screen, Vec2& local) const {
    if (!IsFiniteVec(screen)) return false;
    SyncUpward(this);
    // Uses the pivot's own world z, so that an element with only Z rotation sees the point in its
    // own plane.
    const Vec3 p = transform()->InverseTransformPoint(Vec3(screen, transform()->position().z));
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    local = {p.x, p.y};
    return true;
}

// Tests in local space, so a rotated element is hit by its true shape and not by its `screenRect`
// bounds.
bool RectTransform::ContainsScreenPoint(const Vec2& screen) const {
    Vec2 local;
    return ScreenToLocalPoint(screen, local) && rect().Contains(local);
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
    if (worldPositionStays) {
        transform()->SetParent(parent, true);
        Sync();
        return;
    }
    // Read under the old parent. After the move `Sync` only records the new parent's reference,
    // and setting the value again places the element relative to it. The children follow because
    // stretched anchors may give a new size.
    const Vec2 ap = anchoredPosition();
    transform()->SetParent(parent, false);
    Sync();
    SetAnchoredPosition(ap);
    SyncChildren();
}

}  // namespace kestrel
