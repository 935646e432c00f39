#include <gtest/gtest.h>

#include "RobotRig.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/game/combat/SlowMotion.h"

namespace kestrel::testing {
namespace {

// A knocked-out boss on an open floor, flung with a push too small to carry it anywhere, the
// game running at `timeScale` from just before the blow on (as the knock-out sets it).
BossRobotBehaviour* KnockedOut(RobotRig& rig, float timeScale) {
    rig.Floor();
    BossRobotBehaviour* boss = rig.Boss();
    SlowMotion::SetTimeScale(timeScale, boss->DefaultFixedDeltaTime());
    rig.Frames(2);
    boss->IsDead = true;
    boss->EnableRagdoll();
    boss->Fling(0.0f);
    return boss;
}

TEST(BossRest, TheLevelIsWonOneSecondAfterRestButNeverWithinThreeSecondsOfTheBlow) {
    for (float timeScale : {1.0f, 0.1f}) {
        SCOPED_TRACE(timeScale);
        RobotRig rig;
        BossRobotBehaviour* boss = KnockedOut(rig, timeScale);
        // At rest almost at once, yet the result waits for 3 s of real physics time and then 1 s.
        rig.Seconds(3.9f);
        EXPECT_EQ(rig.levelCompleted, 0);
        EXPECT_TRUE(boss->IsGameEndShowed());
        rig.Seconds(0.3f);
        EXPECT_EQ(rig.levelCompleted, 1);
        rig.Seconds(3.0f);
        EXPECT_EQ(rig.levelCompleted, 1);
        SlowMotion::SetTimeScale(1.0f, boss->DefaultFixedDeltaTime());
    }
}

TEST(BossRest, ABossStillSlidingForwardKeepsTheLevelRunning) {
    RobotRig rig;
    BossRobotBehaviour* boss = rig.Boss(Vec3(0.0f, 20.0f, 0.0f));
    boss->IsDead = true;
    boss->EnableRagdoll();
    boss->Fling(0.0f);
    Rigidbody* hips = boss->hipsRigidbody.Get();
    hips->SetUseGravity(false);
    for (int frame = 0; frame < 60 * 6; ++frame) {
        hips->SetVelocity(Vec3(0.0f, 0.0f, 1.5f));
        rig.Frames(1);
    }
    EXPECT_FALSE(boss->IsGameEndShowed());
    EXPECT_EQ(rig.levelCompleted, 0);
    // Sliding back (or sideways) counts as at rest: only the forward speed matters.
    hips->SetVelocity(Vec3(0.0f, 0.0f, -3.0f));
    rig.Frames(2);
    EXPECT_TRUE(boss->IsGameEndShowed());
    rig.Seconds(1.1f);
    EXPECT_EQ(rig.levelCompleted, 1);
}

TEST(BossRest, AStandingBossNeverEndsTheLevel) {
    RobotRig rig;
    rig.Floor();
    BossRobotBehaviour* boss = rig.Boss();
    // Beaten but not yet a ragdoll (the impulse comes a moment later): nothing is tested.
    boss->IsDead = true;
    rig.Seconds(5.0f);
    EXPECT_FALSE(boss->IsGameEndShowed());
    EXPECT_EQ(rig.levelCompleted, 0);
}

struct Chase {
    float hipsAhead;
    float expectedCameraZ;  // relative to the camera's start
};

TEST(BossRest, TheCameraFollowsOnlyForwardAndOnlyFromSixteenAhead) {
    for (const Chase& c :
         {Chase{10.0f, 0.0f}, Chase{15.9f, 0.0f}, Chase{16.0f, 0.0f}, Chase{30.0f, 14.0f}, Chase{-20.0f, 0.0f}}) {
        SCOPED_TRACE(c.hipsAhead);
        RobotRig rig;
        Transform* camera = rig.camera->transform();
        const float cameraZ = camera->position().z;
        BossRobotBehaviour* boss = rig.Boss(Vec3(0.0f, 30.0f, cameraZ + c.hipsAhead - 3.0f));
        boss->IsDead = true;
        boss->EnableRagdoll();
        boss->Fling(0.0f);
        Rigidbody* hips = boss->hipsRigidbody.Get();
        hips->SetUseGravity(false);
        // Hold the hips where they are.
        const float hipsZ = cameraZ + c.hipsAhead;
        hips->transform()->SetPosition(Vec3(0.0f, 30.0f, hipsZ));
        hips->SetVelocity(Vec3(0.0f));
        rig.Seconds(1.5f);
        EXPECT_NEAR(camera->position().z - cameraZ, c.expectedCameraZ, 0.05f);
    }
}

}  // namespace
}  // namespace kestrel::testing
