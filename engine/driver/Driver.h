#pragma once

#include <string>

namespace kestrel {

class Engine;
class GameObject;

// Drives a running engine the way a QA tool drives a device: advances time in fixed frames
// (moving an installed fake wall clock along), sends the app to the background and back, and
// finds objects. Input (taps, drags, the joystick) goes through the UI's event system.
class Driver {
public:
    explicit Driver(Engine& engine, float frameSeconds = 1.0f / 60.0f);

    Engine& engine() { return engine_; }
    float frameSeconds() const { return frameSeconds_; }

    void AdvanceFrames(int frames);
    void AdvanceSeconds(double seconds);
    // Frames until `done` returns true or `timeoutSeconds` have passed; true when done.
    template <class Pred>
    bool AdvanceUntil(Pred done, double timeoutSeconds) {
        const int limit = static_cast<int>(timeoutSeconds / frameSeconds_) + 1;
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            AdvanceFrames(1);
        }
        return done();
    }

    void SendToBackground();
    void BringToForeground();

    // An active object by name or slash path.
    GameObject* Find(const std::string& nameOrPath) const;

private:
    Engine& engine_;
    float frameSeconds_;
};

}  // namespace kestrel
