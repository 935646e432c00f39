#pragma once

#include "engine/services/Haptics.h"

namespace kestrel {

// Impulses as short patterns of the page's vibration API, where the device has one (phones;
// desktops and some browsers ignore them).
class BrowserHaptics final : public Haptics {
protected:
    void Play(HapticImpulse impulse) override;
};

}  // namespace kestrel
