#pragma once

#include "engine/core/Component.h"

namespace kestrel {

// The ear of the scene. Sound is not positional, so the component itself only marks where the
// listener sits; the global volume and pause live in the current engine's AudioSystem and are
// reset with it. Without a running engine the getters read the defaults and setters do nothing.
class AudioListener : public Component {
public:
    // 0..1, scales everything heard; 1 by default.
    static float volume();
    static void SetVolume(float volume);
    // Pauses every source (their positions hold) until cleared.
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace kestrel
