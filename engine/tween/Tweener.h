#pragma once

#include "engine/tween/TweenSettings.h"

namespace kestrel {

// A tween that animates one value from its start (read when the tween first plays, after its
// delay) to an end value. Default ease OutQuad.
class Tweener : public TweenSettings<Tweener> {
public:
    // Plays once, before the first loop. Ignored after the first update.
    Tweener& SetDelay(float seconds);
    // Plays from the end value (or current + end when `relative`) back to the current value.
    // Unlike the start of a normal tween, the from value is written at once.
    Tweener& From(bool relative = false);

protected:
    Tweener(TweenManager& manager, float duration);

    // Reads the start values and computes the change; false when the target is gone.
    virtual bool StartupValues() = 0;
    // Writes the value at `position` seconds into the current cycle.
    virtual void Evaluate(float position) = 0;
    // Writes the from value now; false when this kind of tween cannot play from.
    virtual bool SetFrom(bool relative) { return false; }

    float EaseAt(float position) const { return EvaluateEase(ease_, position, duration_, overshoot_, period_); }

private:
    bool Startup() final;
    bool ApplyTween(float prevPosition, int prevCompletedLoops, int newCompletedSteps, bool useInversePosition,
                    UpdateMode mode) final;
};

}  // namespace kestrel
