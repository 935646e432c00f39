#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace kestrel {

class Camera;
class Transform;

// Fits the main camera to the screen once, when it is created: wide screens get a fixed
// vertical field of view, narrow ones keep the horizontal field of view and move the camera
// up so that the track stays in frame.
class CameraBehaviour final : public Behaviour {
public:
    // At or above this aspect (width / height) the screen counts as wide.
    static constexpr float kWideAspect = 0.6f;
    static constexpr float kWideFieldOfView = 55.0f;
    static constexpr float kIosTilt = 1.15f;

    float horizontalFieldOfView = 32.0f;

    struct Fit {
        float verticalFieldOfView = 0.0f;
        // Added to the camera's height.
        float heightOffset = 0.0f;
        // Degrees of extra downward pitch.
        float tilt = 0.0f;
    };
    // The fit for an aspect ratio; the tilt applies on iOS devices only.
    static Fit FitFor(float aspect, float horizontalFieldOfView, bool ios);

    Vec3 defaultPosition() const { return _defaultPosition; }

protected:
    void Awake() override;

private:
    Ref<Transform> _transform;
    Ref<Camera> _camera;
    Vec3 _defaultPosition{0.0f};
};

}  // namespace kestrel
