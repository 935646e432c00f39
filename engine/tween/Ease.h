#pragma once

namespace kestrel {

// The standard Penner curves. Sequences default to Linear, every other tween to OutQuad.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for `time` seconds into `duration`: 0 at the start and 1 at the end (Back and
// Elastic overshoot in between). `overshootOrAmplitude` is the Back overshoot or the Elastic
// amplitude; `period` is the Elastic period in seconds, 0 meaning 0.3 x duration. A duration of
// zero or less always gives 1, so such tweens jump to their end.
float EvaluateEase(Ease ease, float time, float duration, float overshootOrAmplitude = kDefaultOvershoot,
                   float period = 0.0f);

}  // namespace kestrel
