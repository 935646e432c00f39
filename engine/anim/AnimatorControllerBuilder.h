#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace kestrel {

namespace anim {
struct PendingTransition;
}

// Builds an AnimatorController in code:
//
//   auto robot = AnimatorControllerBuilder("Robot")
//       .Bool("Walking").Trigger("Punch")
//       .State("Idle", 2.0f)
//       .State("Punch", 0.8f, /*loop*/ false).Event(0.5f, "Hit")
//       .Transition("Idle", "Punch").If("Punch")
//       .Transition("Punch", "Idle").ExitTime(1.0f)
//       .Build();
//
// Event and StateSpeed apply to the latest State; If, IfNot, Greater, Less, ExitTime,
// Duration and ToSelf to the latest Transition or AnyState. Names are resolved by Build, so
// a transition may name a state declared after it. The first state is the default one.
class AnimatorControllerBuilder {
public:
    explicit AnimatorControllerBuilder(std::string name = "Animator");
    ~AnimatorControllerBuilder();
    AnimatorControllerBuilder(AnimatorControllerBuilder&&) noexcept;
    AnimatorControllerBuilder& operator=(AnimatorControllerBuilder&&) noexcept;

    AnimatorControllerBuilder& Bool(std::string name, bool defaultValue = false);
    AnimatorControllerBuilder& Float(std::string name, float defaultValue = 0.0f);
    AnimatorControllerBuilder& Trigger(std::string name);

    AnimatorControllerBuilder& State(std::string name, float lengthSeconds, bool loop = true);
    AnimatorControllerBuilder& Event(float normalizedTime, std::string eventName);
    AnimatorControllerBuilder& StateSpeed(float speed);
    AnimatorControllerBuilder& DefaultState(std::string name);

    AnimatorControllerBuilder& Transition(std::string from, std::string to);
    // A transition from whatever state is playing; it does not restart its own destination
    // unless ToSelf() is given.
    AnimatorControllerBuilder& AnyState(std::string to);
    // A bool that is true, or a trigger that is set (and consumed when the transition fires).
    AnimatorControllerBuilder& If(std::string parameter);
    AnimatorControllerBuilder& IfNot(std::string parameter);
    AnimatorControllerBuilder& Greater(std::string parameter, float threshold);
    AnimatorControllerBuilder& Less(std::string parameter, float threshold);
    // The source state's normalised time at which the transition may fire: for a looping
    // state at that fraction of every loop, for a clip that plays once from then on.
    AnimatorControllerBuilder& ExitTime(float normalizedTime);
    AnimatorControllerBuilder& Duration(float seconds);
    AnimatorControllerBuilder& ToSelf(bool value = true);

    // The finished controller, or null when the description is inconsistent; error() then
    // says what is wrong (the message is also logged).
    std::shared_ptr<const AnimatorController> Build();
    const std::string& error() const { return error_; }

private:
    void Fail(std::string message);
    anim::PendingTransition* LastTransition(const char* what);
    AnimatorControllerBuilder& Condition(AnimatorConditionMode mode, std::string parameter, float threshold);

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<anim::PendingTransition> transitions_;
    std::string defaultState_;
    std::string error_;
};

}  // namespace kestrel
