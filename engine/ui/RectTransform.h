#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/UIRect.h"

namespace kestrel {

class Canvas;

// The layout of a UI element, sitting beside the object's Transform. The element's rectangle
// is placed in the parent object's RectTransform by anchors, pivot, anchoredPosition and
// sizeDelta (reference units); local scale and Z rotation come from the Transform.
//
// The Transform stays the truth for placement: its local position is the pivot relative to the
// parent's pivot, so tweens that move the Transform move the element, and the Transform's world
// position is the pivot in screen pixels on an overlay canvas. When the parent's size changes,
// the element keeps its anchoredPosition (its local position follows).
class RectTransform final : public Component {
public:
    RectTransform();
    ~RectTransform() override;

    // The RectTransform of `go`, added when missing.
    static RectTransform* Ensure(GameObject* go);

    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vec2& v);
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vec2& v);
    void SetAnchors(const Anchors& anchors);
    Anchors anchors() const { return {anchorMin_, anchorMax_}; }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(const Vec2& v);

    // The pivot's offset from the anchor reference point, in the parent's units.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(const Vec2& v);
    // Size minus the size the anchors give (for point anchors, the size itself).
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vec2& v);
    // Sets sizeDelta so that the rectangle has this size with the current anchors.
    void SetSize(const Vec2& size);
    Vec2 size() const;
    // The rectangle in local units, relative to the pivot.
    UIRect rect() const;

    Vec3 localScale() const;
    void SetLocalScale(const Vec3& s);
    // Rotation about the screen's normal, in degrees (counter-clockwise is positive).
    float localRotationZ() const;
    void SetLocalRotationZ(float degrees);

    // The pivot in world units: screen pixels for an overlay canvas.
    Vec2 position() const;
    void SetPosition(const Vec2& screen);
    // Corners in world units: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the corners, in screen pixels for an overlay canvas.
    UIRect screenRect() const;
    bool ContainsScreenPoint(const Vec2& screen) const;
    // The point in this element's local units (relative to the pivot). False if the element is
    // degenerate (zero scale).
    bool ScreenToLocalPoint(const Vec2& screen, Vec2& local) const;

    // The parent object's RectTransform, or null.
    RectTransform* parentRect() const;
    // The nearest canvas at or above this object.
    Canvas* canvas() const;

    // Re-applies the anchors after the parent's size changed (done lazily on every read and once
    // a frame for every canvas; callers never need it except after editing the hierarchy
    // behind the engine's back).
    void Sync() const;
    // Sync for this element and everything below it.
    void SyncHierarchy() const;

    // Grows whenever a rect transform or a canvas is added or removed; with
    // GameObject::hierarchyVersion it tells when cached look-ups and the layout must be redone.
    static std::uint64_t structureVersion() { return structureVersion_; }
    static void StructureChanged() { ++structureVersion_; }

    // Reparents keeping either the world placement or the local layout (anchors, anchored
    // position, size), which a plain Transform::SetParent cannot tell apart.
    void SetParent(Transform* parent, bool worldPositionStays);

private:
    friend class Canvas;
    Vec2 AnchorReference() const;
    void Reanchor(const Vec2& anchoredPosition);
    void SyncChildren() const;
    void RefreshLookups() const;

    static inline std::uint64_t structureVersion_ = 0;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    // Set on a root canvas, whose placement the canvas drives from the screen.
    Ref<Canvas> driver_;
    mutable bool synced_ = false;
    mutable ObjectHandle appliedParent_ = 0;
    mutable Vec2 appliedReference_{0, 0};
    // parentRect() and canvas(), valid while both versions are the ones seen.
    mutable RectTransform* parentRect_ = nullptr;
    mutable Canvas* canvas_ = nullptr;
    mutable std::uint64_t lookupHierarchy_ = ~std::uint64_t{0};
    mutable std::uint64_t lookupStructure_ = ~std::uint64_t{0};
};

}  // namespace kestrel
