#pragma once

#include "engine/tween/InlineFunction.h"

namespace kestrel {

// Getters, setters and callbacks of tweens: up to 48 bytes of captures stay inside the tween.
template <class Signature>
using TweenFunction = InlineFunction<Signature, 48>;
using TweenCallback = TweenFunction<void()>;

// How a tween with several loops starts each new cycle.
enum class LoopType {
    // Jump back to the start values.
    Restart,
    // Play the odd cycles backwards.
    Yoyo,
    // Add the whole change again on each cycle.
    Incremental,
};

enum class RotateMode {
    // The end angles are taken modulo 360 and reached by the shortest way round.
    Fast,
    // Turns by exactly end - start degrees, which may be more than a full turn.
    FastBeyond360,
    // Always relative: turns by the given angles about the parent's (or world) axes.
    WorldAxisAdd,
    // Always relative: turns by the given angles about the object's own axes.
    LocalAxisAdd,
};

// Which component a look-at leaves out of the direction (Y keeps the object upright).
enum class AxisConstraint { None, X, Y, Z };

enum class PathType { Linear, CatmullRom };

}  // namespace kestrel
