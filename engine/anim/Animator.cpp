/*
 * Plays one object's state machine: it holds the parameter values, the current state and its clip
 * clock, and moves them on by a time step. Setters only write into `values_`; Advance acts on them
 * when it next tests the transitions. It cuts the step at the transition due first, fires the
 * events up to there through FireEvents and Deliver, enters the new state and plays the rest of
 * the step in it. Handlers may restart or destroy the animator meanwhile, so `epoch_` and the
 * object's handle are checked after a delivery.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace kestrel {

namespace {
constexpr int kMaxTransitionsPerAdvance = 8;
// A step covering more loops than this (a huge speed) fires the events of the last ones only.
constexpr double kMaxLoopsPerAdvance = 16.0;
// Accumulated frame steps land a hair short of exact boundaries.
constexpr double kTimeTolerance = 1e-9;
constexpr double kNever = std::numeric_limits<double>::infinity();
}  // namespace

std::uint64_t Animator::NextSerial() {
    static std::uint64_t next = 0;
    return ++next;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Rebind();
}

// The new epoch makes an Advance in progress stop. `values_` gets one entry per parameter in the
// controller's order, so one index serves both lists. Without a controller the old state index
// remains, which is why readers test `controller_` first.
void Animator::Rebind() {
    ++epoch_;
    values_.clear();
    previous_ = -1;
    previousClipTime_ = 0.0f;
    transitionDuration_ = 0.0f;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) {
        Value v;
        v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        v.f = p.defaultFloat;
        values_.push_back(v);
    }
    // Room for the longest event name and a figure's receivers, so the first event of a state
    // allocates nothing in the middle of play.
    std::size_t longestEvent = 0;
    for (const AnimatorState& state : controller_->states()) {
        for (const AnimationEvent& e : state.events) longestEvent = std::max(longestEvent, e.name.size());
    }
    eventNameScratch_.reserve(longestEvent);
    receiversScratch_.reserve(kReceiversReserved);
    Enter(controller_->defaultState(), 0.0);
    previous_ = -1;
}

void Animator::OnEnable() {
    if (Engine* engine = Engine::Current()) engine->Module<AnimatorSystem>().Register(this);
}

// The hierarchy test tells a deactivated object, which rebinds, from a component switched off on
// an active one, which keeps its state and parameters.
void Animator::OnDisable() {
    if (Engine* engine = Engine::Current()) {
        if (AnimatorSystem* system = engine->FindModule<AnimatorSystem>()) system->Unregister(this);
    }
    if (!keepStateOnDisable_ && gameObject() != nullptr && !gameObject()->activeInHierarchy()) Rebind();
}

// The name alone is the key, so a different problem with a name already warned about stays silent.
// `warned_` is mutable to let the const getters log too.
void Animator::WarnOnce(std::string_view name, const char* problem) const {
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.emplace_back(name);
    Log::Warning("Animator on '{}': parameter '{}' {}", gameObject() ? gameObject()->name() : std::string(),
                 std::string(name), problem);
}

// Turns a name into an index into `values_`, or -1 after a warning, so test the result before
// indexing. `allowTrigger` lets GetBool read a trigger, which shares field `b` with bools; SetBool
// refuses triggers.
int Animator::Parameter(std::string_view name, AnimatorParameterType wanted, bool allowTrigger) const {
    if (!controller_) {
        WarnOnce(name, "cannot be used: the animator has no controller");
        return -1;
    }
    const int index = controller_->FindParameter(name);
    if (index < 0) {
        WarnOnce(name, "does not exist");
        return -1;
    }
    const AnimatorParameterType type = controller_->parameters()[static_cast<std::size_t>(index)].type;
    if (type != wanted && !(allowTrigger && type == AnimatorParameterType::Trigger)) {
        WarnOnce(name, "has another type");
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int i = Parameter(name, AnimatorParameterType::Bool, false);
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Bool, true);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int i = Parameter(name, AnimatorParameterType::Float, false);
    if (i < 0) return;
    if (!std::isfinite(value)) {
        WarnOnce(name, "was given a value that is not a number");
        return;
    }
    values_[static_cast<std::size_t>(i)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Parameter(name, AnimatorParameterType::Float, false);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    const int i = Parameter(name, AnimatorParameterType::Trigger, false);
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    const int i = Parameter(name, AnimatorParameterType::Trigger, false);
    if (i >= 0) values_[static_cast<std::size_t>(i)].b = false;
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

void Animator::SetSpeed(float speed) { speed_ = std::isfinite(speed) ? speed : 0.0f; }

bool Animator::HasState(std::string_view stateName) const {
    return controller_ && controller_->FindState(stateName) >= 0;
}

// A missing controller or unknown state changes nothing. Raising the epoch stops an Advance whose
// event handler called this, so the rest of its step is not added to the new state.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!controller_) {
        Log::Warning("Animator on '{}': cannot play '{}' without a controller",
                     gameObject() ? gameObject()->name() : std::string(), std::string(stateName));
        return;
    }
    const int state = controller_->FindState(stateName);
    if (state < 0) {
        Log::Warning("Animator on '{}': state '{}' does not exist", gameObject() ? gameObject()->name() : std::string(),
                     std::string(stateName));
        return;
    }
    ++epoch_;
    // A negative or non-finite start becomes 0, but one past 1 is kept: 2.5 on a looping state
    // starts halfway through the third loop.
    const double start = std::isfinite(normalizedTime) ? std::max(0.0, static_cast<double>(normalizedTime)) : 0.0;
    const int from = current_;
    const float fromTime = clipTime();
    Enter(state, start);
    previous_ = from;
    previousClipTime_ = fromTime;
    transitionDuration_ = 0.0f;
}

// Leaves `epoch_` and the previous-state fields to the caller. Needs at least one state, as the
// builder demands, or the clamp's upper bound would be -1. `startInclusive_` lets the next Advance
// count events and exit times lying exactly on the start.
void Animator::Enter(int state, double normalizedTime) {
    const auto& states = controller_->states();
    current_ = std::clamp(state, 0, static_cast<int>(states.size()) - 1);
    stateTime_ = normalizedTime * states[static_cast<std::size_t>(current_)].length;
    timeInState_ = 0.0;
    startInclusive_ = true;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    if (!controller_) return none;
    return controller_->states()[static_cast<std::size_t>(current_)].name;
}

const std::string& Animator::previousStateName() const {
    static const std::string none;
    if (!controller_ || previous_ < 0) return none;
    return controller_->states()[static_cast<std::size_t>(previous_)].name;
}

float Animator::normalizedTime() const {
    if (!controller_) return 0.0f;
    return static_cast<float>(stateTime_ / controller_->states()[static_cast<std::size_t>(current_)].length);
}

// With 5 seconds on the clock, a 2 second clip gives fmod(5, 2) = 1 when it loops and min(5, 2) =
// 2 when it plays once.
float Animator::clipTime() const {
    if (!controller_) return 0.0f;
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(current_)];
    if (!s.loop) return static_cast<float>(std::min(stateTime_, static_cast<double>(s.length)));
    return static_cast<float>(std::fmod(stateTime_, static_cast<double>(s.length)));
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    if (!controller_) return info;
    const AnimatorState& s = controller_->states()[static_cast<std::size_t>(current_)];
    info.name = s.name;
    info.length = s.length;
    info.loop = s.loop;
    info.normalizedTime = normalizedTime();
    return info;
}

// An empty list counts as true and leaves the decision to the exit time. Parameter indices come
// resolved from the builder and are not range-checked here.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = values_[static_cast<std::size_t>(c.parameter)];
        switch (c.mode) {
            case AnimatorConditionMode::If:
                if (!v.b) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (v.b) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(v.f > c.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(v.f < c.threshold)) return false;
                break;
        }
    }
    return true;
}

// Gives the normalised time at which the transition would first fire in this step, or kNever.
// Conditions are tested with the values of this moment, so without an exit time it fires at
// `from`. The self check keeps a bool that stays true from restarting the state again and again.
double Animator::EarliestFiring(const AnimatorTransition& t, double from, double to, bool inclusive) const {
    if (t.source == AnimatorTransition::kAnyState && !t.canTransitionToSelf && t.destination == current_) return kNever;
    if (!ConditionsHold(t)) return kNever;
    if (!t.hasExitTime) return from;
    const double e = t.exitTime;
    if (!controller_->states()[static_cast<std::size_t>(current_)].loop) {
        // A clip that plays once holds its end, so a reached exit time stays reached.
        const double at = std::max(from, e);
        return at <= to + kTimeTolerance ? at : kNever;
    }
    // Looping: the exit time comes round once per loop (e, e + 1, e + 2, ...).
    double k = inclusive ? std::ceil(from - e - kTimeTolerance) : std::floor(from - e + kTimeTolerance) + 1.0;
    // Leaving the tolerance aside, e = 0.75 and from = 1.75 give k = 1 (fires at 1.75) when
    // inclusive, else k = 2 (2.75). The floor of 0 stops an exit time past 1 from firing early: e
    // = 1.5 from 0 would give k = -1, so 0.5.
    k = std::max(k, 0.0);
    const double at = e + k;
    // The tolerance can put `at` a hair before `from`; taking the larger keeps time from running
    // backwards.
    return at <= to + kTimeTolerance ? std::max(at, from) : kNever;
}

void Animator::Advance(float deltaSeconds) {
    if (!controller_) return;
    const double dt = static_cast<double>(deltaSeconds) * static_cast<double>(speed_);
    // Written so that NaN fails too. No transition is tested in such a step, so a trigger set
    // while time stands still waits for the next moving one.
    if (!(dt > 0.0) || !std::isfinite(dt)) return;
    // Keeps the states and event names alive even if a handler swaps the controller.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    double remaining = dt;
    int budget = kMaxTransitionsPerAdvance;
    // Two flags, because after a handler upsets the plan the events at that point are done with,
    // while an exit time at the same point may still fire.
    bool eventsInclusive = startInclusive_;
    bool exitInclusive = startInclusive_;
    while (true) {
        const AnimatorState& state = keep->states()[static_cast<std::size_t>(current_)];
        const double length = state.length;
        const double stateSpeed = state.speed;
        const double from = stateTime_ / length;
        const double to = (stateTime_ + remaining * stateSpeed) / length;

        int best = -1;
        double bestAt = kNever;
        // With the budget spent, the rest of the step plays in the current state, so states that
        // lead straight into each other cannot keep this loop running.
        if (budget > 0) {
            // The first any-state transition able to fire wins over the state's own. The builder
            // allows it no exit time, so its moment is `from`.
            for (int index : keep->anyStateTransitions()) {
                if (EarliestFiring(keep->transitions()[static_cast<std::size_t>(index)], from, to, exitInclusive) <
                    kNever) {
                    best = index;
                    bestAt = from;
                    break;
                }
            }
            if (best < 0) {
                for (int index : keep->TransitionsFrom(current_)) {
                    const double at = EarliestFiring(keep->transitions()[static_cast<std::size_t>(index)], from, to,
                                                     exitInclusive);
                    // Strictly less, so of two transitions due at the same time the one declared
                    // first wins.
                    if (at < bestAt) {
                        best = index;
                        bestAt = at;
                    }
                }
            }
        }

        if (best < 0) {
            // Below 0 the animator may be destroyed or already restarted, so no member may be
            // touched. Handlers still see the old clock, which moves on only afterwards.
            if (FireEvents(from, to, eventsInclusive, false) < 0) return;
            stateTime_ += remaining * stateSpeed;
            timeInState_ += remaining;
            startInclusive_ = false;
            return;
        }

        const int fired = FireEvents(from, bestAt, eventsInclusive, true);
        if (fired < 0) return;
        // Turns clip progress back into step time: 0.25 to 0.75 of a 2 second clip at state speed
        // 0.5 uses 0.5 * 2 / 0.5 = 2 seconds. At state speed 0 none is used.
        const double used = stateSpeed > 0.0 ? (bestAt - from) * length / stateSpeed : 0.0;
        remaining = std::max(0.0, remaining - used);
        stateTime_ = std::max(stateTime_, bestAt * length);
        timeInState_ += used;
        eventsInclusive = false;
        const AnimatorTransition& t = keep->transitions()[static_cast<std::size_t>(best)];
        // The conditions held when the transition was chosen, so only a handler can have changed
        // them. Planning again costs no budget.
        if (fired > 0 && !ConditionsHold(t)) {
            // A handler changed the parameters this transition depended on: plan again from here.
            exitInclusive = true;
            continue;
        }
        // Only the triggers this transition tests are used up; others stay set.
        for (const AnimatorCondition& c : t.conditions) {
            if (keep->parameters()[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger) {
                values_[static_cast<std::size_t>(c.parameter)].b = false;
            }
        }
        const int fromState = current_;
        const float fromClip = clipTime();
        // The next pass plays what is left: a 0.5 second step with 0.2 used carries 0.3 into the
        // new state.
        Enter(t.destination, 0.0);
        previous_ = fromState;
        previousClipTime_ = fromClip;
        transitionDuration_ = t.duration;
        eventsInclusive = true;
        exitInclusive = true;
        --budget;
    }
}

// The caller must keep the controller alive, as `state` refers into it while handlers run. A clip
// that plays once gets a single pass; a looping one goes loop by loop, so an event at 1 precedes
// the next loop's event at 0.
int Animator::FireEvents(double from, double to, bool inclusive, bool endsHere) {
    const AnimatorState& state = controller_->states()[static_cast<std::size_t>(current_)];
    if (state.events.empty() || to < from) return 0;
    double firstLoop = 0.0;
    double lastLoop = 0.0;
    if (state.loop) {
        firstLoop = std::floor(from);
        lastLoop = std::floor(to + kTimeTolerance);
        // From 0.5 to 40.2 the last loop is 40, so the first becomes 25 and 16 loops are walked.
        firstLoop = std::max(firstLoop, lastLoop - (kMaxLoopsPerAdvance - 1.0));
    }
    const std::uint32_t epoch = epoch_;
    int fired = 0;
    // Counted in whole steps: at huge times adding 1.0 to a double no longer changes it.
    const int loops = static_cast<int>(lastLoop - firstLoop) + 1;
    for (int n = 0; n < loops; ++n) {
        const double loop = firstLoop + n;
        for (std::size_t i = 0; i < state.events.size(); ++i) {
            const AnimationEvent& e = state.events[i];
            const double at = loop + e.normalizedTime;
            if (at < from || (at <= from && !inclusive) || at > to + kTimeTolerance) continue;
            // The start of a loop that will not play because the state is left right here.
            if (endsHere && loop > 0.0 && e.normalizedTime == 0.0f && at >= to - kTimeTolerance) continue;
            // A copy: a handler may change the controller under the event.
            std::string name = std::move(eventNameScratch_);
            name.assign(e.name);
            const bool delivered = Deliver(name);
            // `delivered` must come first: when it is false this object is gone and `epoch_` can
            // no longer be read.
            if (!delivered || epoch_ != epoch) return -1;
            eventNameScratch_ = std::move(name);
            ++fired;
        }
    }
    return fired;
}

// Returns false only when a handler destroyed this animator; an inactive object tells nobody, yet
// the event counts as fired. Handles are collected first and resolved before each call, because
// handlers may add or destroy components. A restart does not stop the list: the remaining
// receivers still get this event.
bool Animator::Deliver(const std::string& eventName) {
    GameObject* go = gameObject();
    if (go == nullptr || !go->activeInHierarchy()) return true;
    const ObjectHandle self = handle();
    std::vector<ObjectHandle> receivers = std::move(receiversScratch_);
    receivers.clear();
    for (GameObject* g = go; g != nullptr; g = g->parent()) {
        for (std::size_t i = 0; i < g->componentCount(); ++i) {
            if (auto* b = ComponentCast<Behaviour>(g->componentAt(i))) receivers.push_back(b->handle());
        }
    }
    for (ObjectHandle h : receivers) {
        auto* b = static_cast<Behaviour*>(ObjectTable::Resolve(h));
        if (b == nullptr || b->gameObject() == nullptr || !b->gameObject()->activeInHierarchy()) continue;
        b->OnAnimationEvent(eventName);
        // Gone: its members are too, so the list is not handed back.
        if (ObjectTable::Resolve(self) != this) return false;
    }
    receiversScratch_ = std::move(receivers);
    return true;
}

}  // namespace kestrel
