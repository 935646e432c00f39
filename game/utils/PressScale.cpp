/*
 * Moves a scale at a steady rate toward its pressed or released value and writes it to the
 * transform only on frames where it changes.
 */
#include "game/utils/PressScale.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"

namespace kestrel {

void PressScale::Update() {
    const Selectable* selectable = gameObject()->GetComponent<Selectable>();
    const bool pressed = selectable != nullptr && selectable->isPressed() && selectable->IsInteractable();
    const float target = pressed ? kPressedScale : 1.0f;
    if (_scale == target) return;
    // A 0.02 s frame moves 0.06 * 0.02 / 0.08 = 0.015. The clamp below lands exactly on the
    // target, which the equality test above needs.
    const float step = (1.0f - kPressedScale) * Time::unscaledDeltaTime() / kSeconds;
    _scale = _scale < target ? std::min(target, _scale + step) : std::max(target, _scale - step);
    transform()->SetLocalScale(Vec3(_scale, _scale, 1.0f));
}

void PressScale::OnDisable() {
    // A button hidden while pressed comes back at its full size.
    if (_scale == 1.0f) return;
    _scale = 1.0f;
    transform()->SetLocalScale(Vec3(1.0f));
}

}  // namespace kestrel
