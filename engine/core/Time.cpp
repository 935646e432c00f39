/*
 * Answers time queries from the TimeState of the current engine, or from one static fallback state
 * when there is no engine. Getters and setters alike go through state(), and inside a fixed step
 * deltaTime and time switch to the fixed values. The setters ignore or clamp unusable input.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace kestrel {

namespace {
Engine::TimeState& state() {
    static Engine::TimeState fallback;
    Engine* e = Engine::Current();
    return e ? e->time() : fallback;
}
}  // namespace

float Time::deltaTime() {
    const auto& t = state();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    const auto& t = state();
    // Undoes the scale inside a fixed step: a step of 0.02 at scale 0.5 gives 0.04. A scale of 0
    // cannot be divided by, so the frame's value is used.
    return t.inFixedStep && t.timeScale > 0 ? t.fixedDeltaTime / t.timeScale : t.unscaledDeltaTime;
}
float Time::time() {
    const auto& t = state();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
float Time::fixedUnscaledTime() { return static_cast<float>(state().fixedUnscaledTime); }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f && std::isfinite(seconds)) state().fixedDeltaTime = seconds;
}
float Time::timeScale() { return state().timeScale; }
void Time::SetTimeScale(float scale) {
    if (scale >= 0.0f && std::isfinite(scale)) state().timeScale = scale;
}
float Time::maximumDeltaTime() { return state().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
    auto& t = state();
    // Raised to at least one fixed step, as that step stands at the time of the call.
    if (std::isfinite(seconds)) t.maximumDeltaTime = std::max(seconds, t.fixedDeltaTime);
}
int Time::frameCount() { return static_cast<int>(state().frameCount); }
int Time::vSyncCount() { return state().vSyncCount; }
void Time::SetVSyncCount(int count) { state().vSyncCount = std::clamp(count, 0, 4); }
double Time::realtimeSinceStartup() { return state().realtime; }

}  // namespace kestrel
