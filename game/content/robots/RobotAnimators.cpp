/*
 * Builds the state machines of the two robots around a shared guard state. Attack adds one blow as
 * a round trip from the guard, and each public method adds the states and transitions that differ.
 * Each controller is built on the first call, kept in a function static and shared by later
 * callers.
 */
#include "game/content/robots/RobotAnimators.h"

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerBuilder.h"

namespace kestrel {
namespace {

constexpr float kBlend = 0.15f;

// An attack from the guard on its trigger, back to the guard when its clip ends.
void Attack(AnimatorControllerBuilder& b, const char* name, float seconds) {
    // One name serves as both state and trigger, so each attack also needs a trigger declared
    // under it. A blow starts only from the guard.
    b.State(name, seconds, false);
    b.Transition(RobotAnimators::kFightState, name).If(name).Duration(0.05f);
    b.Transition(name, RobotAnimators::kFightState).ExitTime(1.0f).Duration(kBlend);
}

}  // namespace

std::shared_ptr<const AnimatorController> RobotAnimators::CharacterRobot() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorControllerBuilder b("CharacterRobot");
        b.Bool("Victory").Bool("Walking").Bool(kFightState);
        b.Trigger("Punch").Trigger("Punch2").Trigger("Kick").Trigger("Fall");

        b.State("Idle", 3.0f);
        b.State("Victory", 1.2f);
        b.State("Walking", 1.1f);
        b.State(kFightState, 1.0f);
        b.State("Fall", 1.4f, false);
        Attack(b, "Punch", kCharacterPunchSeconds);
        Attack(b, "Punch2", kCharacterPunch2Seconds);
        Attack(b, "Kick", kCharacterKickSeconds);

        // A beaten robot falls from whatever it is doing and stays down.
        b.AnyState("Fall").If("Fall").Duration(0.1f);
        // The guard's bool only leads in. Clearing it does not bring the robot back to idle; from
        // the guard it leaves only by a blow or the fall.
        for (const char* from : {"Idle", "Victory", "Walking"})
            b.Transition(from, kFightState).If(kFightState).Duration(0.2f);
        b.Transition("Idle", "Walking").If("Walking").Duration(0.2f);
        b.Transition("Victory", "Walking").If("Walking").Duration(0.2f);
        // Walking has no direct way to Victory: its bool must be cleared first, which passes
        // through Idle.
        b.Transition("Idle", "Victory").If("Victory").Duration(0.2f);
        b.Transition("Victory", "Idle").IfNot("Victory").Duration(0.2f);
        b.Transition("Walking", "Idle").IfNot("Walking").Duration(0.2f);
        return b.Build();
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> RobotAnimators::BossRobot() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorControllerBuilder b("BossRobot");
        b.Trigger("Punch").Trigger("Punch2").Trigger("Kick").Trigger("Kick2").Trigger("Dance");

        b.State(kFightState, 1.0f);
        // No transition leads out of Dance, so the boss does not return to the guard after it.
        b.State("Dance", 1.6f);
        Attack(b, "Punch", kBossPunchSeconds);
        Attack(b, "Punch2", kBossPunch2Seconds);
        Attack(b, "Kick", kBossKickSeconds);
        Attack(b, "Kick2", kBossKick2Seconds);

        // The winner breaks off whatever it is doing to dance.
        b.AnyState("Dance").If("Dance").Duration(0.2f);
        return b.Build();
    }();
    return controller;
}

}  // namespace kestrel
