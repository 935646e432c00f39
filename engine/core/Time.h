#pragma once

#include <cstdint>

namespace kestrel {

// The clocks of the current frame. Inside FixedUpdate, deltaTime is the fixed step and time
// the fixed time.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float fixedUnscaledTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float timeScale();
    // Takes effect from the next frame. Negative values are ignored.
    static void SetTimeScale(float scale);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int frameCount();
    // Frames per vertical blank for the window backend (0 = no vsync).
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static double realtimeSinceStartup();
};

}  // namespace kestrel
