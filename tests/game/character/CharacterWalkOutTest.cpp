/*
 * Follows the character from the garage to the start line after SuitEngaged is raised, sampling
 * the cinematic at fixed times: victory pose, run and arrival. One parameterised test runs the
 * same timeline for Battle and PvP and compares distance, camera and level start. Two more check
 * the camera's follow after arrival and a bot that stays where it is. Waiting times add up within
 * a test, so changing one shifts the checks after it.
 */
#include <gtest/gtest.h>

#include "CharacterRig.h"
#include "engine/render/ParticleSystem.h"

namespace kestrel::testing {
namespace {

// What differs between the modes at the end of the walk-out. The distance is measured along z,
// camera is a world position and cameraPitch is the angle about x.
struct WalkOut {
    GameMode mode;
    float distance;
    Vec3 camera;
    float cameraPitch;
    bool raisesLevelStarted;
};

class CharacterWalkOutTest : public ::testing::TestWithParam<WalkOut> {};

TEST_P(CharacterWalkOutTest, TheSuitCompleteCinematicEndsAtTheStartLine) {
    const WalkOut& w = GetParam();
    CharacterRig rig(CharacterRig::Options{.mode = w.mode, .garage = true});
    CharacterBehaviour* character = rig.character;
    // The character starts with the start border and the joystick hidden.
    EXPECT_FALSE(rig.border->gameObject()->activeSelf());
    EXPECT_FALSE(rig.stick->gameObject()->activeSelf());
    // Start position and door are read before the event, because the later checks are differences
    // from them.
    const Vec3 start = rig.position();
    const float doorX = rig.door->transform()->position().x;

    rig.events().RaiseSuitEngaged();
    rig.Frames(1);
    EXPECT_TRUE(rig.animator()->GetBool("Victory"));
    EXPECT_TRUE(character->suitEngagedEffect->isPlaying());

    // By now the level content is decided: shown in Battle, hidden in PvP. Half a second later the
    // pose has given way to the run, but the level has not started.
    rig.Seconds(1.1f);
    EXPECT_EQ(rig.levelContent->activeSelf(), w.mode == GameMode::Battle);
    rig.Seconds(0.5f);
    EXPECT_TRUE(rig.animator()->GetBool("Running"));
    EXPECT_FALSE(rig.animator()->GetBool("Victory"));
    EXPECT_FALSE(character->suitEngagedEffect->gameObject()->activeSelf());
    EXPECT_EQ(rig.levelStarts, 0);

    // This brings the total to about 3.7 s, when the walk is over in both modes.
    rig.Seconds(2.1f);
    const Vec3 end = rig.position();
    EXPECT_NEAR(end.z - start.z, w.distance, 1e-3f);
    EXPECT_NEAR(end.y - start.y, -0.25f, 1e-3f);
    EXPECT_NEAR(character->characterPositionY(), end.y, 1e-4f);
    EXPECT_FALSE(rig.animator()->GetBool("Running"));
    EXPECT_NEAR(rig.door->transform()->position().x, doorX - 3.5f, 1e-3f);
    EXPECT_FALSE(rig.garage->gameObject()->activeSelf());
    EXPECT_TRUE(rig.stick->gameObject()->activeSelf());
    EXPECT_EQ(rig.border->gameObject()->activeSelf(), w.mode == GameMode::Battle);
    const Vec3 camera = rig.camera->transform()->position();
    EXPECT_NEAR(glm::length(camera - w.camera), 0.0f, 1e-3f);
    EXPECT_NEAR(rig.camera->transform()->eulerAngles().x, w.cameraPitch, 1e-2f);
    EXPECT_EQ(rig.levelStarts, w.raisesLevelStarted ? 1 : 0);
    EXPECT_EQ(character->levelStarted(), w.raisesLevelStarted);
}

INSTANTIATE_TEST_SUITE_P(Modes, CharacterWalkOutTest,
                         ::testing::Values(WalkOut{GameMode::Battle, 13.0f, Vec3(0.0f, 10.5f, 2.2f), 40.0f, true},
                                           // Four units shorter, and the level waits for the countdown.
                                           WalkOut{GameMode::PvP, 9.0f, Vec3(0.0f, 10.35f, -0.5f), 44.0f, false}));

TEST(CharacterWalkOutTest, AfterTheWalkOutTheCameraFollowsFromWhereItSettled) {
    CharacterRig rig(CharacterRig::Options{.garage = true});
    rig.events().RaiseSuitEngaged();
    rig.Seconds(3.8f);
    ASSERT_EQ(rig.levelStarts, 1);
    const Vec3 settled = rig.camera->transform()->position();
    rig.Stick(Vec2(0.0f, 1.0f));
    rig.Seconds(1.0f);
    const Vec3 camera = rig.camera->transform()->position();
    // The height must stay as it settled while z moves on by more than 6. A follow with another
    // offset would make the camera jump on y.
    EXPECT_NEAR(camera.y, settled.y, 1e-3f);
    EXPECT_GT(camera.z, settled.z + 6.0f);
}

TEST(CharacterWalkOutTest, ABotOnlyTakesItsPlace) {
    CharacterRig rig(CharacterRig::Options{.isBot = true, .mode = GameMode::PvP, .garage = true});
    const Vec3 start = rig.position();
    rig.events().RaiseSuitEngaged();
    // Four seconds outlast the player's walk-out, so an unchanged position means the bot did not
    // walk, not that it was sampled too early.
    rig.Seconds(4.0f);
    EXPECT_EQ(rig.position(), start);
    EXPECT_TRUE(rig.animator()->GetBool("Idle"));
    EXPECT_TRUE(rig.character->hudContainer->activeSelf());
    EXPECT_EQ(rig.levelStarts, 0);
}

}  // namespace
}  // namespace kestrel::testing
