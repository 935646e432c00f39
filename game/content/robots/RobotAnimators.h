#pragma once

#include <memory>

namespace kestrel {

class AnimatorController;

// The animators of the two giant robots. The renderer poses a figure by the name of its
// current state, so the state names below also choose the clips (a guard for "IdleFight", a
// blow for each attack, a stride for "Walking", ...).
class RobotAnimators {
public:
    static constexpr const char* kFightState = "IdleFight";

    // Clip lengths in seconds; an attack plays once and goes back to the guard at its end.
    static constexpr float kCharacterPunchSeconds = 1.0f;
    static constexpr float kCharacterPunch2Seconds = 0.8f;
    static constexpr float kCharacterKickSeconds = 0.8f;
    static constexpr float kBossPunchSeconds = 0.8f;
    static constexpr float kBossPunch2Seconds = 0.9f;
    static constexpr float kBossKickSeconds = 0.9f;
    static constexpr float kBossKick2Seconds = 0.9f;

    // The player's robot: "Idle" (default), "Victory", "Walking", "IdleFight", "Punch",
    // "Punch2", "Kick" and "Fall", driven by the bools "Victory", "Walking" and "IdleFight" and
    // the triggers "Punch", "Punch2", "Kick" and "Fall".
    static std::shared_ptr<const AnimatorController> CharacterRobot();
    // The boss: "IdleFight" (default), "Punch", "Punch2", "Kick", "Kick2" and "Dance", driven by
    // the triggers of the same names.
    static std::shared_ptr<const AnimatorController> BossRobot();
};

}  // namespace kestrel
