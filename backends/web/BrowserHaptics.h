#pragma once

#include "engine/services/Haptics.h"

namespace kestrel {

// Impulses as short patterns of the page's vibration API (one tap for the light kinds, a firmer
// one for medium, a double tap for success, a longer double buzz for failure), where the device
// has one; desktops and some browsers ignore them.
class BrowserHaptics final : public Haptics {
protected:
    void Play(HapticImpulse impulse) override;
};

}  // namespace kestrel
