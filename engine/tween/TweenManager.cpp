/*
 * Owns the top-level tweens, steps them after each update and hands out the slot and serial pairs
 * that handles resolve. A tween enters through Register, is advanced by OnAfterUpdate, and leaves
 * in two stages: Despawn fires OnKill and frees its slot, then Compact destroys the object. The
 * gap between the stages keeps raw pointers and list indices valid while callbacks create, kill or
 * nest tweens. For the same reason the loops here walk active_ by index and skip null or inactive
 * entries.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/tween/PathTweener.h"
#include "engine/tween/RotationTweener.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTweener.h"
#include "engine/tween/WaypointTweener.h"
#include "engine/tween/internal/TweenPool.h"

namespace kestrel {

namespace {

// Tweens a busy scene keeps alive at once (a running level peaks at about a hundred).
constexpr std::size_t kWarmTweens = 256;
// Lists for the punches and shakes running at once, each with room for a second of vibration.
constexpr std::size_t kWarmWaypointLists = 16;
constexpr std::size_t kWarmWaypointSegments = 32;

// Steps smaller than this leave tweens untouched.
constexpr float kMinStep = 0.000001f;

// Process-wide, so that a handle never names a tween of a later engine.
std::uint32_t g_nextSerial = 1;

// Returns the next serial and steps over 0 on wraparound: after 4294967295 comes 1, because 0
// means an empty handle or a free slot.
std::uint32_t NextSerial() {
    const std::uint32_t serial = g_nextSerial++;
    if (g_nextSerial == 0) g_nextSerial = 1;
    return serial;
}

}  // namespace

// One search key for the Kill, Complete and IsTweening overloads; `by` says which of the fields
// counts. The string is only a view, so a Filter must not outlive the call that built it.
struct TweenManager::Filter {
    enum class By { Target, IntId, StringId };
    By by = By::Target;
    ObjectHandle target = 0;
    int intId = 0;
    std::string_view stringId;

    static Filter ForTarget(const Object* target) {
        Filter f;
        f.target = target != nullptr ? target->handle() : 0;
        return f;
    }
    static Filter ForId(int id) {
        Filter f;
        f.by = By::IntId;
        f.intId = id;
        return f;
    }
    static Filter ForId(std::string_view id) {
        Filter f;
        f.by = By::StringId;
        f.stringId = id;
        return f;
    }
    bool Matches(const Tween& t) const;
};

bool TweenManager::Filter::Matches(const Tween& t) const {
    switch (by) {
        // Handle 0 stands for a null target and matches nothing, so Kill(nullptr) returns 0
        // instead of catching tweens that have no target.
        case By::Target: return target != 0 && t.hasTarget_ && t.target_ == target;
        case By::IntId: return t.hasIntId_ && t.intId_ == intId;
        case By::StringId: return t.hasStringId_ && t.stringId_ == stringId;
    }
    return false;
}

TweenManager::TweenManager() {
    // Room for the tweens a busy scene keeps alive at once, and warm blocks for each kind, so
    // the first seconds of play do not grow them frame by frame.
    active_.reserve(kWarmTweens);
    slots_.reserve(kWarmTweens);
    freeSlots_.reserve(kWarmTweens);
    killQueue_.reserve(kWarmTweens);
    graveyard_.reserve(kWarmTweens);
    // Moves and float animations are most of them; the other kinds are rarer.
    tween_pool::Reserve(sizeof(ValueTweener<Vec3>), kWarmTweens);
    tween_pool::Reserve(sizeof(ValueTweener<float>), kWarmTweens / 2);
    // Each of these kinds asks for 64 blocks, against 256 for Vec3 and 128 for float.
    for (std::size_t size : {sizeof(ValueTweener<int>), sizeof(ValueTweener<Color>), sizeof(RotationTweener),
                             sizeof(Sequence), sizeof(PathTweener), sizeof(WaypointTweener)})
        tween_pool::Reserve(size, kWarmTweens / 4);
    WaypointTweener::ReserveBuffers(kWarmWaypointLists, kWarmWaypointSegments);
}

TweenManager::~TweenManager() {
    // No callbacks at teardown: the objects they would touch are already gone.
    slots_.clear();
    // The slots go first, so a handle used by a closure's destructor below already resolves to
    // null.
    freeSlots_.clear();
    killQueue_.clear();
    std::vector<std::unique_ptr<Tween>> dying;
    // The tweens are destroyed from a local list, so a destructor that calls back into the manager
    // finds active_ empty rather than half destroyed.
    dying.swap(active_);
    dying.clear();
    graveyard_.clear();
}

void TweenManager::Register(std::unique_ptr<Tween> tween) {
    Tween* t = tween.get();
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        // The most recently freed slot is reused first. Old handles to it stay dead because the
        // new tween gets a new serial.
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back({});
    }
    t->slot_ = slot;
    t->serial_ = NextSerial();
    slots_[slot] = {t, t->serial_};
    // listIndex_ must stay equal to the tween's place in active_: DetachForNesting relies on it
    // and Compact renews it.
    t->listIndex_ = active_.size();
    active_.push_back(std::move(tween));
}

Tween* TweenManager::Resolve(std::uint32_t slot, std::uint32_t serial) const {
    if (serial == 0 || slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    // A handle with slot 3 and serial 7 stops matching once its tween dies, since the slot's
    // serial becomes 0, and still fails when a new tween takes slot 3 with serial 9.
    return s.serial == serial ? s.tween : nullptr;
}

void TweenManager::OnAfterUpdate(float deltaTime, float unscaledDeltaTime) {
    updating_ = true;
    // The count is fixed before the loop, so tweens that callbacks append wait for the next
    // update.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* t = active_[i].get();
        if (t == nullptr || !t->IsActive() || !t->isPlaying_) continue;
        // Locked before the step is tested, so a scaled tween met at time scale 0 has its options
        // frozen too.
        t->creationLocked_ = true;
        float step = t->unscaled_ ? unscaledDeltaTime : deltaTime;
        if (step < kMinStep && step > -kMinStep) continue;
        // Tested before the delay and startup, so no callback or write of this step happens for a
        // dead target.
        if (!t->TargetsAlive()) {
            KillTween(t);
            continue;
        }
        if (!t->delayComplete_) {
            // What UpdateDelay returns becomes this frame's step, so time left over after the
            // delay goes into the animation instead of being lost.
            step = t->UpdateDelay(t->elapsedDelay_ + step);
            if (step <= 0.0f) continue;
            // Delay over again after a restart: the first play's OnPlay comes with OnStart instead.
            if (t->playedOnce_ && t->onPlay_) {
                Tween::Fire(t->onPlay_);
                // OnPlay may have killed the tween.
                if (!t->IsActive()) continue;
            }
        }
        if (!t->startupDone_ && !t->Startup()) {
            KillTween(t);
            continue;
        }

        const float d = t->duration_;
        const int loops = t->loops_;
        float toPosition = t->position_;
        int toLoops = t->completedLoops_;
        if (d <= 0.0f) {
            toPosition = 0.0f;
            // A zero-length tween finishes all its loops in one update. An endless one counts one
            // loop per update and stops counting at INT_MAX.
            toLoops = loops == -1 ? (toLoops < INT_MAX ? toLoops + 1 : INT_MAX) : loops;
        } else {
            // At position == duration the finished cycle is already counted, and the loop below
            // would count it again. With duration 1, position 1 and 2 loops done, a step of 0.1
            // gives position 0.1 and 3 loops, which the decrement below brings back to 2.
            const bool wasAtEnd = toPosition >= d;
            toPosition += step;
            if (toPosition >= d * 32.0f) {
                // Many very short cycles in one step: skip most of them at once.
                const double room = loops == -1 ? static_cast<double>(INT_MAX - toLoops)
                                                : static_cast<double>(loops - toLoops);
                // An endless tween of duration 0.25 that reaches position 10 has 40 cycles to run:
                // 39 are skipped here and the loop below takes the last. `room` keeps the count
                // within the loops left and within int range.
                const double skip = std::min(std::floor(static_cast<double>(toPosition) / d) - 1.0, room);
                if (skip > 0.0) {
                    toPosition = static_cast<float>(static_cast<double>(toPosition) - skip * d);
                    toLoops += static_cast<int>(skip);
                }
            }
            while (toPosition >= d && (loops == -1 || toLoops < loops) && toLoops < INT_MAX) {
                toPosition -= d;
                ++toLoops;
            }
            if (wasAtEnd) --toLoops;
            // A finished tween rests exactly at its end, whatever the step overshot by.
            if (loops != -1 && toLoops >= loops) toPosition = d;
        }
        // A true result from DoGoto means the tween is to be killed.
        if (t->DoGoto(toPosition, toLoops, Tween::UpdateMode::Update)) KillTween(t);
    }
    // Cleared before the queue is drained, so a kill made by an OnKill callback despawns at once,
    // and because Compact() refuses to run while it is set.
    updating_ = false;

    for (std::size_t k = 0; k < killQueue_.size(); ++k) Despawn(killQueue_[k]);
    killQueue_.clear();
    Compact();
}

void TweenManager::OnEndOfFrame() { Compact(); }

void TweenManager::KillTween(Tween* tween) {
    // A second kill of the same tween is ignored, so it is queued once and OnKill fires once.
    if (tween->despawned_ || tween->killQueued_) return;
    tween->active_ = false;
    if (updating_) {
        tween->killQueued_ = true;
        killQueue_.push_back(tween);
    } else {
        Despawn(tween);
    }
}

void TweenManager::Despawn(Tween* tween) {
    if (tween->despawned_) return;
    // Set before OnKill fires, so a callback that kills its own tween returns at the guard above
    // instead of recursing.
    tween->despawned_ = true;
    tween->active_ = false;
    tween->isPlaying_ = false;
    if (tween->onKill_) Tween::Fire(tween->onKill_);
    if (tween->isSequence_) {
        auto* sequence = static_cast<Sequence*>(tween);
        for (std::size_t i = 0; i < sequence->items_.size(); ++i) {
            if (Tween* nested = sequence->items_[i].tween.get()) Despawn(nested);
        }
    }
    // The slot is freed after OnKill, so a handle used inside that callback still resolves. The
    // pointer test keeps a tween from freeing a slot that another one holds.
    if (tween->slot_ < slots_.size() && slots_[tween->slot_].tween == tween) {
        slots_[tween->slot_] = {};
        freeSlots_.push_back(tween->slot_);
    }
    // A nested tween is owned by its sequence and has no entry in active_ to sweep.
    if (!tween->isSequenced_) needsCompaction_ = true;
}

std::unique_ptr<Tween> TweenManager::DetachForNesting(Tween& tween) {
    if (tween.listIndex_ >= active_.size() || active_[tween.listIndex_].get() != &tween) return nullptr;
    // Moving the owner out leaves a null entry, which keeps the other indices valid until
    // Compact() removes it. The slot is untouched, so handles to the nested tween still resolve.
    needsCompaction_ = true;
    return std::move(active_[tween.listIndex_]);
}

// Closes the gaps in place and keeps creation order. From [A, null, dead B, C], A stays at 0, C
// moves to 1, B goes to the graveyard and the list shrinks to 2.
void TweenManager::Compact() {
    if (!needsCompaction_ || updating_) return;
    // Cleared first, so a kill made by a destructor at the end of this pass requests another one.
    needsCompaction_ = false;
    std::size_t w = 0;
    for (std::size_t r = 0; r < active_.size(); ++r) {
        std::unique_ptr<Tween>& p = active_[r];
        if (!p) continue;
        if (p->despawned_) {
            graveyard_.push_back(std::move(p));
            continue;
        }
        p->listIndex_ = w;
        if (w != r) active_[w] = std::move(p);
        ++w;
    }
    active_.resize(w);
    // Freed last: a closure's destructor may call back into the registry.
    graveyard_.clear();
}

int TweenManager::KillMatching(const Filter& filter, bool complete) {
    int matched = 0;
    // Callbacks may append tweens and reallocate the list, hence the fixed count and the indexing.
    // Tweens they add are not matched.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* t = active_[i].get();
        if (t == nullptr || !t->IsActive() || !filter.Matches(*t)) continue;
        ++matched;
        t->Kill(complete);
    }
    return matched;
}

int TweenManager::CompleteMatching(const Filter& filter) {
    int matched = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* t = active_[i].get();
        // Endless tweens have no end to jump to, and completed ones are already there; neither is
        // counted.
        if (t == nullptr || !t->IsActive() || t->loops_ == -1 || t->isComplete_ || !filter.Matches(*t)) continue;
        ++matched;
        t->Complete();
    }
    return matched;
}

bool TweenManager::AnyMatching(const Filter& filter, bool alsoCheckIfPlaying) const {
    for (const auto& p : active_) {
        const Tween* t = p.get();
        if (t == nullptr || !t->IsActive() || t->isComplete_) continue;
        if (alsoCheckIfPlaying && !t->isPlaying_) continue;
        if (filter.Matches(*t)) return true;
    }
    return false;
}

int TweenManager::KillAll(bool complete) {
    int matched = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween* t = active_[i].get();
        if (t == nullptr || !t->IsActive()) continue;
        ++matched;
        t->Kill(complete);
    }
    return matched;
}

int TweenManager::Kill(const Object* target, bool complete) {
    return KillMatching(Filter::ForTarget(target), complete);
}
int TweenManager::Kill(int id, bool complete) { return KillMatching(Filter::ForId(id), complete); }
int TweenManager::Kill(std::string_view id, bool complete) { return KillMatching(Filter::ForId(id), complete); }

bool TweenManager::IsTweening(const Object* target, bool alsoCheckIfPlaying) const {
    return AnyMatching(Filter::ForTarget(target), alsoCheckIfPlaying);
}
bool TweenManager::IsTweening(int id, bool alsoCheckIfPlaying) const {
    return AnyMatching(Filter::ForId(id), alsoCheckIfPlaying);
}
bool TweenManager::IsTweening(std::string_view id, bool alsoCheckIfPlaying) const {
    return AnyMatching(Filter::ForId(id), alsoCheckIfPlaying);
}

int TweenManager::Complete(const Object* target) { return CompleteMatching(Filter::ForTarget(target)); }
int TweenManager::Complete(int id) { return CompleteMatching(Filter::ForId(id)); }
int TweenManager::Complete(std::string_view id) { return CompleteMatching(Filter::ForId(id)); }

// Counts completed tweens that are still active, which IsTweening leaves out.
std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& p : active_) {
        if (p && p->IsActive()) ++n;
    }
    return n;
}

std::size_t TweenManager::PlayingCount() const {
    std::size_t n = 0;
    for (const auto& p : active_) {
        if (p && p->IsPlaying()) ++n;
    }
    return n;
}

}  // namespace kestrel
