/*
 * Multiplies an interface element's own scale once, in Start, by a factor worked out from the
 * screen's aspect; Awake has to store the transform first, or Start does nothing.
 */
#include "game/behaviours/ui/UIScalerBehaviour.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace kestrel {

float UIScalerBehaviour::ScaleAt(float aspect, float threshold, float factor) {
    if (aspect < threshold) return 1.0f;
    // With threshold 0.6 and factor 1, aspect 0.75 gives 0.85, while 1.6 gives 0 and is raised to
    // 0.1.
    return std::clamp(1.0f - (aspect - threshold) * factor, 0.1f, 1.0f);
}

void UIScalerBehaviour::Awake() { _transform = transform(); }

void UIScalerBehaviour::Start() {
    if (!isActive || _transform == nullptr) return;
    const Camera* camera = Camera::main();
    const float aspect = camera != nullptr ? camera->aspect()
                         : Screen::height() > 0
                             ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height())
                             : 0.0f;
    _transform->SetLocalScale(_transform->localScale() * ScaleAt(aspect, aspectRatioThreshold, scaleFactor));
}

}  // namespace kestrel
