/*
 * Collects states, parameters and transitions through chained calls, then checks them and turns
 * names into indices in Build. Event and StateSpeed apply to the state added last, and conditions,
 * exit time, duration and ToSelf to the transition added last, so the order of calls matters.
 * Names are looked up only in Build, so a transition may mention states and parameters declared
 * after it. A mistake does not break the chain: Fail records it, and Build then logs it and
 * returns null.
 */
#include "engine/anim/AnimatorControllerBuilder.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/internal/PendingTransition.h"
#include "engine/core/Log.h"

namespace kestrel {

using anim::PendingCondition;
using anim::PendingTransition;

namespace {
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string name) : name_(std::move(name)) {}
// Defaulted here, where PendingTransition is a complete type, as destroying or moving a container
// of them requires.
AnimatorControllerBuilder::~AnimatorControllerBuilder() = default;
AnimatorControllerBuilder::AnimatorControllerBuilder(AnimatorControllerBuilder&&) noexcept = default;
AnimatorControllerBuilder& AnimatorControllerBuilder::operator=(AnimatorControllerBuilder&&) noexcept = default;

// Keeps the first message only, since later ones may just follow from it. Nothing clears it, so a
// builder that has failed once keeps returning null.
void AnimatorControllerBuilder::Fail(std::string message) {
    if (error_.empty()) error_ = fmt::format("animator controller '{}': {}", name_, message);
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Bool(std::string name, bool defaultValue) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Bool;
    p.defaultBool = defaultValue;
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Float(std::string name, float defaultValue) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Float;
    p.defaultFloat = defaultValue;
    // Uses `p.name`, because `name` has been moved from by now.
    if (!std::isfinite(defaultValue)) Fail(fmt::format("float '{}' has a default that is not a number", p.name));
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(std::string name) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Trigger;
    parameters_.push_back(std::move(p));
    return *this;
}

// The negated test also catches NaN. The length must be above 0 because Animator divides by it. A
// faulty state is still added, so the Event and StateSpeed calls that follow find their own state.
AnimatorControllerBuilder& AnimatorControllerBuilder::State(std::string name, float lengthSeconds, bool loop) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = lengthSeconds;
    s.loop = loop;
    if (!(lengthSeconds > 0.0f) || !std::isfinite(lengthSeconds)) {
        Fail(fmt::format("state '{}' needs a clip length above 0 seconds (got {})", s.name, lengthSeconds));
    }
    states_.push_back(std::move(s));
    return *this;
}

// Both ends of 0..1 are allowed, and NaN fails the range test. Unlike a faulty state, a faulty
// event is left out of the list.
AnimatorControllerBuilder& AnimatorControllerBuilder::Event(float normalizedTime, std::string eventName) {
    if (states_.empty()) {
        Fail(fmt::format("event '{}' comes before any state", eventName));
        return *this;
    }
    AnimatorState& s = states_.back();
    if (!(normalizedTime >= 0.0f && normalizedTime <= 1.0f)) {
        Fail(fmt::format("event '{}' of state '{}' is at {}, outside 0..1", eventName, s.name, normalizedTime));
        return *this;
    }
    if (eventName.empty()) {
        Fail(fmt::format("an event of state '{}' has no name", s.name));
        return *this;
    }
    AnimationEvent e{normalizedTime, std::move(eventName)};
    // Keep the events sorted by time; equal times keep the order they were given in.
    auto at = std::upper_bound(s.events.begin(), s.events.end(), e.normalizedTime,
                               [](float t, const AnimationEvent& other) { return t < other.normalizedTime; });
    // upper_bound finds the place after equal times: a new 0.5 added to 0.2, 0.5, 0.9 goes in
    // third. FireEvents relies on this order, as it fires the events as listed.
    s.events.insert(at, std::move(e));
    return *this;
}

// Speed 0 is allowed and holds the clip still; transitions without an exit time can still leave
// such a state.
AnimatorControllerBuilder& AnimatorControllerBuilder::StateSpeed(float speed) {
    if (states_.empty()) {
        Fail("a state speed comes before any state");
        return *this;
    }
    if (!std::isfinite(speed) || speed < 0.0f) {
        Fail(fmt::format("state '{}' has speed {}; it must be 0 or more", states_.back().name, speed));
        return *this;
    }
    states_.back().speed = speed;
    return *this;
}

// The last call wins. Without one, or with an empty name, the state declared first is the default.
AnimatorControllerBuilder& AnimatorControllerBuilder::DefaultState(std::string name) {
    defaultState_ = std::move(name);
    return *this;
}

// An empty source is refused because Build reads an empty `from` as "any state".
AnimatorControllerBuilder& AnimatorControllerBuilder::Transition(std::string from, std::string to) {
    if (from.empty()) Fail(fmt::format("a transition to '{}' has no source state", to));
    PendingTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions_.push_back(std::move(t));
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AnyState(std::string to) {
    PendingTransition t;
    t.to = std::move(to);
    transitions_.push_back(std::move(t));
    return *this;
}

// The pointer goes into `transitions_` and may dangle once another transition is added, so callers
// use it at once. Null means the failure is already recorded.
anim::PendingTransition* AnimatorControllerBuilder::LastTransition(const char* what) {
    if (transitions_.empty()) {
        Fail(fmt::format("{} comes before any transition", what));
        return nullptr;
    }
    return &transitions_.back();
}

// Several conditions on one transition must all hold. Whether the mode suits the parameter's type
// is checked in Build, when the parameter is known.
AnimatorControllerBuilder& AnimatorControllerBuilder::Condition(AnimatorConditionMode mode, std::string parameter,
                                                                float threshold) {
    if (PendingTransition* t = LastTransition("a condition")) {
        if (!std::isfinite(threshold)) Fail(fmt::format("the threshold on '{}' is not a number", parameter));
        t->conditions.push_back({mode, std::move(parameter), threshold});
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::If(std::string parameter) {
    return Condition(AnimatorConditionMode::If, std::move(parameter), 0.0f);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::IfNot(std::string parameter) {
    return Condition(AnimatorConditionMode::IfNot, std::move(parameter), 0.0f);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Greater(std::string parameter, float threshold) {
    return Condition(AnimatorConditionMode::Greater, std::move(parameter), threshold);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Less(std::string parameter, float threshold) {
    return Condition(AnimatorConditionMode::Less, std::move(parameter), threshold);
}

// Values above 1 are allowed: 2.5 on a looping state means halfway through the third loop, and on
// a clip that plays once it includes time held after the end.
AnimatorControllerBuilder& AnimatorControllerBuilder::ExitTime(float normalizedTime) {
    if (PendingTransition* t = LastTransition("an exit time")) {
        if (!std::isfinite(normalizedTime) || normalizedTime < 0.0f) {
            Fail(fmt::format("the exit time {} of the transition to '{}' must be 0 or more", normalizedTime, t->to));
        }
        t->hasExitTime = true;
        t->exitTime = normalizedTime;
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Duration(float seconds) {
    if (PendingTransition* t = LastTransition("a duration")) {
        if (!std::isfinite(seconds) || seconds < 0.0f) {
            Fail(fmt::format("the duration {} of the transition to '{}' must be 0 or more", seconds, t->to));
        }
        t->duration = seconds;
    }
    return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::ToSelf(bool value) {
    if (PendingTransition* t = LastTransition("ToSelf")) t->toSelf = value;
    return *this;
}

// Fills a controller that is handed out only if no error was recorded by the end. The lists are
// copied, not moved, so a second call gives another, separate controller.
std::shared_ptr<const AnimatorController> AnimatorControllerBuilder::Build() {
    auto c = std::make_shared<AnimatorController>();
    c->name_ = name_;
    c->states_ = states_;
    c->parameters_ = parameters_;

    if (states_.empty()) Fail("it has no state");
    // Names must be unique because a lookup by name returns a single index. The loops stop once
    // there is an error, as only the first is reported.
    for (std::size_t i = 0; i < states_.size() && error_.empty(); ++i) {
        if (states_[i].name.empty()) Fail(fmt::format("state {} has no name", i));
        for (std::size_t j = 0; j < i; ++j) {
            if (states_[j].name == states_[i].name) Fail(fmt::format("state '{}' is declared twice", states_[i].name));
        }
    }
    for (std::size_t i = 0; i < parameters_.size() && error_.empty(); ++i) {
        if (parameters_[i].name.empty()) Fail(fmt::format("parameter {} has no name", i));
        for (std::size_t j = 0; j < i; ++j) {
            if (parameters_[j].name == parameters_[i].name) {
                Fail(fmt::format("parameter '{}' is declared twice", parameters_[i].name));
            }
        }
    }
    if (error_.empty() && !defaultState_.empty()) {
        // FindState searches the controller's own list, so the states must have been copied into
        // it before this.
        c->defaultState_ = c->FindState(defaultState_);
        if (c->defaultState_ < 0) Fail(fmt::format("the default state '{}' does not exist", defaultState_));
    }

    // Any-state transitions take priority, as they are checked first.
    std::vector<const PendingTransition*> ordered;
    // Two passes put the any-state transitions in front and keep the order of calls within each
    // group, which decides between transitions due at the same time.
    for (const auto& t : transitions_) {
        if (t.from.empty()) ordered.push_back(&t);
    }
    for (const auto& t : transitions_) {
        if (!t.from.empty()) ordered.push_back(&t);
    }
    // One list per state, left empty for a state that nothing leaves.
    c->byState_.resize(states_.size());
    for (const PendingTransition* pt : ordered) {
        if (!error_.empty()) break;
        AnimatorTransition t;
        const std::string label = fmt::format("the transition from '{}' to '{}'",
                                              pt->from.empty() ? "any state" : pt->from, pt->to);
        t.destination = c->FindState(pt->to);
        if (t.destination < 0) {
            Fail(fmt::format("{} names an unknown state '{}'", label, pt->to));
            break;
        }
        if (!pt->from.empty()) {
            t.source = c->FindState(pt->from);
            if (t.source < 0) {
                Fail(fmt::format("{} names an unknown state '{}'", label, pt->from));
                break;
            }
            if (pt->toSelf) Fail(fmt::format("{}: ToSelf is for any-state transitions only", label));
        } else if (pt->hasExitTime) {
            // Animator takes the first any-state transition that can fire and places it at the
            // start of the step, so an exit time would not be honoured.
            Fail(fmt::format("{} cannot have an exit time", label));
        }
        t.hasExitTime = pt->hasExitTime;
        t.exitTime = pt->exitTime;
        t.duration = pt->duration;
        t.canTransitionToSelf = pt->toSelf;
        // Such a transition would fire as soon as its source state is played.
        if (pt->conditions.empty() && !pt->hasExitTime) {
            Fail(fmt::format("{} has neither a condition nor an exit time", label));
        }
        for (const PendingCondition& pc : pt->conditions) {
            AnimatorCondition cond;
            cond.mode = pc.mode;
            cond.threshold = pc.threshold;
            cond.parameter = c->FindParameter(pc.parameter);
            if (cond.parameter < 0) {
                Fail(fmt::format("{} tests an unknown parameter '{}'", label, pc.parameter));
                // Leaves only the loop over conditions. The incomplete transition is still added
                // below, but the recorded error ends the outer loop and discards the controller.
                break;
            }
            const AnimatorParameterType type = parameters_[static_cast<std::size_t>(cond.parameter)].type;
            const bool isFloatTest = pc.mode == AnimatorConditionMode::Greater ||
                                     pc.mode == AnimatorConditionMode::Less;
            // Floats take Greater and Less, triggers only If, bools If and IfNot. Animator relies
            // on this, as the mode alone decides which field of a value it reads.
            const bool fits = type == AnimatorParameterType::Float     ? isFloatTest
                              : type == AnimatorParameterType::Trigger ? pc.mode == AnimatorConditionMode::If
                                                                       : !isFloatTest;
            if (!fits) {
                // Indexed by the enum's value, so the order must match AnimatorConditionMode.
                static const char* modes[] = {"If", "IfNot", "Greater", "Less"};
                Fail(fmt::format("{} tests {} '{}' with {}", label, TypeName(type), pc.parameter,
                                 modes[static_cast<int>(pc.mode)]));
                break;
            }
            t.conditions.push_back(cond);
        }
        // Taken before the push_back, so it is the place the transition will get. Two any-state
        // transitions and one leaving state 1 give `anyState_` = {0, 1} and `byState_[1]` = {2}.
        const int index = static_cast<int>(c->transitions_.size());
        if (t.source == AnimatorTransition::kAnyState) {
            c->anyState_.push_back(index);
        } else {
            c->byState_[static_cast<std::size_t>(t.source)].push_back(index);
        }
        c->transitions_.push_back(std::move(t));
    }

    if (!error_.empty()) {
        // The message goes in as an argument, so braces in a state or parameter name are not read
        // as format fields.
        Log::Error("{}", error_);
        return nullptr;
    }
    return c;
}

}  // namespace kestrel
