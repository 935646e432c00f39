#include "game/behaviours/game/combat/SlowMotion.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace kestrel {

void SlowMotion::SetTimeScale(float scale, float defaultFixedDeltaTime) {
    Time::SetTimeScale(scale);
    Time::SetFixedDeltaTime(defaultFixedDeltaTime * scale);
}

void SlowMotion::React(float factor, float defaultFixedDeltaTime, std::vector<TweenHandle>& tweens) {
    // The animations touch only the clock, so they may outlive the character that started
    // them and still bring the game back to full speed.
    auto setter = [defaultFixedDeltaTime](float scale) { SetTimeScale(scale, defaultFixedDeltaTime); };
    std::erase_if(tweens, [](const TweenHandle& t) { return !t.IsActive(); });
    // Room for a few reactions at once, made on the first.
    if (tweens.capacity() < kHandlesAtOnce) tweens.reserve(kHandlesAtOnce);
    tweens.push_back(
        Tweens::ToFloat([] { return Time::timeScale(); }, setter, factor, kDownSeconds).SetEase(Ease::OutSine));
    tweens.push_back(Tweens::ToFloat([] { return Time::timeScale(); }, setter, 1.0f, kUpSeconds)
                         .SetDelay(kHoldSeconds)
                         .SetEase(Ease::OutSine));
}

void SlowMotion::Reset(float defaultFixedDeltaTime, std::vector<TweenHandle>& tweens) {
    for (const TweenHandle& tween : tweens) tween.Kill();
    tweens.clear();
    SetTimeScale(1.0f, defaultFixedDeltaTime);
}

}  // namespace kestrel
