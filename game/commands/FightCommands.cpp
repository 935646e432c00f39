/*
 * Fights the boss by tapping the joystick area, one strike per tap. For each tap TapFight waits
 * for the robot's fighting stance, finds a point where the joystick really receives the touch,
 * taps it and then waits for the robot to leave the stance, which it takes as the strike. Each
 * wait also ends once the fight is decided, so a knockout halfway through the taps counts as
 * success. The robots and the joystick are looked up anew each time, because frames run in
 * between.
 */
#include "game/commands/FightCommands.h"

#include <array>
#include <charconv>
#include <string>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"
#include "game/behaviours/game/level/BossRobotBehaviour.h"
#include "game/behaviours/game/level/CharacterRobotBehaviour.h"

namespace kestrel {

namespace {

constexpr const char* kFightState = "IdleFight";
// Long enough for the walk to the loading spot, the unloading and the walk into the arena.
constexpr double kReadySeconds = 20.0;
// How long a tap has to bring the robot out of its stance before it counts as having done nothing.
constexpr double kStrikeStartSeconds = 0.5;
constexpr int kMaxTaps = 1000;

// A robot that cannot be found counts as decided too, so the waits end at once instead of running
// out.
bool FightDecided() {
    const CharacterRobotBehaviour* robot = FindObjectOfType<CharacterRobotBehaviour>();
    const BossRobotBehaviour* boss = FindObjectOfType<BossRobotBehaviour>();
    return robot == nullptr || boss == nullptr || robot->IsDead || boss->IsDead;
}

bool RobotInStance() {
    const CharacterRobotBehaviour* robot = FindObjectOfType<CharacterRobotBehaviour>();
    const Animator* animator = robot != nullptr ? robot->GetAnimator() : nullptr;
    return animator != nullptr && animator->IsInState(kFightState);
}

Joystick* ActiveJoystick() {
    for (Joystick* stick : UIRegistry::Current().Joysticks()) {
        if (stick != nullptr && stick->isActiveAndEnabled()) return stick;
    }
    return nullptr;
}

// A point of the joystick area that no other UI covers (the fight's bars and hint lie over
// parts of it): the centre first, then a grid over the lower half, where the hint is not.
bool FreePointOf(Joystick* stick, Vec2& point) {
    // The joystick's area is taken in screen space, the space in which RaycastUI is asked below.
    auto* rect = stick->GetComponent<RectTransform>();
    if (rect == nullptr) return false;
    const UIRect r = rect->screenRect();
    constexpr std::array kFractions = {0.5f, 0.3f, 0.2f, 0.4f, 0.1f, 0.7f, 0.8f, 0.6f, 0.9f};
    // The height changes in the outer loop, so the middle row is tried in full before any other.
    // For an area of 1000 x 500 at the origin, the first candidates are (500, 250), (300, 250) and
    // (200, 250).
    for (float fy : kFractions) {
        for (float fx : kFractions) {
            const Vec2 candidate(r.x + r.width * fx, r.y + r.height * fy);
            const GameObject* hit = EventSystem::Current().RaycastUI(candidate);
            // The topmost hit may be a part of the joystick, such as its knob, instead of the
            // joystick object; either will do.
            if (hit != nullptr && hit->transform()->IsChildOf(stick->transform())) {
                point = candidate;
                return true;
            }
            if (hit == stick->gameObject()) {
                point = candidate;
                return true;
            }
        }
    }
    return false;
}

// Down and up each get a frame of their own, so the game sees a finger resting before it leaves.
void TapAt(Driver& driver, Vec2 point) {
    EventSystem::QueuePointer(PointerEvent{PointerPhase::Down, Driver::kTapPointer, point});
    driver.AdvanceFrames(1);
    EventSystem::QueuePointer(PointerEvent{PointerPhase::Up, Driver::kTapPointer, point});
    driver.AdvanceFrames(1);
}

ScriptResult TapFight(Driver& driver, const ScriptRunner::Args& args) {
    int taps = 0;
    // from_chars stops at the first character that is no digit, so "12x" would read as 12. Writing
    // the number back and comparing refuses that, and "007" as well.
    const bool number = args.size() == 1 &&
                        std::from_chars(args[0].data(), args[0].data() + args[0].size(), taps).ec == std::errc() &&
                        std::to_string(taps) == args[0];
    if (!number || taps < 1 || taps > kMaxTaps)
        return ScriptResult::Bad(fmt::format("usage: tapfight N (N from 1 to {})", kMaxTaps));
    // A finger still on the stick would keep the taps from reaching it.
    if (driver.joystickHeld()) driver.ReleaseJoystick();
    if (driver.fingerDown()) driver.Lift();

    for (int tap = 1; tap <= taps; ++tap) {
        const bool ready = driver.AdvanceUntil([] { return FightDecided() || RobotInStance(); }, kReadySeconds);
        // Asked before `ready`, because the wait also succeeds when the fight is over, and no tap
        // is needed then.
        if (FightDecided()) return ScriptResult::Ok();
        if (!ready) {
            return ScriptResult::Failed(fmt::format("tapfight: tap {}: the robot was not in \"{}\" within {} s", tap,
                                                    kFightState, kReadySeconds));
        }
        Joystick* stick = ActiveJoystick();
        Vec2 point;
        if (stick == nullptr || !FreePointOf(stick, point))
            return ScriptResult::Failed(fmt::format("tapfight: tap {}: the joystick area cannot be touched", tap));
        TapAt(driver, point);
        // The next tap waits for the stance again, so taps cannot pile up during one strike.
        const bool struck = driver.AdvanceUntil([] { return FightDecided() || !RobotInStance(); }, kStrikeStartSeconds);
        if (!struck) return ScriptResult::Failed(fmt::format("tapfight: tap {} did not make the robot strike", tap));
    }
    return ScriptResult::Ok();
}

}  // namespace

void RegisterFightCommands(ScriptRunner& runner, Driver& driver) {
    runner.Register("tapfight", [&driver](const ScriptRunner::Args& args) { return TapFight(driver, args); });
}

}  // namespace kestrel
