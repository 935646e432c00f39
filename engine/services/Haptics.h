/*
 * Funnels the named impulses through Trigger, which checks the switch and passes them on to the
 * subclass's Play.
 */
#pragma once

#include <string_view>

namespace kestrel {

enum class HapticImpulse { Light, Medium, Success, Failure, LightNotification };

std::string_view HapticImpulseName(HapticImpulse impulse);

// Short vibrations. While the global switch is off every impulse is dropped.
class Haptics {
public:
    virtual ~Haptics() = default;

    void Light() { Trigger(HapticImpulse::Light); }
    void Medium() { Trigger(HapticImpulse::Medium); }
    void Success() { Trigger(HapticImpulse::Success); }
    void Failure() { Trigger(HapticImpulse::Failure); }
    void LightNotification() { Trigger(HapticImpulse::LightNotification); }
    void Trigger(HapticImpulse impulse) {
        if (enabled_) Play(impulse);
    }

    bool enabled() const { return enabled_; }
    // Takes effect from the next Trigger; impulses dropped while off are not kept for later.
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    static Haptics& Current();

protected:
    // Trigger calls this only while the switch is on, so an implementation need not check it
    // again.
    virtual void Play(HapticImpulse impulse) = 0;

private:
    bool enabled_ = true;
};

}  // namespace kestrel
