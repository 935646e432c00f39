#pragma once

#include <cstdint>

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
