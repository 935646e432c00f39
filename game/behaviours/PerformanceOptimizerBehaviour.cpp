/*
 * Estimates a smoothed frame rate on each Update and, on periodic check frames, moves the render
 * scale one step down or up. Awake first fixes whether shadows and anti-aliasing may be switched
 * later. Both step methods go through SetQuality, so the cached quality and the renderer's scale
 * change together, and the label is refreshed last with the result.
 */
#include "game/behaviours/PerformanceOptimizerBehaviour.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Format.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Label.h"

namespace kestrel {

std::string PerformanceOptimizerBehaviour::FpsText(float fps, float quality) {
    return fmt::format("FPS: {} Q:{}%", Format::Custom(fps, "0."), Format::Custom(quality * 100.0f, "0."));
}

void PerformanceOptimizerBehaviour::Awake() {
    // One small dimension is enough: 1080x1920 counts as large, 720x1600 as small.
    const bool small = Screen::height() <= kSmallScreenHeight || Screen::width() <= kSmallScreenWidth;
    _enableShadowsAndAAOptimization = !small;
    SwitchShadowsAndAA(!small);
    _currentQuality = RenderSettings::renderScale();
    UpdateLabel();
}

void PerformanceOptimizerBehaviour::Update() {
    // Each frame closes a tenth of the gap to the real frame time. From 0, steady 0.02 s frames
    // first give 0.002, read as 500 fps, so early values are too high to act on.
    _deltaTime += (Time::unscaledDeltaTime() - _deltaTime) * kSmoothing;
    _currentFps = _deltaTime > 0.0f ? 1.0f / _deltaTime : 0.0f;
    const int frame = Time::frameCount();
    if (frame >= kFirstCheckFrame && frame % kCheckEveryFrames == 0 && enableOptimization) {
        _currentQuality = RenderSettings::renderScale();
        const float fps = _currentFps;
        if (fps < static_cast<float>(targetFps) && _currentQuality > minQuality) {
            DecreaseQuality();
        } else if (fps > static_cast<float>(targetFps) && _currentQuality < maxQuality) {
            IncreaseQuality();
        }
    }
    UpdateLabel();
}

void PerformanceOptimizerBehaviour::DecreaseQuality() {
    SetQuality(_currentQuality - kQualityStep);
    // Update stops calling this once quality is at the floor, so the effects go off on the step
    // that reaches it.
    if (_currentQuality <= minQuality && _currentFps < static_cast<float>(targetFps) &&
        _enableShadowsAndAAOptimization) {
        SwitchShadowsAndAA(false);
    }
}

void PerformanceOptimizerBehaviour::IncreaseQuality() {
    SetQuality(_currentQuality + kQualityStep);
    // With a maximum of 1.0 the effects return on a step such as 0.90 to 0.95. The distance from
    // the floor, where they go off, keeps them from flipping back and forth.
    if (_currentQuality > maxQuality - 0.1f && _enableShadowsAndAAOptimization) SwitchShadowsAndAA(true);
}

void PerformanceOptimizerBehaviour::SetQuality(float quality) {
    // std::clamp requires `minQuality` not to exceed `maxQuality`.
    _currentQuality = std::clamp(quality, minQuality, maxQuality);
    RenderSettings::SetRenderScale(_currentQuality);
}

void PerformanceOptimizerBehaviour::SwitchShadowsAndAA(bool on) {
    const int samples = on ? kAntiAliasingSamples : 0;
    // Nothing to do when both are already as wanted. (Looking at the shadows too matters: the
    // render settings start with shadows on and anti-aliasing off, which a small screen must
    // still switch off.)
    if (RenderSettings::antiAliasing() == samples && RenderSettings::mainLightShadows() == on) return;
    RenderSettings::SetAntiAliasing(samples);
    RenderSettings::SetMainLightShadows(on);
}

void PerformanceOptimizerBehaviour::UpdateLabel() {
    Label* label = fpsLabel.Get();
    if (label == nullptr) return;
    if (label->gameObject()->activeSelf() != showFps) label->gameObject()->SetActive(showFps);
    if (!showFps) return;
    // A fiftieth of the screen height in pixels, in the canvas's reference units.
    const float pixelsPerUnit = std::max(1, Screen::width()) / 1080.0f;
    // 1080x1920 gives 38.4 / 1, set as 38; 1440x2560 gives 51.2 / 1.333, also 38.
    label->SetFontSize(static_cast<int>(std::lround(Screen::height() / 50.0f / pixelsPerUnit)));
    std::string text = FpsText(_currentFps, _currentQuality);
    if (text != label->text()) label->SetText(std::move(text));
}

}  // namespace kestrel
