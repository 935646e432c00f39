#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace kestrel {

class DraggableSuitBehaviour;
class Driver;
class StoreBehaviour;

// Dresses the character in the garage the way a player does: for each dressing step it pages
// the table with the arrow buttons to the first item that can be put on and pulls that item
// onto the character. One gesture (or one frame of waiting) per Step.
class GarageDresser {
public:
    // A pull upwards over a third of the screen: far enough towards the character from any row.
    static constexpr float kPullReferencePixels = 700.0f;
    static constexpr double kPullSeconds = 0.6;
    // How long one step may take before the dresser gives up.
    static constexpr double kStepTimeoutSeconds = 6.0;

    // False once dressing cannot go on; `error()` says why.
    bool Step(Driver& driver);
    // The suit is complete (the table has gone or has no step left).
    static bool Done();
    const std::string& error() const { return _error; }
    void Reset();

private:
    enum class Phase { Choose, Settle, Pull, WaitStep };

    Phase _phase = Phase::Choose;
    Ref<DraggableSuitBehaviour> _item;
    int _step = 0;
    int _waitFrames = 0;
    int _stepFrames = 0;
    std::string _error;
};

}  // namespace kestrel
