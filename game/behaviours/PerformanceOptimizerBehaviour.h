#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class Label;

// Keeps the frame rate near a target by lowering or raising the render scale every 30 frames
// and, on large screens, switching anti-aliasing and main-light shadows along with it. Shows
// the frame rate and quality in the top-right corner while `showFps` is on.
class PerformanceOptimizerBehaviour final : public Behaviour {
public:
    static constexpr int kFirstCheckFrame = 100;
    static constexpr int kCheckEveryFrames = 30;
    static constexpr float kQualityStep = 0.05f;
    static constexpr float kSmoothing = 0.1f;
    // Screens up to these sizes (pixels) never get anti-aliasing or shadows.
    static constexpr int kSmallScreenHeight = 1900;
    static constexpr int kSmallScreenWidth = 850;
    static constexpr int kAntiAliasingSamples = 2;

    bool showFps = true;
    bool enableOptimization = true;
    int targetFps = 40;
    float minQuality = 0.6f;
    float maxQuality = 1.0f;
    // The frame-rate text; kept hidden while `showFps` is off.
    Ref<Label> fpsLabel;

    float currentFps() const { return _currentFps; }
    float currentQuality() const { return _currentQuality; }
    float smoothedDeltaTime() const { return _deltaTime; }
    bool enableShadowsAndAAOptimization() const { return _enableShadowsAndAAOptimization; }

    // "FPS: 41 Q:85%"
    static std::string FpsText(float fps, float quality);

protected:
    void Awake() override;
    void Update() override;

private:
    void DecreaseQuality();
    void IncreaseQuality();
    void SetQuality(float quality);
    static void SwitchShadowsAndAA(bool on);
    void UpdateLabel();

    float _deltaTime = 0.0f;
    float _currentFps = 0.0f;
    float _currentQuality = 1.0f;
    bool _enableShadowsAndAAOptimization = false;
};

}  // namespace kestrel
