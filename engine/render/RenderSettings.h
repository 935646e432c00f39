#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace kestrel {

// The values behind RenderSettings, one set per engine (so each test starts from the defaults).
struct RenderSettingsValues {
    Color skyTopColor{0.33f, 0.58f, 0.93f, 1.0f};
    Color skyHorizonColor{0.75f, 0.86f, 0.97f, 1.0f};
    Color skyBottomColor{0.45f, 0.47f, 0.50f, 1.0f};
    std::shared_ptr<Material> skybox;
    Color ambientColor{0.45f, 0.48f, 0.55f, 1.0f};
    bool fog = false;
    Color fogColor{0.75f, 0.86f, 0.97f, 1.0f};
    float fogStartDistance = 30.0f;
    float fogEndDistance = 150.0f;
    // The direction the light travels in: down and forward, slightly from the left.
    Vec3 mainLightDirection{0.303f, -0.808f, 0.505f};
    Color mainLightColor{1.0f, 0.96f, 0.9f, 1.0f};
    float mainLightIntensity = 1.0f;
    int antiAliasing = 0;
    bool mainLightShadows = true;
    float renderScale = 1.0f;
};

// Scene-wide look and quality settings that the game's quality code sets and a backend reads.
// The main light here is used when no enabled Light component is in the scene.
class RenderSettings {
public:
    // A skybox material may carry its own gradient as colour properties of these names.
    static constexpr const char* kSkyTopProperty = "_SkyTop";
    static constexpr const char* kSkyHorizonProperty = "_SkyHorizon";
    static constexpr const char* kSkyBottomProperty = "_SkyBottom";
    // The settings-store flag (int 1) that shows the debug overlays (frame rate, quality,
    // draw calls) from the start; F3 in the window toggles them as well.
    static constexpr const char* kDebugOverlaySetting = "kestrel.debugOverlay";

    static Color skyTopColor() { return Values().skyTopColor; }
    static void SetSkyTopColor(const Color& c) { Values().skyTopColor = c; }
    static Color skyHorizonColor() { return Values().skyHorizonColor; }
    static void SetSkyHorizonColor(const Color& c) { Values().skyHorizonColor = c; }
    static Color skyBottomColor() { return Values().skyBottomColor; }
    static void SetSkyBottomColor(const Color& c) { Values().skyBottomColor = c; }
    static std::shared_ptr<Material> skybox() { return Values().skybox; }
    static void SetSkybox(std::shared_ptr<Material> material) { Values().skybox = std::move(material); }
    struct SkyGradient {
        Color top, horizon, bottom;
    };
    // The sky to draw: the skybox material's gradient where it has one, else the colours above.
    static SkyGradient sky();

    static Color ambientColor() { return Values().ambientColor; }
    static void SetAmbientColor(const Color& c) { Values().ambientColor = c; }

    static bool fog() { return Values().fog; }
    static void SetFog(bool on) { Values().fog = on; }
    static Color fogColor() { return Values().fogColor; }
    static void SetFogColor(const Color& c) { Values().fogColor = c; }
    static float fogStartDistance() { return Values().fogStartDistance; }
    static void SetFogStartDistance(float d);
    static float fogEndDistance() { return Values().fogEndDistance; }
    static void SetFogEndDistance(float d);

    static Vec3 mainLightDirection() { return Values().mainLightDirection; }
    // Normalised; a zero or non-finite direction is ignored.
    static void SetMainLightDirection(const Vec3& direction);
    static Color mainLightColor() { return Values().mainLightColor; }
    static void SetMainLightColor(const Color& c) { Values().mainLightColor = c; }
    static float mainLightIntensity() { return Values().mainLightIntensity; }
    static void SetMainLightIntensity(float intensity);

    // Multi-sample anti-aliasing: 0 = off, else 2, 4 or 8 samples (other values are rounded
    // down to one of those; 1 means off).
    static int antiAliasing() { return Values().antiAliasing; }
    static void SetAntiAliasing(int samples);
    static bool mainLightShadows() { return Values().mainLightShadows; }
    static void SetMainLightShadows(bool on) { Values().mainLightShadows = on; }
    // The fraction of the native resolution rendered, kept within 0.1 .. 2.
    static float renderScale() { return Values().renderScale; }
    static void SetRenderScale(float scale);

    static void ResetToDefaults() { Values() = RenderSettingsValues{}; }

private:
    static RenderSettingsValues& Values();
};

}  // namespace kestrel
