/*
 * FadeOut records the graphics with their starting alphas, Update advances the clock, and Apply
 * scales those recorded alphas, so rounding does not build up from frame to frame.
 */
#include "game/utils/ScreenFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace kestrel {

void ScreenFade::FadeOut(float seconds, std::function<void()> onDone) {
    _graphics.clear();
    for (Graphic* graphic : gameObject()->GetComponentsInChildren<Graphic>(true))
        _graphics.push_back({Ref<Graphic>(graphic), graphic->color().a});
    _onDone = std::move(onDone);
    _seconds = std::max(seconds, 1e-3f);
    _elapsed = 0.0f;
    _fading = true;
}

void ScreenFade::Cancel() {
    _fading = false;
    _onDone = nullptr;
}

void ScreenFade::Update() {
    if (!_fading) return;
    _elapsed += std::min(Time::unscaledDeltaTime(), kMaxStep);
    const float fraction = std::min(_elapsed / _seconds, 1.0f);
    Apply(fraction);
    if (fraction < 1.0f) return;
    _fading = false;
    // The callback is taken out and the state cleared before it runs, so it can start a new fade
    // without losing that fade's callback.
    std::function<void()> done = std::move(_onDone);
    _onDone = nullptr;
    gameObject()->SetActive(false);
    if (done) done();
}

// Halfway through, `left` is 0.25, so a starting alpha of 0.8 becomes 0.2.
void ScreenFade::Apply(float fraction) {
    // Out-quad, the curve of the game's other fades.
    const float left = (1.0f - fraction) * (1.0f - fraction);
    for (const Faded& f : _graphics) {
        Graphic* graphic = f.graphic.Get();
        if (graphic == nullptr) continue;
        Color c = graphic->color();
        c.a = f.alpha * left;
        graphic->SetColor(c);
    }
}

}  // namespace kestrel
