#pragma once

#include <string_view>
#include <utility>

#include "engine/tween/Tween.h"

namespace kestrel {

// The fluent options shared by tweeners and sequences; each returns the tween itself so that
// calls chain. Loops, relative and auto-kill are frozen once the tween has first updated.
template <class Self>
class TweenSettings : public Tween {
public:
    Self& SetEase(Ease ease) {
        DoSetEase(ease, kDefaultOvershoot, 0.0f);
        return self();
    }
    // `overshoot` for the Back curves, the amplitude for the Elastic ones.
    Self& SetEase(Ease ease, float overshoot) {
        DoSetEase(ease, overshoot, 0.0f);
        return self();
    }
    Self& SetEase(Ease ease, float amplitude, float period) {
        DoSetEase(ease, amplitude, period);
        return self();
    }
    // -1 loops forever, 0 counts as 1.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        DoSetLoops(loops, type);
        return self();
    }
    // The end value is an offset from the start value (read when the tween starts).
    Self& SetRelative(bool relative = true) {
        DoSetRelative(relative);
        return self();
    }
    // Unscaled tweens run on real time and keep going at time scale 0.
    Self& SetUpdate(bool unscaled) {
        unscaled_ = unscaled;
        return self();
    }
    Self& SetId(int id) {
        intId_ = id;
        hasIntId_ = true;
        return self();
    }
    Self& SetId(std::string_view id) {
        stringId_ = id;
        hasStringId_ = true;
        return self();
    }
    // The object Kill(target), IsTweening(target) and Complete(target) find this tween by. Its
    // destruction kills the tween.
    Self& SetTarget(Object* target) {
        DoSetTarget(target);
        return self();
    }
    // Kills the tween when `link` is destroyed.
    Self& SetLink(Object* link) {
        DoSetLink(link);
        return self();
    }
    Self& SetAutoKill(bool autoKill = true) {
        DoSetAutoKill(autoKill);
        return self();
    }

    // Callbacks, in the order they fire within one update: OnStart (once, after the delay),
    // OnPlay, OnUpdate (after the values are written), OnStepComplete (once per finished
    // cycle), OnComplete; OnKill after the tween loop when the tween dies.
    Self& OnStart(TweenCallback callback) {
        onStart_ = std::move(callback);
        return self();
    }
    Self& OnPlay(TweenCallback callback) {
        onPlay_ = std::move(callback);
        return self();
    }
    Self& OnUpdate(TweenCallback callback) {
        onUpdate_ = std::move(callback);
        return self();
    }
    Self& OnStepComplete(TweenCallback callback) {
        onStepComplete_ = std::move(callback);
        return self();
    }
    Self& OnComplete(TweenCallback callback) {
        onComplete_ = std::move(callback);
        return self();
    }
    Self& OnKill(TweenCallback callback) {
        onKill_ = std::move(callback);
        return self();
    }

protected:
    using Tween::Tween;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace kestrel
