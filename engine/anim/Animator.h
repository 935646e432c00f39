#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace kestrel {

enum class AnimatorUpdateMode {
    Normal,        // scaled game time: slows with the time scale, stops at 0
    UnscaledTime,  // real time
};

struct AnimatorStateInfo {
    std::string name;
    float length = 0.0f;
    // Grows past 1: the integer part counts the loops played (or, for a clip that plays
    // once, how long the state has been held after its end).
    float normalizedTime = 0.0f;
    bool loop = false;
    bool IsName(std::string_view other) const { return name == other; }
};

// Plays an AnimatorController: one current state whose clip time advances by the scaled
// frame time x speed after every Update (see AnimatorSystem). Transitions switch the state at
// once; their duration is kept for renderers that blend poses. Animation events go, by name,
// to Behaviour::OnAnimationEvent of every behaviour on this object and its parents, disabled
// ones included, as a message would.
//
// Deactivating the object puts the animator back to its default state with default
// parameters (unless keepStateOnDisable); disabling only the component freezes it as it is.
class Animator final : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Starts the default state with default parameters.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Unknown names and type mismatches are logged once per animator and name, then ignored.
    void SetBool(std::string_view name, bool value);
    // For a trigger: whether it is set.
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // Stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    float speed() const { return speed_; }
    // Negative or non-finite speeds hold the animator still.
    void SetSpeed(float speed);
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool keepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool value) { keepStateOnDisable_ = value; }

    // Jumps to a state at once; its events from `normalizedTime` on fire as it plays.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    bool HasState(std::string_view stateName) const;
    // Transitions take effect at once, so there is never one in progress.
    bool IsInTransition() const { return false; }
    // Back to the default state, default parameters and time 0.
    void Rebind();

    // Empty without a controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view stateName) const { return !stateName.empty() && currentStateName() == stateName; }
    // -1 without a controller.
    int currentState() const { return controller_ ? current_ : -1; }
    float normalizedTime() const;
    // Seconds into the clip: wrapped for a looping state, held at the end for one that is not.
    float clipTime() const;
    AnimatorStateInfo GetCurrentStateInfo() const;

    // What a renderer needs to blend from the previous pose: the state left by the latest
    // transition, its clip time then, that transition's duration and the seconds since.
    const std::string& previousStateName() const;
    float previousClipTime() const { return previousClipTime_; }
    float transitionDuration() const { return transitionDuration_; }
    float timeInState() const { return static_cast<float>(timeInState_); }

    // Advances by `deltaSeconds` x speed now (the engine calls this once per frame).
    void Advance(float deltaSeconds);

    // The rig the renderer poses; clearing it leaves the figure to physics (a ragdoll).
    const std::string& avatar() const { return avatar_; }
    void SetAvatar(std::string avatar) { avatar_ = std::move(avatar); }

    std::uint64_t serial() const { return serial_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        bool b = false;
        float f = 0.0f;
    };
    int Parameter(std::string_view name, AnimatorParameterType wanted, bool allowTrigger) const;
    void WarnOnce(std::string_view name, const char* problem) const;
    void Enter(int state, double normalizedTime);
    bool ConditionsHold(const AnimatorTransition& t) const;
    double EarliestFiring(const AnimatorTransition& t, double from, double to, bool inclusive) const;
    // Fires the current state's events between two normalised times; -1 when a handler
    // destroyed, re-targeted or restarted this animator, else how many fired.
    int FireEvents(double from, double to, bool inclusive, bool endsHere);
    bool Deliver(const std::string& eventName);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    int current_ = 0;
    double stateTime_ = 0.0;  // seconds of clip time
    double timeInState_ = 0.0;
    bool startInclusive_ = true;
    int previous_ = -1;
    float previousClipTime_ = 0.0f;
    float transitionDuration_ = 0.0f;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepStateOnDisable_ = false;
    std::string avatar_;
    // Bumped whenever the state is changed from outside a transition, so that an advance in
    // progress notices when an event handler restarted the animator.
    std::uint32_t epoch_ = 0;
    // Reused by FireEvents and Deliver so events allocate nothing once warm; a delivery nested in
    // another (a handler advancing this animator) finds them taken and uses fresh ones.
    static constexpr std::size_t kReceiversReserved = 32;
    std::string eventNameScratch_;
    std::vector<ObjectHandle> receiversScratch_;
    std::uint64_t serial_ = NextSerial();
    mutable std::vector<std::string> warned_;

    static std::uint64_t NextSerial();
};

}  // namespace kestrel
