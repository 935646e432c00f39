/*
 * Shields callers from what derived tweens do in StartupValues, Evaluate and SetFrom. From,
 * Startup and ApplyTween each check that the targets are alive before calling their hook. An
 * exception thrown by a hook is logged and goes no further.
 */
#include "engine/tween/Tweener.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"

namespace kestrel {

Tweener::Tweener(TweenManager& manager, float duration) : TweenSettings<Tweener>(manager, false, duration) {}

Tweener& Tweener::SetDelay(float seconds) {
    if (creationLocked_) return *this;
    // NaN, infinite and negative delays become 0, which also marks the delay as complete.
    delay_ = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    delayComplete_ = delay_ <= 0.0f;
    return *this;
}

Tweener& Tweener::From(bool relative) {
    if (creationLocked_ || isFrom_ || !IsActive() || !TargetsAlive()) return *this;
    try {
        if (SetFrom(relative)) {
            // Set only after SetFrom succeeds: hasManualStart_ stops ValueTweener from reading its
            // start again.
            isFrom_ = true;
            hasManualStart_ = true;
        }
    } catch (const std::exception& e) {
        Log::Error("A tween could not read its target: {}", e.what());
    } catch (...) {
        Log::Error("A tween could not read its target");
    }
    return *this;
}

bool Tweener::Startup() {
    startupDone_ = true;
    if (!TargetsAlive()) return false;
    try {
        return StartupValues();
    } catch (const std::exception& e) {
        Log::Error("A tween could not read its start value: {}", e.what());
    } catch (...) {
        Log::Error("A tween could not read its start value");
    }
    return false;
}

bool Tweener::ApplyTween(float, int, int, bool useInversePosition, UpdateMode) {
    if (!TargetsAlive()) return true;
    try {
        // Played inversely, position 0.5 of duration 2 evaluates 1.5. Returning true means
        // failure, the reverse of Startup.
        Evaluate(useInversePosition ? duration_ - position_ : position_);
        return false;
    } catch (const std::exception& e) {
        Log::Error("A tween could not write its value: {}", e.what());
    } catch (...) {
        Log::Error("A tween could not write its value");
    }
    return true;
}

}  // namespace kestrel
