#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

class Transform;

// Shrinks an interface element on wide screens, once, when the element starts: from the
// threshold aspect (width / height) on, the scale drops by `scaleFactor` per unit of aspect
// above it, to a tenth at least.
class UIScalerBehaviour final : public Behaviour {
public:
    bool isActive = true;
    float aspectRatioThreshold = 0.6f;
    float scaleFactor = 1.0f;

    // The factor the element's scale is multiplied by at `aspect`.
    static float ScaleAt(float aspect, float threshold, float factor);

protected:
    void Awake() override;
    void Start() override;

private:
    Transform* _transform = nullptr;
};

}  // namespace kestrel
