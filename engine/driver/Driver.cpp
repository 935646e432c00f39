#include "engine/driver/Driver.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"

namespace kestrel {

Driver::Driver(Engine& engine, float frameSeconds) : engine_(engine), frameSeconds_(frameSeconds) {}

void Driver::AdvanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The wall clock moves with the frames, so timers measured in it see time pass.
        if (auto* fake = dynamic_cast<FakeClock*>(&Clock::Current())) fake->Advance(TimeSpan::FromSeconds(frameSeconds_));
        engine_.Tick(frameSeconds_);
    }
}

void Driver::AdvanceSeconds(double seconds) {
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    AdvanceFrames(static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-6)));
}

void Driver::SendToBackground() {
    engine_.SendApplicationFocus(false);
    engine_.SendApplicationPause(true);
}

void Driver::BringToForeground() {
    engine_.SendApplicationPause(false);
    engine_.SendApplicationFocus(true);
}

GameObject* Driver::Find(const std::string& nameOrPath) const { return GameObject::Find(nameOrPath); }

}  // namespace kestrel
