/*
 * Keeps the playback state shared by tweeners and sequences: position in the cycle, completed
 * loops, delay and flags. Complete, Restart and Goto all lead to DoGoto, which checks the targets,
 * runs Startup if needed, stores the new state, has ApplyTween write the values and then fires
 * callbacks. A true result means the tween must die: the controls here hand it to the manager,
 * while a sequence decides for its nested tweens. Callbacks may kill the tween, so DoGoto checks
 * IsActive after each one.
 */
#include "engine/tween/Tween.h"

#include <climits>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/internal/TweenPool.h"

namespace kestrel {

void* Tween::operator new(std::size_t size) { return tween_pool::Allocate(size); }

// The virtual destructor makes a delete through a Tween pointer pass the derived object's size,
// matching the size given to Allocate.
void Tween::operator delete(void* block, std::size_t size) noexcept { tween_pool::Release(block, size); }

namespace {
// NaN and infinities become 0 too; an endless tween is expressed by loops_ == -1, not by its
// duration.
float Sanitize(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }
}  // namespace

Tween::Tween(TweenManager& manager, bool isSequence, float duration)
    : manager_(&manager),
      ease_(isSequence ? Ease::Linear : Ease::OutQuad),
      duration_(Sanitize(duration)),
      isSequence_(isSequence) {}

Tween::~Tween() = default;

bool Tween::HasCallbacks() const {
    return onStart_ || onPlay_ || onUpdate_ || onStepComplete_ || onComplete_ || onKill_;
}

// Not blocked by creationLocked_, unlike the loop, relative and auto-kill setters, so the curve
// can change during play.
void Tween::DoSetEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease;
    overshoot_ = std::isfinite(overshootOrAmplitude) ? overshootOrAmplitude : kDefaultOvershoot;
    period_ = std::isfinite(period) && period > 0.0f ? period : 0.0f;
}

void Tween::DoSetLoops(int loops, LoopType type) {
    if (creationLocked_) return;
    // Anything below -1 means endless, and 0 plays once.
    if (loops < -1) loops = -1;
    else if (loops == 0) loops = 1;
    loops_ = loops;
    loopType_ = type;
}

void Tween::DoSetRelative(bool relative) {
    if (creationLocked_) return;
    isRelative_ = relative;
}

void Tween::DoSetAutoKill(bool autoKill) {
    if (creationLocked_) return;
    autoKill_ = autoKill;
}

void Tween::DoSetTarget(Object* target) {
    target_ = target != nullptr ? target->handle() : 0;
    // Passing null drops the target check altogether, the opposite of AttachTarget.
    hasTarget_ = target != nullptr;
}

void Tween::DoSetLink(Object* link) { link_ = link != nullptr ? link->handle() : 0; }

void Tween::AttachTarget(Object* target) {
    // Shortcuts always animate a target: a missing one makes the tween die at its first update.
    target_ = target != nullptr ? target->handle() : 0;
    hasTarget_ = true;
}

bool Tween::TargetsAlive() const {
    if (hasTarget_ && ObjectTable::Resolve(target_) == nullptr) return false;
    if (link_ != 0 && ObjectTable::Resolve(link_) == nullptr) return false;
    return true;
}

void Tween::Fire(const TweenCallback& callback) {
    // An exception let out here would leave DoGoto with the new position stored but its later
    // callbacks unfired.
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error("A tween callback failed: {}", e.what());
    } catch (...) {
        Log::Error("A tween callback failed");
    }
}

int Tween::IncrementalCycles() const {
    // At the end of a cycle the next one has not begun yet.
    auto finished = [](const Tween& t) {
        // Position 2 of 2 with one completed loop counts as 0 finished cycles. The eased progress
        // is already at its end there, so counting the loop as well would add the change twice.
        return t.position_ >= t.duration_ && t.completedLoops_ > 0 ? t.completedLoops_ - 1 : t.completedLoops_;
    };
    int cycles = loopType_ == LoopType::Incremental ? finished(*this) : 0;
    if (parent_ != nullptr) {
        const Tween& p = *parent_;
        if (p.loopType_ == LoopType::Incremental) {
            // Each finished cycle of the sequence contains all of this tween's loops. With 3
            // incremental loops, 1 finished, in a sequence with 2 finished cycles, the result is 1
            // + 3 * 2 = 7.
            cycles += (loopType_ == LoopType::Incremental ? loops_ : 1) * finished(p);
        }
    }
    return cycles;
}

float Tween::FullDuration() const {
    return loops_ < 0 ? std::numeric_limits<float>::infinity() : duration_ * static_cast<float>(loops_);
}

float Tween::Duration(bool includeLoops) const { return includeLoops ? FullDuration() : duration_; }

float Tween::Elapsed(bool includeLoops) const {
    if (!includeLoops) return position_;
    // At a cycle's end the position already covers that cycle: duration 2, position 2 and one
    // completed loop give 2, not 4.
    const int loops = position_ >= duration_ ? completedLoops_ - 1 : completedLoops_;
    return static_cast<float>(loops > 0 ? loops : 0) * duration_ + position_;
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    if (includeLoops) {
        const float full = FullDuration();
        // Zero length would divide by zero, and an endless tween has no meaningful share, so both
        // report 0.
        if (!(full > 0.0f) || std::isinf(full)) return 0.0f;
        return Elapsed(true) / full;
    }
    return duration_ > 0.0f ? position_ / duration_ : 0.0f;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    if (isSequenced_) {
        Log::Warning("A tween inside a sequence cannot be killed on its own; kill its sequence");
        return;
    }
    if (complete) {
        CompleteInternal(UpdateMode::Goto);
        // With auto-kill on, completing has already killed the tween, and an OnComplete callback
        // may have done so too.
        if (!IsActive()) return;
    }
    manager_->KillTween(this);
}

void Tween::Complete(bool withCallbacks) {
    if (!IsActive() || isSequenced_) return;
    CompleteInternal(withCallbacks ? UpdateMode::Update : UpdateMode::Goto);
}

void Tween::CompleteInternal(UpdateMode mode) {
    // An endless tween has no end to jump to, and a completed one must not fire its callbacks
    // again.
    if (loops_ == -1 || isComplete_) return;
    const bool failed = DoGoto(duration_, loops_, mode);
    isPlaying_ = false;
    if (failed || autoKill_) manager_->KillTween(this);
}

void Tween::Pause() {
    if (!IsActive() || isSequenced_) return;
    isPlaying_ = false;
}

void Tween::Play() {
    if (!IsActive() || isSequenced_ || isPlaying_ || isComplete_) return;
    isPlaying_ = true;
    // Signals a resume only; the first OnPlay comes from DoGoto, once the delay is over.
    if (playedOnce_ && delayComplete_ && onPlay_) Fire(onPlay_);
}

bool Tween::RewindForRetarget() {
    // From tweens and manual starts do not take their start from the target's current value, and a
    // nested tween has a fixed place on its timeline, so none of them can be rewound this way.
    if (!IsActive() || isSequence_ || isSequenced_ || isFrom_ || hasManualStart_ || manager_->updating_) return false;
    position_ = 0.0f;
    completedLoops_ = 0;
    elapsedDelay_ = 0.0f;
    delayComplete_ = !(delay_ > 0.0f);
    creationLocked_ = false;
    // Makes the next DoGoto run Startup again, reading fresh start values. Clearing playedOnce_
    // below lets OnStart and OnPlay fire again too.
    startupDone_ = false;
    playedOnce_ = false;
    isComplete_ = false;
    isBackwards_ = false;
    isPlaying_ = true;
    return true;
}

void Tween::Restart(bool includeDelay) {
    if (!IsActive() || isSequenced_) return;
    const bool wasPaused = !isPlaying_;
    isBackwards_ = false;
    isPlaying_ = false;
    if (delay_ > 0.0f) {
        elapsedDelay_ = includeDelay ? 0.0f : delay_;
        delayComplete_ = !includeDelay;
    }
    // A tween that never started has nothing to rewind, and reads its start values later.
    if (startupDone_ && (position_ > 0.0f || completedLoops_ > 0)) {
        // Goto mode keeps the rewind from firing step callbacks. playedOnce_ stays set, so OnStart
        // does not fire a second time.
        if (DoGoto(0.0f, 0, UpdateMode::Goto)) {
            manager_->KillTween(this);
            return;
        }
    }
    isComplete_ = false;
    isPlaying_ = true;
    if (wasPaused && playedOnce_ && delayComplete_ && onPlay_) Fire(onPlay_);
}

void Tween::Goto(float position, bool andPlay) {
    if (!IsActive() || isSequenced_) return;
    // Written as a negation so that NaN also becomes 0.
    if (!(position > 0.0f)) position = 0.0f;
    if (GotoInternal(position, andPlay, UpdateMode::Goto)) manager_->KillTween(this);
}

float Tween::UpdateDelay(float elapsed) {
    // Returns the time left over for playing: delay 1 and elapsed 1.25 give 0.25. Reaching the
    // delay exactly does not end it yet.
    if (elapsed > delay_) {
        elapsedDelay_ = delay_;
        delayComplete_ = true;
        return elapsed - delay_;
    }
    elapsedDelay_ = elapsed;
    return 0.0f;
}

bool Tween::GotoInternal(float to, bool andPlay, UpdateMode mode) {
    isPlaying_ = andPlay;
    delayComplete_ = true;
    elapsedDelay_ = delay_;
    int toLoops;
    float toPosition;
    // Avoids dividing by zero; one loop is counted, which completes a tween that has a single
    // loop.
    if (duration_ <= 0.0f) {
        toLoops = 1;
        toPosition = 0.0f;
    } else {
        const double cycles = static_cast<double>(to) / static_cast<double>(duration_);
        // Converting a double beyond the int range is undefined, hence the clamp. With duration 2,
        // going to 5 gives 2 loops and position 1.
        toLoops = cycles >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(cycles);
        toPosition = std::fmod(to, duration_);
    }
    // Past the last loop the tween rests at its end: with 2 loops of 2 seconds, going to 5 gives
    // loops 2, position 2.
    if (loops_ != -1 && toLoops >= loops_) {
        toLoops = loops_;
        toPosition = duration_;
    } else if (toPosition >= duration_) {
        toPosition = 0.0f;
    }
    return DoGoto(toPosition, toLoops, mode);
}

bool Tween::DoGoto(float toPosition, int toCompletedLoops, UpdateMode mode) {
    if (!TargetsAlive()) return true;
    if (!startupDone_ && !Startup()) return true;
    // A jump before the first update leaves playedOnce_ unset, so OnStart and OnPlay still fire
    // when normal play begins.
    if (!playedOnce_ && mode == UpdateMode::Update) {
        playedOnce_ = true;
        if (onStart_) {
            Fire(onStart_);
            if (!IsActive()) return true;
        }
        if (onPlay_) {
            Fire(onPlay_);
            if (!IsActive()) return true;
        }
    }

    const float prevPosition = position_;
    const int prevCompletedLoops = completedLoops_;
    completedLoops_ = toCompletedLoops;
    // Needs the old position_, so it must come before the assignment below.
    const bool wasRewound = position_ <= 0.0f && prevCompletedLoops <= 0;
    const bool wasComplete = isComplete_;
    if (loops_ != -1) isComplete_ = completedLoops_ == loops_;

    int newCompletedSteps = 0;
    if (mode == UpdateMode::Update) {
        if (isBackwards_) {
            // Going backwards, reaching the very start counts as a step even though the loop count
            // does not drop.
            newCompletedSteps = completedLoops_ < prevCompletedLoops ? prevCompletedLoops - completedLoops_
                                                                     : (toPosition <= 0.0f && !wasRewound ? 1 : 0);
        } else {
            newCompletedSteps = completedLoops_ > prevCompletedLoops ? completedLoops_ - prevCompletedLoops : 0;
        }
    } else if (isSequence_) {
        newCompletedSteps = std::abs(prevCompletedLoops - toCompletedLoops);
    }

    // The end of one cycle and the start of the next are the same moment: keep it at the end.
    position_ = toPosition;
    if (position_ > duration_) {
        position_ = duration_;
    } else if (position_ <= 0.0f) {
        // Two loops at position 0 are stored as two loops at position = duration. Elapsed,
        // IncrementalCycles and the sequence's split all rely on this form.
        position_ = completedLoops_ > 0 || isComplete_ ? duration_ : 0.0f;
    }

    if (isPlaying_) isPlaying_ = isBackwards_ ? !(completedLoops_ == 0 && position_ <= 0.0f) : !isComplete_;

    const bool hasLoops = loops_ == -1 || loops_ > 1;
    // At a cycle's end the count already includes that cycle, so the parity test flips: with 1
    // loop completed, position = duration belongs to forward cycle 0, while a smaller position
    // belongs to mirrored cycle 1.
    const bool useInverse = hasLoops && loopType_ == LoopType::Yoyo &&
                            (position_ < duration_ ? completedLoops_ % 2 != 0 : completedLoops_ % 2 == 0);
    // Values are written before the callbacks below, so these see the new state.
    if (ApplyTween(prevPosition, prevCompletedLoops, newCompletedSteps, useInverse, mode)) return true;

    if (onUpdate_) {
        Fire(onUpdate_);
        if (!IsActive()) return true;
    }
    if (newCompletedSteps > 0 && mode == UpdateMode::Update && onStepComplete_) {
        for (int i = 0; i < newCompletedSteps; ++i) {
            Fire(onStepComplete_);
            if (!IsActive()) return true;
        }
    }
    // Fires only on the change to complete, for jumps as well as updates.
    if (isComplete_ && !wasComplete && onComplete_) {
        Fire(onComplete_);
        if (!IsActive()) return true;
    }
    return autoKill_ && isComplete_;
}

}  // namespace kestrel
