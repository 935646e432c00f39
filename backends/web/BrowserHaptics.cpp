#include "backends/web/BrowserHaptics.h"

#include <emscripten/emscripten.h>

namespace kestrel {

void BrowserHaptics::Play(HapticImpulse impulse) {
    // Milliseconds on, off, on: one short tap for the light kinds, a firmer one for medium, a
    // double tap for success and a triple buzz for failure.
    int on = 10, off = 0, again = 0;
    switch (impulse) {
        case HapticImpulse::Light: case HapticImpulse::LightNotification: on = 10; break;
        case HapticImpulse::Medium: on = 25; break;
        case HapticImpulse::Success: on = 15; off = 60; again = 15; break;
        case HapticImpulse::Failure: on = 40; off = 50; again = 40; break;
    }
    EM_ASM(
        {
            if (typeof navigator === 'undefined' || !navigator.vibrate) return;
            try {
                navigator.vibrate($1 > 0 ? [ $0, $1, $2 ] : $0);
            } catch (e) {
            }
        },
        on, off, again);
}

}  // namespace kestrel
