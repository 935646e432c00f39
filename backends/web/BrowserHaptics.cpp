/*
 * Maps each haptic impulse to vibration timings and passes them to navigator.vibrate, doing
 * nothing where the page lacks it.
 */
#include "backends/web/BrowserHaptics.h"

#include <emscripten/emscripten.h>

namespace kestrel {

namespace {

// Milliseconds on, off, on (off 0: one pulse).
struct Pattern {
    int on, off, again;
};

Pattern PatternOf(HapticImpulse impulse) {
    switch (impulse) {
        case HapticImpulse::Light: return {10, 0, 0};
        case HapticImpulse::LightNotification: return {10, 0, 0};
        case HapticImpulse::Medium: return {25, 0, 0};
        case HapticImpulse::Success: return {15, 60, 15};
        case HapticImpulse::Failure: return {40, 50, 40};
    }
    // Reached only by a value outside the cases above, which gets the light tap.
    return {10, 0, 0};
}

}  // namespace

void BrowserHaptics::Play(HapticImpulse impulse) {
    const Pattern p = PatternOf(impulse);
    // clang-format off
    EM_ASM({
        if (typeof navigator === 'undefined' || !navigator.vibrate) return;
        try {
            // Medium has no off time and calls vibrate(25); Success calls vibrate([15, 60, 15]).
            navigator.vibrate($1 > 0 ? [$0, $1, $2] : $0);
        } catch (e) {
        }
    }, p.on, p.off, p.again);
    // clang-format on
}

}  // namespace kestrel
