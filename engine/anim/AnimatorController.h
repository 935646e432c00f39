#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel {

enum class AnimatorParameterType { Bool, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    float defaultFloat = 0.0f;
};

// A named moment of a state's clip, as a fraction of the clip (0 = start, 1 = end).
struct AnimationEvent {
    float normalizedTime = 0.0f;
    std::string name;
};

struct AnimatorState {
    std::string name;
    // Clip length in seconds at speed 1.
    float length = 1.0f;
    bool loop = true;
    // Multiplies the animator's speed while this state plays.
    float speed = 1.0f;
    // Sorted by time.
    std::vector<AnimationEvent> events;
};

enum class AnimatorConditionMode {
    If,       // bool true, or trigger set
    IfNot,    // bool false
    Greater,  // float above the threshold
    Less,     // float below the threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;
    float threshold = 0.0f;
};

// From `source` (or from any state when `source` is kAnyState) to `destination`, once every
// condition holds and, with an exit time, once the source's normalised time reaches it.
struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int source = kAnyState;
    int destination = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Seconds a renderer may blend poses over; the state switches at once either way.
    float duration = 0.0f;
    // Any-state transitions only: whether the transition may restart its own destination.
    bool canTransitionToSelf = false;
};

// The immutable state machine an Animator plays: states with clips, parameters and
// transitions. Shared between every animator using it; build one with
// AnimatorControllerBuilder.
class AnimatorController {
public:
    const std::string& name() const { return name_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    // Any-state transitions first, then each state's own, each group in the order given.
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

    // -1 when missing.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    // Indices into transitions(): the any-state ones, then those leaving `state`.
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    const std::vector<int>& TransitionsFrom(int state) const;

private:
    friend class AnimatorControllerBuilder;
    std::string name_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<int> anyState_;
    std::vector<std::vector<int>> byState_;
    int defaultState_ = 0;
};

}  // namespace kestrel
