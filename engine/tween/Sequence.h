#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenSettings.h"

namespace kestrel {

// A timeline of tweens and callbacks played as one tween (default ease Linear). Tweens added
// to it leave the top-level registry: Kill, IsTweening and Complete by target no longer see
// them, and their own SetUpdate, auto-kill and controls are ignored. A nested tween reads its
// start values when the playhead first reaches it, so chained Appends on one property continue
// from each other. Build the whole sequence before its first update; later additions are
// ignored with a warning.
class Sequence final : public TweenSettings<Sequence> {
public:
    // At the current end.
    Sequence& Append(Tween& tween);
    // At the start time of the last thing added (tween, interval or callback).
    Sequence& Join(Tween& tween);
    Sequence& Insert(float atPosition, Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already added later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atPosition, TweenCallback callback);
    // By default the delay is a prepended interval and so repeats on every loop; with
    // `asPrependedInterval` false it plays once, before the first loop.
    Sequence& SetDelay(float seconds, bool asPrependedInterval = true);

    std::size_t itemCount() const { return items_.size(); }

protected:
    bool Startup() override;
    bool ApplyTween(float prevPosition, int prevCompletedLoops, int newCompletedSteps, bool useInversePosition,
                    UpdateMode mode) override;
    bool HasCallbacks() const override;

private:
    friend class TweenManager;

    struct Item {
        std::unique_ptr<Tween> tween;
        TweenCallback callback;
        float start = 0.0f;
        float end = 0.0f;
    };

    explicit Sequence(TweenManager& manager);
    bool CanAdd(const Tween* tween) const;
    // Position within the timeline of `local` seconds into loop cycle `cycle`.
    float Internal(int cycle, float local) const;
    // Moves the playhead from `from` to `to`, one way, updating the nested tweens and firing the
    // callbacks crossed. `includeStart` also fires callbacks at 0 when starting from 0.
    bool ApplyCycle(float from, float to, UpdateMode mode, bool includeStart);
    // A nested tween failed; true when the whole sequence has nothing left to do.
    bool NestedFailed() const;
    bool AllNestedDead() const;

    std::vector<Item> items_;
    float lastInsertTime_ = 0.0f;
};

}  // namespace kestrel
