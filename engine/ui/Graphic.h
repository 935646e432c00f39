#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kestrel {

class Canvas;
class RectTransform;

// Something a UI renderer draws in an element's rectangle (an image or a label).
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // Whether the graphic catches pointers.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // The state tint a button or toggle puts on its graphic, kept apart from the colour so that
    // fades and colour changes by the game survive a press.
    Color tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    // Colour times tint, before any canvas group alpha.
    Color drawColor() const { return color_ * tint_; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Whether a screen point falls on the graphic (its rectangle, rotation and scale included).
    virtual bool Raycast(const Vec2& screen) const;

protected:
    void Awake() override;

    Color color_ = Colors::White;
    Color tint_ = Colors::White;
    bool raycastTarget_ = true;
};

}  // namespace kestrel
