/*
 * Derives a field of view, height offset and pitch from the screen aspect in a pure static
 * function, which Awake applies to the camera on this object. The resting position is stored
 * before the shift, so defaultPosition() gives the unshifted one.
 */
#include "game/behaviours/CameraBehaviour.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace kestrel {

namespace {

#if defined(__APPLE__) && defined(KESTREL_PLATFORM_IOS)
constexpr bool kRunningOnIos = true;
#else
constexpr bool kRunningOnIos = false;
#endif

}  // namespace

CameraBehaviour::Fit CameraBehaviour::FitFor(float aspect, float horizontalFieldOfView, bool ios) {
    Fit fit;
    if (aspect >= kWideAspect) {
        fit.verticalFieldOfView = kWideFieldOfView;
        fit.heightOffset = -0.1f;
        return fit;
    }
    const float halfHorizontal = glm::radians(horizontalFieldOfView) * 0.5f;
    // Gives the vertical angle that keeps the horizontal one: 32 degrees at aspect 0.5 become
    // about 59.7.
    fit.verticalFieldOfView = glm::degrees(2.0f * std::atan(std::tan(halfHorizontal) / aspect));
    if (aspect >= 0.5f) {
        // Both branches meet at zero for 0.5; 0.55 gives -0.1 and 0.45 gives +0.1.
        fit.heightOffset = (aspect - 0.5f) * -2.0f;
    } else {
        fit.heightOffset = (0.5f - aspect) * 2.0f;
        if (ios) fit.tilt = kIosTilt;
    }
    return fit;
}

void CameraBehaviour::Awake() {
    _transform = transform();
    _camera = GetComponent<Camera>();
    _defaultPosition = transform()->position();
    if (_camera == nullptr) return;
    const Fit fit = FitFor(_camera->aspect(), horizontalFieldOfView, kRunningOnIos);
    _camera->SetFieldOfView(fit.verticalFieldOfView);
    transform()->Translate(Vec3(0.0f, fit.heightOffset, 0.0f), Space::World);
    if (fit.tilt != 0.0f) transform()->Rotate(Vec3(fit.tilt, 0.0f, 0.0f), Space::Self);
}

}  // namespace kestrel
