#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIRect.h"

namespace kestrel {

class RectTransform;

// The root of a UI tree. A screen-space overlay canvas covers the screen: its rect is the
// screen divided by the scale factor, its Transform sits at the screen centre scaled by the
// factor, so every element's world position is in screen pixels (origin bottom-left). The
// factor follows the screen from the 1080 x 1920 reference: 2^lerp(log2(W/refW), log2(H/refH),
// match), so match 0 (the default) scales with the width.
//
// A canvas inside another one draws as part of its parent unless it overrides the sorting.
// World-space canvases are laid out but not driven by the screen and not hit by pointers.
class Canvas final : public Component {
public:
    Canvas();
    ~Canvas() override;

    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    // Higher sort orders draw on top and are hit first.
    int sortOrder() const { return sortOrder_; }
    void SetSortOrder(int order);
    // A nested canvas with its own sort order.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value);

    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vec2& resolution);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    // Expand: the whole reference rectangle always fits (the smaller of the width and height
    // factors), so a wider screen gains room at the sides and a taller one above and below.
    // Overrides the match.
    bool expand() const { return expand_; }
    void SetExpand(bool value) { expand_ = value; }
    // Screen pixels per reference unit (1 for world-space canvases; the root's for nested ones).
    float scaleFactor() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // A root canvas, or a nested one with its own sort order: each draws as one layer.
    bool isSortingRoot() const { return isRootCanvas() || overrideSorting_; }
    RectTransform* rectTransform() const;
    // The screen rectangle the canvas covers, in pixels.
    UIRect pixelRect() const;

    // Places a root overlay canvas over the current screen (cheap when nothing changed).
    void ApplyScreen();
    // The placement changed since the registry last laid this canvas out.
    bool layoutPending() const { return layoutPending_; }

    // Order of enabling, which breaks ties between equal sort orders (later on top).
    std::uint64_t registrationOrder() const { return registrationOrder_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UIRegistry;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortOrder_ = 0;
    bool overrideSorting_ = false;
    Vec2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.0f;
    bool expand_ = false;
    std::uint64_t registrationOrder_ = 0;
    bool applied_ = false;
    int appliedWidth_ = 0;
    int appliedHeight_ = 0;
    float appliedScale_ = 0.0f;
    Vec3 appliedParentScale_{1.0f};
    bool layoutPending_ = true;
};

}  // namespace kestrel
