#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class Graphic;

// Fades every image and label under its object to alpha 0 on real time, then deactivates
// the object. A frame moves the fade on by at most kMaxStep: the long frame of a scene that
// has just been built (or drawn for the first time) cannot swallow the fade and leave the
// screen gone from one frame to the next.
class ScreenFade final : public Behaviour {
public:
    static constexpr float kMaxStep = 1.0f / 30.0f;

    // Starts the fade from the alphas the graphics have now; `onDone` runs once the object is
    // deactivated. A fade under way starts again.
    void FadeOut(float seconds, std::function<void()> onDone);
    // Stops a fade under way; the alphas stay where they are.
    void Cancel();
    bool isFading() const { return _fading; }

protected:
    void Update() override;

private:
    void Apply(float fraction);

    struct Faded {
        Ref<Graphic> graphic;
        float alpha;
    };
    std::vector<Faded> _graphics;
    std::function<void()> _onDone;
    float _seconds = 0.3f;
    float _elapsed = 0.0f;
    bool _fading = false;
};

}  // namespace kestrel
