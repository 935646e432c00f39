#pragma once

#include "engine/core/Behaviour.h"

namespace kestrel {

// Shrinks a pressed button a little and lets it spring back: scale 0.94 while the finger is
// down, easing there and back in 0.08 s of real time (slow motion does not slow it).
class PressScale final : public Behaviour {
public:
    static constexpr float kPressedScale = 0.94f;
    static constexpr float kSeconds = 0.08f;

    float currentScale() const { return _scale; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    float _scale = 1.0f;
};

}  // namespace kestrel
