/*
 * Drives the robots' animators by parameter name and checks the states they reach, then checks how
 * the boss changes between animation and ragdoll. After a bool or trigger is set, at least one
 * frame runs before the state is read. The boss stands in the guard from its first frame, while
 * the player's robot must be put there by setting the guard bool. Attacks come back to the guard
 * by themselves; the fall and the dance stay.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RobotRig.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/game/level/BossRobotHipBehaviour.h"
#include "game/content/robots/RobotAnimators.h"

namespace kestrel::testing {
namespace {

// Serves both as the bool parameter and as the name of the guard state.
constexpr const char* kFight = "IdleFight";

TEST(RobotFightStates, ThePlayersRobotWalksInAndGuards) {
    RobotRig rig;
    CharacterRobotBehaviour* robot = rig.Robot();
    Animator* animator = robot->GetAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator, robot->gameObject()->GetComponent<Animator>());
    // The bools are not cleared between steps, so each later one has to win over those already
    // set: Walking with Victory still true, then the guard with both true.
    animator->SetBool("Victory", true);
    rig.Frames(2);
    EXPECT_TRUE(animator->IsInState("Victory"));
    animator->SetBool("Walking", true);
    rig.Frames(2);
    EXPECT_TRUE(animator->IsInState("Walking"));
    animator->SetBool(kFight, true);
    rig.Frames(2);
    EXPECT_TRUE(animator->IsInState(kFight));
}

// The trigger is also the name of the state it leads to, and seconds is the length of that clip.
struct Attack {
    const char* trigger;
    float seconds;
};

// Each attack starts from the guard on its trigger and goes back to it when its clip ends, so
// the fight can wait for the guard before the next blow.
template <class Robot>
void ExpectAttacksReturnToTheGuard(RobotRig& rig, Robot* robot, const std::vector<Attack>& attacks) {
    Animator* animator = robot->GetAnimator();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(animator->IsInState(kFight));
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.trigger);
        animator->SetTrigger(attack.trigger);
        rig.Frames(1);
        EXPECT_TRUE(animator->IsInState(attack.trigger));
        // For a one-second attack this checks 48 frames later that the guard has not come back
        // early, then 18 frames later that it has. The extra 0.1 s leaves room for the change of
        // state.
        rig.Seconds(attack.seconds * 0.8f);
        EXPECT_FALSE(animator->IsInState(kFight));
        rig.Seconds(attack.seconds * 0.2f + 0.1f);
        EXPECT_TRUE(animator->IsInState(kFight));
    }
}

TEST(RobotFightStates, AttacksReturnToTheGuard) {
    using A = RobotAnimators;
    RobotRig rig;
    CharacterRobotBehaviour* robot = rig.Robot();
    robot->GetAnimator()->SetBool(kFight, true);
    rig.Frames(1);
    ExpectAttacksReturnToTheGuard(rig, robot,
                                  {{"Punch", A::kCharacterPunchSeconds},
                                   {"Punch2", A::kCharacterPunch2Seconds},
                                   {"Kick", A::kCharacterKickSeconds}});

    // No guard bool is set for the boss: it is already in that state, as the helper requires on
    // entry.
    BossRobotBehaviour* boss = rig.Boss(Vec3(0.0f, 0.0f, 5.0f));
    ExpectAttacksReturnToTheGuard(rig, boss,
                                  {{"Punch", A::kBossPunchSeconds},
                                   {"Punch2", A::kBossPunch2Seconds},
                                   {"Kick", A::kBossKickSeconds},
                                   {"Kick2", A::kBossKick2Seconds}});
}

TEST(RobotFightStates, TheLoserFallsAndTheWinnerDancesFromAnAttack) {
    RobotRig rig;
    CharacterRobotBehaviour* robot = rig.Robot();
    BossRobotBehaviour* boss = rig.Boss(Vec3(0.0f, 0.0f, 5.0f));
    robot->GetAnimator()->SetBool(kFight, true);
    rig.Frames(1);
    robot->GetAnimator()->SetTrigger("Punch");
    boss->GetAnimator()->SetTrigger("Kick");
    // One frame puts both robots into their attacks, so the next triggers have to interrupt a
    // running clip.
    rig.Frames(1);
    robot->GetAnimator()->SetTrigger("Fall");
    boss->GetAnimator()->SetTrigger("Dance");
    rig.Frames(1);
    EXPECT_TRUE(robot->GetAnimator()->IsInState("Fall"));
    EXPECT_TRUE(boss->GetAnimator()->IsInState("Dance"));
    // Long enough to show that neither end state drops back to the guard as an attack does.
    rig.Seconds(3.0f);
    EXPECT_TRUE(robot->GetAnimator()->IsInState("Fall"));
    EXPECT_TRUE(boss->GetAnimator()->IsInState("Dance"));
}

TEST(RobotFightStates, TheStandingBossIsAnimatedWithItsRagdollAtRest) {
    RobotRig rig;
    BossRobotBehaviour* boss = rig.Boss();
    EXPECT_TRUE(boss->GetAnimator()->enabled());
    EXPECT_TRUE(boss->GetAnimator()->IsInState(kFight));
    ASSERT_TRUE(boss->hipsRigidbody);
    EXPECT_NE(boss->hipsRigidbody->GetComponent<BossRobotHipBehaviour>(), nullptr);
    EXPECT_GE(boss->RagdollRigidbodies().size(), 5u);
    EXPECT_GE(boss->RagdollColliders().size(), boss->RagdollRigidbodies().size());
    // At rest the bodies are kinematic and the colliders off, so physics does not move the bones
    // while the animator poses them.
    for (const auto& body : boss->RagdollRigidbodies()) EXPECT_TRUE(body->isKinematic());
    for (const auto& collider : boss->RagdollColliders()) EXPECT_FALSE(collider->enabled());
    // Complete from the start: every piece shows.
    for (SuitSlot slot : {SuitSlot::Torso, SuitSlot::Helmet, SuitSlot::LeftHand, SuitSlot::RightKnee}) {
        EXPECT_TRUE(boss->Slot(slot)->activeSelf());
        EXPECT_GT(boss->Slot(slot)->transform()->childCount(), 0u);
    }

    // Ownership of the bones passes to physics: the animator goes off and loses its avatar, while
    // the bodies and colliders wake up.
    boss->EnableRagdoll();
    EXPECT_FALSE(boss->GetAnimator()->enabled());
    EXPECT_TRUE(boss->GetAnimator()->avatar().empty());
    EXPECT_TRUE(boss->IsRagdoll());
    for (const auto& body : boss->RagdollRigidbodies()) EXPECT_FALSE(body->isKinematic());
    for (const auto& collider : boss->RagdollColliders()) EXPECT_TRUE(collider->enabled());
    const Vec3 euler = boss->transform()->eulerAngles();
    // Adding 360 before the remainder makes -180 and 180 both read as 180.
    EXPECT_NEAR(std::fmod(euler.y + 360.0f, 360.0f), 180.0f, 0.01f);

    // Has to undo the switch for the animator, for every body and for every collider.
    boss->DisableRagdoll();
    EXPECT_TRUE(boss->GetAnimator()->enabled());
    for (const auto& body : boss->RagdollRigidbodies()) EXPECT_TRUE(body->isKinematic());
    for (const auto& collider : boss->RagdollColliders()) EXPECT_FALSE(collider->enabled());
}

}  // namespace
}  // namespace kestrel::testing
