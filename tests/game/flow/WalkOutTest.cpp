/*
 * Plays the walk-out from the lobby to the start line, then steers the character with the joystick
 * to prove that the level has really begun.
 */
#include "FlowTestSupport.h"
#include "engine/driver/Driver.h"
#include "engine/ui/Joystick.h"
#include "game/behaviours/game/CharacterBehaviour.h"

namespace kestrel::flowtest {
namespace {

class WalkOutTest : public BootedGame {};

TEST_F(WalkOutTest, AfterTheWalkOutTheLevelRunsWithTheJoystick) {
    Launch(1);
    Driver driver(*engine);
    Bus().RaiseSuitEngaged();
    // The 10 s are only a limit; the wait ends as soon as the level has started.
    ASSERT_TRUE(driver.AdvanceUntil([this] { return game->levelStarted(); }, 10.0));
    EXPECT_EQ(Profile().NumberOfGameStarts(), 1);
    EXPECT_TRUE(game->levelContent()->activeInHierarchy());
    CharacterBehaviour* character = game->Character();
    const Vec3 from = character->transform()->position();
    EXPECT_NEAR(from.z, game->startLinePosition().z, 0.05f);
    ASSERT_TRUE(driver.HoldJoystick(Vec2(0.0f, 1.0f), 1.0));
    // Read before the release, so that the distance covers just the one second of holding.
    const Vec3 to = character->transform()->position();
    driver.ReleaseJoystick();
    EXPECT_GT(to.z - from.z, 5.0f) << "from " << from.z << " to " << to.z;
}

}  // namespace
}  // namespace kestrel::flowtest
