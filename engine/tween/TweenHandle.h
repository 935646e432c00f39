#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace kestrel {

class Tween;

// A small copyable reference to a tween, safe to keep in a behaviour after the tween has died:
// every call on a dead tween is a no-op and IsActive() reads false.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(const Tween& tween);

    void Kill(bool complete = false) const;
    void Complete(bool withCallbacks = false) const;
    void Pause() const;
    void Play() const;
    void Restart(bool includeDelay = true) const;
    void Goto(float position, bool andPlay = false) const;
    // Points a running value or look-at tween at a new end (a value, or the point to face), as
    // if it had just been made with its options: the start is read again at its next update and
    // its time starts over. A tween that follows a moving target is retargeted every frame this
    // way instead of being made anew. False, with nothing changed, for a dead tween, a sequence
    // or a tween nested in one, a From tween, a tween of another value type, or while the tween
    // loop is running (its callbacks): make a new tween then.
    bool Retarget(const Vec3& end) const;
    bool Retarget(float end) const;

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Forgets the tween (it keeps running).
    void Reset() { *this = TweenHandle(); }

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    Tween* Get() const;

    std::uint32_t slot_ = 0;
    std::uint32_t serial_ = 0;
};

}  // namespace kestrel
