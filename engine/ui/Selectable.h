#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace kestrel {

// Tints of a widget's graphic by state, multiplied into the graphic's own colour.
struct ColorBlock {
    Color normal = Colors::White;
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.784f, 0.784f, 0.784f, 1.0f};
    // Dimmed, half transparent.
    Color disabled{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1.0f;
};

enum class SelectableTransition { None, ColorTint };

// The base of widgets the player presses (buttons, toggles, sliders, fields, scrollbars): the
// interactable switch and the state tint on a target graphic (the graphic on the same object
// unless set).
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // The own switch and every canvas group above.
    bool IsInteractable() const;

    SelectableTransition transition() const { return transition_; }
    void SetTransition(SelectableTransition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    bool isPressed() const { return pressed_; }
    bool isHighlighted() const { return hovered_; }
    // Re-applies the tint (the canvas groups above call it when they change).
    void RefreshState();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    // Catches group changes made by moving the widget into or out of a group.
    void LateUpdate() override { RefreshState(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    SelectableTransition transition_ = SelectableTransition::ColorTint;
    ColorBlock colors_;
    mutable Ref<Graphic> targetGraphic_;
    bool targetSet_ = false;
};

}  // namespace kestrel
