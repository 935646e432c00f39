#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kestrel {

// A directional light shining along its object's +Z (the sun). The first enabled one is the
// scene's main light; without one a backend uses RenderSettings' main light.
class Light final : public Component {
public:
    Light();

    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float value);
    bool shadows() const { return shadows_; }
    void SetShadows(bool value) { shadows_ = value; }
    // The direction the light travels in, in world space.
    Vec3 direction() const;

    // The first enabled light, or null.
    static Light* main();

    std::uint64_t serial() const { return serial_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Colors::White;
    float intensity_ = 1.0f;
    bool shadows_ = true;
    std::uint64_t serial_;
};

}  // namespace kestrel
