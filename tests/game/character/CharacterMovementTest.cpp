/*
 * Drives a character with a simulated stick, frame by frame, and checks its position, its attacks,
 * the camera and the animator states. The rig supplies the character, the input and the counters;
 * nothing moves until OnLevelStarted has been called. Attacks are seen in two ways, as flags set
 * on the animator and as medium vibrations. Holding the stick runs and letting go starts one
 * attack, so the order of Stick and Frames calls is what each test is made of.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "CharacterRig.h"
#include "game/behaviours/game/character/HarrowickBehaviour.h"

namespace kestrel::testing {
namespace {

class CharacterMovementTest : public ::testing::Test {
protected:
    // The extra frame lets the character update once in the started state before a test changes
    // the stick. A stick already held counts in that frame.
    void Start() {
        rig.character->OnLevelStarted();
        rig.Frames(1);
    }
    // Counts attacks by their medium vibration. The total only grows, whereas the animator flag is
    // cleared by the next move.
    int Attacks() const { return rig.haptics->Count(HapticImpulse::Medium); }

    CharacterRig rig;
};

TEST_F(CharacterMovementTest, ReleasingWithoutAMoveStartsNoAttack) {
    Start();
    rig.Stick(Vec2(0.0f));
    rig.Frames(30);
    EXPECT_TRUE(rig.AttackFlags().empty());
    EXPECT_EQ(Attacks(), 0);
    // Still the zero vector: no walking direction was ever recorded, and that is why the release
    // has nothing to attack from.
    EXPECT_EQ(rig.character->lastDirection(), Vec3(0.0f));
    EXPECT_FALSE(rig.character->movementStarted());
    EXPECT_EQ(rig.movementEvents, 0);
}

TEST_F(CharacterMovementTest, MovingRunsAndReleasingAttacksOnceUntilTheNextMove) {
    Start();
    const Vec3 start = rig.position();
    rig.Stick(Vec2(0.0f, 1.0f));
    // Sixty frames make one second, so the distance covered equals the speed.
    rig.Frames(60);
    EXPECT_TRUE(rig.animator()->GetBool("Running"));
    // Full deflection: 7.5 units a second.
    EXPECT_NEAR(rig.position().z - start.z, 7.5f, 0.3f);
    EXPECT_EQ(rig.movementEvents, 1);
    EXPECT_GT(rig.character->lastDirection().z, 0.0f);

    rig.Stick(Vec2(0.0f));
    rig.Frames(1);
    ASSERT_EQ(rig.AttackFlags().size(), 1u);
    EXPECT_FALSE(rig.animator()->GetBool("Running"));
    EXPECT_EQ(Attacks(), 1);

    // The flag is still set: standing still starts no second attack.
    rig.Frames(60);
    EXPECT_EQ(Attacks(), 1);
    EXPECT_EQ(rig.AttackFlags().size(), 1u);

    // One step clears the flag; the next release attacks again, and MovementStarted stays once.
    rig.Stick(Vec2(1.0f, 0.0f));
    rig.Frames(1);
    EXPECT_TRUE(rig.AttackFlags().empty());
    rig.Stick(Vec2(0.0f));
    rig.Frames(1);
    EXPECT_EQ(Attacks(), 2);
    EXPECT_EQ(rig.movementEvents, 1);
}

TEST_F(CharacterMovementTest, NothingMovesBeforeTheLevelStartsOrAfterDeath) {
    const Vec3 start = rig.position();
    rig.Stick(Vec2(1.0f, 0.0f));
    rig.Frames(30);
    EXPECT_EQ(rig.position(), start);
    EXPECT_EQ(rig.movementEvents, 0);

    Start();
    rig.character->SetDead(true);
    // Taken after Start, which ran a frame with the stick still held to the right and so may have
    // moved the figure.
    const Vec3 deadAt = rig.position();
    rig.Frames(30);
    EXPECT_NEAR(rig.position().x, deadAt.x, 1e-4f);
}

TEST_F(CharacterMovementTest, TheModelTurnsToTheWalkingDirection) {
    Start();
    rig.Stick(Vec2(1.0f, 0.0f));
    rig.Frames(30);
    const Vec3 forward = rig.character->Model()->forward();
    EXPECT_NEAR(forward.x, 1.0f, 0.02f);
    EXPECT_NEAR(forward.y, 0.0f, 0.02f);
}

TEST_F(CharacterMovementTest, TheCameraFollowsWithALookAhead) {
    const Vec3 cameraStart = rig.camera->transform()->position();
    // The resting offset has to be measured before the figure moves, because the later checks add
    // it to the new position.
    const Vec3 delta = cameraStart - rig.position();
    Start();
    rig.Stick(Vec2(1.0f, 0.0f));
    // Three seconds give the look-ahead time to settle near 1.2 and the camera time to catch up.
    rig.Frames(180);
    const Vec3 correction = rig.character->cameraCorrection();
    EXPECT_NEAR(correction.x, 1.2f, 0.05f);
    EXPECT_NEAR(correction.z, 0.0f, 1e-3f);
    const Vec3 camera = rig.camera->transform()->position();
    const Vec3 character = rig.position();
    // x and z follow the character; the height stays at rest.
    EXPECT_NEAR(camera.x, character.x + delta.x + correction.x, 0.2f);
    EXPECT_NEAR(camera.z, character.z + delta.z + correction.z, 0.2f);
    EXPECT_NEAR(camera.y, cameraStart.y, 1e-4f);
}

TEST(CharacterFallingTest, AFigureOffTheFloorSinksButIsHeldAtItsHeight) {
    CharacterRig rig(CharacterRig::Options{.floor = false});
    rig.character->OnLevelStarted();
    rig.Stick(Vec2(0.0f, 1.0f));
    float lowest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        rig.Frames(1);
        const float y = rig.position().y;
        lowest = std::min(lowest, y);
        // Falling is one unit a second; the late step pulls back anything beyond 0.02.
        ASSERT_LE(std::fabs(y - rig.character->characterPositionY()), 0.02f + CharacterRig::kFrame + 1e-4f)
            << "frame " << i;
    }
    // Shows that the figure really sank, so the limit above was not met simply by standing still.
    // Two seconds at 7.5 units a second give about 15 units forward, well beyond the 10 asked for.
    EXPECT_LT(lowest, -0.005f);
    EXPECT_GT(rig.position().z, 10.0f);
}

TEST(CharacterFallingTest, OnTheFloorTheFigureKeepsItsHeight) {
    CharacterRig rig;
    rig.character->OnLevelStarted();
    // A diagonal of about length 0.99, close to full deflection.
    rig.Stick(Vec2(0.7f, 0.7f));
    rig.Frames(60);
    EXPECT_NEAR(rig.position().y, 0.0f, 0.02f);
}

TEST_F(CharacterMovementTest, TheFigurePlaysRunBlowGuardAndTheEndStates) {
    Animator* animator = rig.animator();
    ASSERT_NE(animator->controller(), nullptr);
    for (const char* state : {"Idle", "Running", "Attack1", "Attack2", "Attack3", "Attack4", "Attack5", "Ready",
                              "Victory", "Dance", "Fall"}) {
        EXPECT_TRUE(animator->HasState(state)) << state;
    }
    EXPECT_TRUE(animator->IsInState("Idle"));
    Start();
    rig.Stick(Vec2(0.0f, 1.0f));
    rig.Frames(10);
    EXPECT_TRUE(animator->IsInState("Running"));
    rig.Stick(Vec2(0.0f));
    rig.Frames(2);
    ASSERT_EQ(rig.AttackFlags().size(), 1u);
    // The attack flags carry the same names as the states, so the flag that was set names the
    // state to expect.
    EXPECT_TRUE(animator->IsInState(rig.AttackFlags()[0]));
    rig.Seconds(1.0f);
    EXPECT_TRUE(animator->IsInState("Ready"));
    rig.Stick(Vec2(1.0f, 0.0f));
    rig.Frames(2);
    EXPECT_TRUE(animator->IsInState("Running"));

    animator->SetBool("Victory", true);
    rig.Frames(1);
    EXPECT_TRUE(animator->IsInState("Victory"));
    // Victory is still set at this point, so the fall has to win over it.
    animator->SetBool("Falling", true);
    rig.Frames(1);
    EXPECT_TRUE(animator->IsInState("Fall"));
}

TEST(CharacterBoredTest, OnlyThePlayersModelAnnouncesItsBoredMoment) {
    for (bool bot : {false, true}) {
        CharacterRig rig(CharacterRig::Options{.isBot = bot});
        int bored = 0;
        rig.events().BoredAnimationStarted.Add(rig.game, "count", [&bored] { ++bored; });
        auto* model = rig.character->Model()->GetComponent<HarrowickBehaviour>();
        ASSERT_NE(model, nullptr);
        // The event is handed to the model directly, so no idle time has to pass. The same call on
        // a bot's model must leave the count at 0.
        model->OnAnimationEvent(HarrowickBehaviour::kBoredEvent);
        EXPECT_EQ(bored, bot ? 0 : 1) << (bot ? "bot" : "player");
    }
}

}  // namespace
}  // namespace kestrel::testing
