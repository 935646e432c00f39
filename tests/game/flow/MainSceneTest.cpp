/*
 * Checks that the main scene's camera has the important things in view, by projecting world points
 * to the screen after a boot. One test looks at the lobby in several screen shapes, the other at
 * the start line from the pose in which the walk-out leaves the camera.
 */
#include "FlowTestSupport.h"
#include "engine/render/Camera.h"
#include "game/behaviours/game/CharacterBehaviour.h"

namespace kestrel::flowtest {
namespace {

class MainSceneTest : public BootedGame {
protected:
    static bool OnScreen(const Vec3& world) {
        // z is the depth in front of the camera. Without that check, a point behind it could still
        // project inside the screen's bounds.
        const Vec3 p = Camera::main()->WorldToScreenPoint(world);
        return p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x <= Screen::width() && p.y <= Screen::height();
    }
};

TEST_F(MainSceneTest, TheLobbyCameraFramesTheCharacterAndTheTable) {
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2400}, std::pair{1200, 1600}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        // Set before Launch, so that the camera is fitted to this size when the scene is built.
        Screen::SetSize(w, h);
        Launch(1);
        const Vec3 feet = game->Character()->transform()->position();
        EXPECT_TRUE(OnScreen(feet));
        EXPECT_TRUE(OnScreen(feet + Vec3(0.0f, 2.3f, 0.0f)));  // the helmet's top
        GameObject* step = GameObject::Find("Garage/Store/Step1");
        ASSERT_NE(step, nullptr);
        EXPECT_TRUE(OnScreen(step->transform()->position()));
    }
}

TEST_F(MainSceneTest, FromWhereTheWalkOutLeavesTheCameraTheStartLineIsInView) {
    Launch(1);
    Camera* camera = Camera::main();
    // Where the walk-out settles the camera in a classic level.
    camera->transform()->SetPosition(Vec3(0.0f, 10.5f, 2.2f));
    camera->transform()->SetEulerAngles(Vec3(40.0f, 0.0f, 0.0f));
    const Vec3 start = game->startLinePosition();
    EXPECT_TRUE(OnScreen(start));
    EXPECT_TRUE(OnScreen(start + Vec3(0.0f, 2.0f, 0.0f)));
    // 13 m forward of the garage spot and 0.25 m down is the line itself.
    const Vec3 walkedOut = game->Character()->transform()->position() + Vec3(0.0f, -0.25f, 13.0f);
    // The line is at z 12, so the character waits in the garage at z -1.
    EXPECT_NEAR(glm::distance(walkedOut, start), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace kestrel::flowtest
