/*
 * Reads and writes go through Values(), which picks the current engine's set, held by its
 * RenderWorld, or one static fallback set. The two are separate, so a value written without an
 * engine does not carry over into one. The numeric setters here filter or clamp their input before
 * storing it, and drop non-finite floats.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

namespace kestrel {

RenderSettingsValues& RenderSettings::Values() {
    if (Engine* engine = Engine::Current()) return engine->Module<RenderWorld>().settings();
    // Without an engine (tools, static set-up) the settings still read and write.
    static RenderSettingsValues detached;
    return detached;
}

RenderSettings::SkyGradient RenderSettings::sky() {
    const RenderSettingsValues& v = Values();
    SkyGradient g{v.skyTopColor, v.skyHorizonColor, v.skyBottomColor};
    if (const Material* m = v.skybox.get()) {
        // The top falls back to the material's main colour, not to skyTopColor as the pattern of
        // the other two suggests.
        g.top = m->colorProperty(kSkyTopProperty, m->color());
        g.horizon = m->colorProperty(kSkyHorizonProperty, g.horizon);
        g.bottom = m->colorProperty(kSkyBottomProperty, g.bottom);
    }
    return g;
}

void RenderSettings::SetFogStartDistance(float d) {
    if (std::isfinite(d)) Values().fogStartDistance = d;
}

void RenderSettings::SetFogEndDistance(float d) {
    if (std::isfinite(d)) Values().fogEndDistance = d;
}

void RenderSettings::SetMainLightDirection(const Vec3& direction) {
    const float len = glm::length(direction);
    if (!std::isfinite(len) || len <= 0.0f) return;
    Values().mainLightDirection = direction / len;
}

void RenderSettings::SetMainLightIntensity(float intensity) {
    if (std::isfinite(intensity)) Values().mainLightIntensity = std::max(intensity, 0.0f);
}

void RenderSettings::SetAntiAliasing(int samples) {
    // Rounds down: 6 gives 4, 100 gives 8, and 1 or a negative count gives 0.
    Values().antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}

void RenderSettings::SetRenderScale(float scale) {
    // The finite check comes first because clamp would let NaN through.
    if (std::isfinite(scale)) Values().renderScale = std::clamp(scale, 0.1f, 2.0f);
}

}  // namespace kestrel
