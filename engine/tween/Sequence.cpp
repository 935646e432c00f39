/*
 * Lays tweens and callbacks out on a timeline and moves a playhead over it. The building methods
 * add items with a start and end in seconds, and Startup sorts them once and closes the list.
 * ApplyTween then turns each change of loop count and position into one or more one-way sweeps by
 * ApplyCycle, which drives the nested tweens through GotoInternal. A nested tween that fails ends
 * the sequence only if nothing else is left to run.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace kestrel {

namespace {
// NaN, infinities and negatives become 0; a NaN start would break the ordering the sort depends
// on.
float Sanitize(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }
}  // namespace

Sequence::Sequence(TweenManager& manager) : TweenSettings<Sequence>(manager, true, 0.0f) {}

bool Sequence::CanAdd(const Tween* tween) const {
    if (!IsActive() || creationLocked_ || startupDone_) {
        Log::Warning("A sequence cannot be changed once it has started");
        return false;
    }
    // Null stands for an interval or a callback: only the sequence's own state matters.
    if (tween == nullptr) return true;
    if (tween == this || !tween->IsActive() || tween->isSequenced_ || tween->creationLocked_ ||
        tween->manager_ != manager_) {
        Log::Warning("Only a new, unstarted tween that is in no other sequence can be added to a sequence");
        return false;
    }
    return true;
}

Sequence& Sequence::Append(Tween& tween) { return Insert(duration_, tween); }

Sequence& Sequence::Join(Tween& tween) { return Insert(lastInsertTime_, tween); }

Sequence& Sequence::Insert(float atPosition, Tween& tween) {
    if (!CanAdd(&tween)) return *this;
    // Ownership moves here before any field changes, so a refused detach leaves the tween as it
    // was. The reference stays valid because the object itself does not move.
    std::unique_ptr<Tween> owned = manager_->DetachForNesting(tween);
    if (!owned) return *this;
    // The nested tween's delay becomes part of its place on the timeline.
    const float at = Sanitize(atPosition) + tween.delay_;
    // Includes the delay: after a tween with delay 0.5 appended at 3, Join places the next one
    // from 3.5.
    lastInsertTime_ = at;
    tween.isSequenced_ = true;
    tween.creationLocked_ = true;
    tween.parent_ = this;
    // An endless tween would give an infinite end and duration_, so it gets a huge finite loop
    // count instead.
    if (tween.loops_ == -1) tween.loops_ = tween.duration_ > 0.0f ? INT_MAX : 1;
    // DoGoto returns true for a finished auto-kill tween, which ApplyCycle would take for a
    // failure.
    tween.autoKill_ = false;
    tween.delay_ = 0.0f;
    tween.elapsedDelay_ = 0.0f;
    tween.delayComplete_ = true;
    const float end = at + tween.FullDuration();
    if (end > duration_) duration_ = end;
    items_.push_back(Item{std::move(owned), {}, at, end});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!CanAdd(nullptr)) return *this;
    // An interval adds no item, only length. Join after it starts at the beginning of the gap,
    // Append at its end.
    lastInsertTime_ = duration_;
    duration_ += Sanitize(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (!CanAdd(nullptr)) return *this;
    const float shift = Sanitize(seconds);
    lastInsertTime_ = 0.0f;
    duration_ += shift;
    for (Item& item : items_) {
        item.start += shift;
        item.end += shift;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) { return InsertCallback(duration_, std::move(callback)); }

Sequence& Sequence::InsertCallback(float atPosition, TweenCallback callback) {
    if (!callback || !CanAdd(nullptr)) return *this;
    const float at = Sanitize(atPosition);
    lastInsertTime_ = at;
    items_.push_back(Item{nullptr, std::move(callback), at, at});
    if (duration_ < at) duration_ = at;
    return *this;
}

Sequence& Sequence::SetDelay(float seconds, bool asPrependedInterval) {
    if (creationLocked_) return *this;
    // Repeated calls add up on this path, while the plain delay below is replaced.
    if (asPrependedInterval) return PrependInterval(seconds);
    delay_ = Sanitize(seconds);
    delayComplete_ = delay_ <= 0.0f;
    return *this;
}

bool Sequence::HasCallbacks() const {
    if (Tween::HasCallbacks()) return true;
    for (const Item& item : items_) {
        if (!item.tween) return true;
    }
    return false;
}

bool Sequence::Startup() {
    // An empty sequence without callbacks has nothing to do.
    if (items_.empty() && !HasCallbacks()) return false;
    startupDone_ = true;
    // ApplyCycle stops at the first item starting past its target, so it needs this order.
    // Stability keeps items with equal starts in the order they were added.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
    if (isRelative_) {
        for (Item& item : items_) {
            // Set before the nested tween's own Startup, which reads the flag; a nested sequence
            // passes it on in turn.
            if (item.tween) item.tween->isRelative_ = true;
        }
    }
    return true;
}

float Sequence::Internal(int cycle, float local) const {
    const float d = duration_;
    const float eased = ease_ == Ease::Linear || d <= 0.0f ? local
                                                           : d * EvaluateEase(ease_, local, d, overshoot_, period_);
    // Odd yoyo cycles are mirrored after easing: with duration 4 and a linear ease, 1 second into
    // cycle 1 is timeline position 3.
    return loopType_ == LoopType::Yoyo && cycle % 2 != 0 ? d - eased : eased;
}

bool Sequence::ApplyTween(float prevPosition, int prevCompletedLoops, int, bool, UpdateMode mode) {
    const float d = duration_;
    // A cycle's end is stored as (next cycle, position = duration); read it as (cycle, end).
    auto split = [d](float position, int loops, int& cycle, float& local) {
        // With d = 2, position 2 and loops 1 give cycle 0 at 2, while position 0.5 and loops 1
        // give cycle 1 at 0.5.
        if (position >= d && loops > 0) {
            cycle = loops - 1;
            local = d;
        } else {
            cycle = loops;
            local = position;
        }
    };
    int prevCycle, newCycle;
    float prevLocal, newLocal;
    split(prevPosition, prevCompletedLoops, prevCycle, prevLocal);
    split(position_, completedLoops_, newCycle, newLocal);
    const bool fromStart = prevCycle == 0 && prevLocal <= 0.0f;

    // Jumps and backward moves skip this and take the single sweep at the end.
    if (mode == UpdateMode::Update && newCycle > prevCycle) {
        // Play out every cycle passed in this update, so each one's callbacks fire.
        if (ApplyCycle(Internal(prevCycle, prevLocal), Internal(prevCycle, d), mode, fromStart)) return true;
        // With duration 2 and Restart loops, going from 1.5 to 4.5 in total sweeps 1.5 to 2, then
        // 0 to 2, then 0 to 0.5, with a silent rewind before each new cycle.
        for (int cycle = prevCycle + 1; cycle <= newCycle; ++cycle) {
            if (!IsActive()) return true;
            if (loopType_ == LoopType::Restart && ApplyCycle(d, 0.0f, UpdateMode::Goto, false)) return true;
            const float end = cycle == newCycle ? newLocal : d;
            // A yoyo turn is not a new start: what sits at the turning point fired already.
            if (ApplyCycle(Internal(cycle, 0.0f), Internal(cycle, end), mode, loopType_ != LoopType::Yoyo)) return true;
        }
        return false;
    }
    return ApplyCycle(Internal(prevCycle, prevLocal), Internal(newCycle, newLocal), mode, fromStart);
}

bool Sequence::ApplyCycle(float from, float to, UpdateMode mode, bool includeStart) {
    const bool wasPlaying = isPlaying_;
    if (to >= from) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (!IsActive()) return true;
            // A callback may pause the sequence, which ends the sweep without counting as failure.
            // The state at entry matters because DoGoto clears isPlaying_ before the final sweep,
            // which must still run through.
            if (wasPlaying && !isPlaying_) return false;
            Item& item = items_[i];
            if (item.start > to) break;
            if (!item.tween) {
                // Callbacks fire on arrival, not on departure: one at 1 fires going from 0.5 to 1,
                // but not from 1 to 1.5. One at 0 has no arrival, hence includeStart.
                const bool crossed = item.start > 0.0f ? item.start > from : from <= 0.0f && includeStart;
                if (crossed && mode == UpdateMode::Update) Fire(item.callback);
                continue;
            }
            // The strict test at start 0 lets a zero-length tween there still run.
            if (item.start > 0.0f ? item.end <= from : item.end < from) continue;
            Tween& t = *item.tween;
            float gotoPosition = std::max(0.0f, to - item.start);
            if (to >= item.end) {
                if (!t.startupDone_ && !t.Startup()) {
                    if (NestedFailed()) return true;
                    continue;
                }
                // Float rounding can leave to - item.start just short of the full length; the
                // larger value makes sure the tween completes.
                gotoPosition = std::max(gotoPosition, t.FullDuration());
            }
            t.isBackwards_ = false;
            if (t.GotoInternal(gotoPosition, false, mode) && NestedFailed()) return true;
        }
    } else {
        // Later items go first, so where two tweens share a property the earlier one writes last
        // and its value stands.
        for (std::size_t i = items_.size(); i-- > 0;) {
            if (!IsActive()) return true;
            if (wasPlaying && !isPlaying_) return false;
            Item& item = items_[i];
            if (item.end < to || item.start > from) continue;
            if (!item.tween) {
                // Going from 3 to 1, a callback at 1 fires but one at 3 does not.
                if (item.start < from && mode == UpdateMode::Update) Fire(item.callback);
                continue;
            }
            Tween& t = *item.tween;
            // Going back past a tween that never started leaves it untouched.
            if (!t.startupDone_) continue;
            t.isBackwards_ = true;
            if (t.GotoInternal(std::max(0.0f, to - item.start), false, mode) && NestedFailed()) return true;
        }
    }
    return false;
}

bool Sequence::NestedFailed() const {
    // OnKill alone gives no reason to keep an empty timeline running.
    if (onStart_ || onPlay_ || onUpdate_ || onStepComplete_ || onComplete_) return false;
    for (const Item& item : items_) {
        if (!item.tween) return false;
    }
    return AllNestedDead();
}

bool Sequence::AllNestedDead() const {
    for (const Item& item : items_) {
        if (!item.tween) continue;
        const Tween& t = *item.tween;
        // A tween with a lost target counts as dead. A live plain tween keeps the sequence going,
        // and a nested sequence is asked about its own items.
        if (!t.TargetsAlive()) continue;
        if (!t.isSequence_) return false;
        const auto& nested = static_cast<const Sequence&>(t);
        if (!nested.NestedFailed()) return false;
    }
    return true;
}

}  // namespace kestrel
