#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

namespace kestrel {

class Sequence;
class TweenManager;

// The common part of every value animation (tweeners and sequences): timing, loops, delay,
// callbacks and the controls. Tweens are created by the `Tweens` builders and owned by the
// TweenManager; keep a TweenHandle, never a pointer or reference, past the current call.
//
// Controls are no-ops on a dead tween. A tween nested in a sequence is driven by it and ignores
// the controls (Kill logs a warning).
class Tween {
public:
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    // Tweens live in pooled storage: making one each frame does not touch the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // Kills the tween; with `complete` it first jumps to its end, firing OnComplete (but not
    // OnStepComplete nor a sequence's callbacks). An endless tween is just killed.
    void Kill(bool complete = false);
    // Jumps to the end (no effect on endless tweens). Only `withCallbacks` fires
    // OnStepComplete and the callbacks of a sequence on the way.
    void Complete(bool withCallbacks = false);
    void Pause();
    void Play();
    // Back to the start (and before the delay with `includeDelay`), then playing.
    void Restart(bool includeDelay = true);
    // Jumps to `position` seconds (loops included) without firing OnStepComplete.
    void Goto(float position, bool andPlay = false);

    bool IsActive() const { return active_ && !despawned_; }
    bool IsPlaying() const { return IsActive() && isPlaying_; }
    bool IsComplete() const { return IsActive() && isComplete_; }
    bool IsSequenced() const { return isSequenced_; }
    // Infinity for endless tweens when loops are included.
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const { return completedLoops_; }
    int Loops() const { return loops_; }
    float Delay() const { return delay_; }
    Ease ease() const { return ease_; }
    TweenHandle handle() const { return TweenHandle(*this); }

protected:
    enum class UpdateMode { Update, Goto };

    Tween(TweenManager& manager, bool isSequence, float duration);

    // Reads the start values (once, when the tween first plays after its delay). False when the
    // tween cannot run (its target is gone); it is then killed silently.
    virtual bool Startup() = 0;
    // Writes the values for the current position. True when the tween failed and must die.
    virtual bool ApplyTween(float prevPosition, int prevCompletedLoops, int newCompletedSteps, bool useInversePosition,
                            UpdateMode mode) = 0;
    // Any callback at all, including a sequence's inserted ones.
    virtual bool HasCallbacks() const;

    // Option setters shared by the fluent TweenSettings front.
    void DoSetEase(Ease ease, float overshootOrAmplitude, float period);
    void DoSetLoops(int loops, LoopType type);
    void DoSetRelative(bool relative);
    void DoSetAutoKill(bool autoKill);
    void DoSetTarget(Object* target);
    void DoSetLink(Object* link);
    void AttachTarget(Object* target);

    bool TargetsAlive() const;
    // Back to the state of a tween just made, options kept, for a new end value; false when the
    // tween cannot be retargeted (see TweenHandle::Retarget).
    bool RewindForRetarget();
    virtual bool RetargetEnd(const Vec3&) { return false; }
    virtual bool RetargetEnd(float) { return false; }
    // Runs a callback; an exception it throws is logged and the tween goes on.
    static void Fire(const TweenCallback& callback);
    // Loop cycles to add for incremental loops (the tween's own and its sequence's).
    int IncrementalCycles() const;
    float FullDuration() const;

    TweenManager* manager_;
    std::uint32_t slot_ = 0;
    std::uint32_t serial_ = 0;
    std::size_t listIndex_ = 0;

    ObjectHandle target_ = 0;
    ObjectHandle link_ = 0;
    bool hasTarget_ = false;
    bool hasIntId_ = false;
    bool hasStringId_ = false;
    int intId_ = 0;
    std::string stringId_;

    Ease ease_;
    float overshoot_ = kDefaultOvershoot;
    float period_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    float delay_ = 0.0f;
    float elapsedDelay_ = 0.0f;
    float duration_ = 0.0f;
    float position_ = 0.0f;
    int completedLoops_ = 0;

    const bool isSequence_;
    bool isRelative_ = false;
    bool isFrom_ = false;
    bool hasManualStart_ = false;
    bool autoKill_ = true;
    bool unscaled_ = false;

    bool active_ = true;
    bool despawned_ = false;
    bool killQueued_ = false;
    bool isPlaying_ = true;
    bool creationLocked_ = false;
    bool startupDone_ = false;
    bool playedOnce_ = false;
    bool delayComplete_ = true;
    bool isComplete_ = false;
    bool isBackwards_ = false;
    bool isSequenced_ = false;

    Sequence* parent_ = nullptr;

    TweenCallback onStart_;
    TweenCallback onPlay_;
    TweenCallback onUpdate_;
    TweenCallback onStepComplete_;
    TweenCallback onComplete_;
    TweenCallback onKill_;

private:
    friend class Sequence;
    friend class TweenHandle;
    friend class TweenManager;
    friend class Tweens;

    float UpdateDelay(float elapsed);
    // Moves to a state and fires the callbacks of that move; true when the tween must die.
    bool DoGoto(float toPosition, int toCompletedLoops, UpdateMode mode);
    bool GotoInternal(float to, bool andPlay, UpdateMode mode);
    void CompleteInternal(UpdateMode mode);
};

}  // namespace kestrel
