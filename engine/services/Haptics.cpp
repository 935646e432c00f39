/*
 * Gives impulses their text names and looks up the current haptics through Services.
 */
#include "engine/services/Haptics.h"

#include "engine/services/Services.h"

namespace kestrel {

std::string_view HapticImpulseName(HapticImpulse impulse) {
    switch (impulse) {
        case HapticImpulse::Light: return "light";
        case HapticImpulse::Medium: return "medium";
        case HapticImpulse::Success: return "success";
        case HapticImpulse::Failure: return "failure";
        case HapticImpulse::LightNotification: return "light_notification";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

Haptics& Haptics::Current() { return Services::haptics(); }

}  // namespace kestrel
