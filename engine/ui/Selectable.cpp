/*
 * Derives one colour for a target graphic from the pointer flags, the widget's own switch and the
 * canvas groups above it. The pointer handlers and setters change a field and then go through
 * RefreshState, which picks the tint afresh, so no earlier tint needs undoing while the graphic
 * and transition stay the same.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace kestrel {

void Selectable::Awake() { RectTransform::Ensure(gameObject()); }

void Selectable::OnEnable() { RefreshState(); }

void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    RefreshState();
}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // A press does not survive being switched off, so switching on again starts unpressed.
    if (!value) pressed_ = false;
    RefreshState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::Resolve(gameObject()).interactable; }

void Selectable::SetTransition(SelectableTransition t) {
    if (transition_ == t) return;
    // RefreshState leaves the graphic alone unless the transition is ColorTint, so the old tint
    // would stay without this reset.
    if (Graphic* g = targetGraphic()) g->SetTint(Colors::White);
    transition_ = t;
    RefreshState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    RefreshState();
}

Graphic* Selectable::targetGraphic() const {
    // The lookup repeats while it finds nothing, but an explicit SetTargetGraphic ends it, even
    // with null.
    if (!targetSet_ && targetGraphic_.IsNull() && gameObject() != nullptr) {
        targetGraphic_ = gameObject()->GetComponent<Graphic>();
    }
    return targetGraphic_.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (Graphic* old = targetGraphic(); old != nullptr && old != graphic) old->SetTint(Colors::White);
    targetGraphic_ = graphic;
    targetSet_ = true;
    RefreshState();
}

void Selectable::RefreshState() {
    Graphic* g = targetGraphic();
    if (g == nullptr || transition_ != SelectableTransition::ColorTint) return;
    Color c = colors_.normal;
    // Disabled beats pressed, and pressed beats hovered.
    if (!IsInteractable()) {
        c = colors_.disabled;
    } else if (pressed_) {
        c = colors_.pressed;
    } else if (hovered_) {
        c = colors_.highlighted;
    }
    g->SetTint(c * colors_.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    RefreshState();
}

}  // namespace kestrel
