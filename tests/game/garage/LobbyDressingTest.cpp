#include <gtest/gtest.h>

#include "engine/core/FindObjects.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/ui/store/StoreBehaviour.h"
#include "game/content/DressCommand.h"
#include "game/flow/FlowTestSupport.h"

namespace kestrel::flowtest {
namespace {

// The whole lobby of the main scene: the table's suits are reached through the lobby's
// screens and the camera, and the fifth one sends the character out to the start line.
class LobbyDressingTest : public BootedGame {
protected:
    // The character's attack reach stands between the camera and the table's back row. Until
    // the pointer's raycast leaves out an ignore-raycast layer, the test does so itself
    // (after the driver has installed the plain one).
    void KeepTheAttackReachOutOfThePointersWay() {
        constexpr int kIgnoreRaycastLayer = 2;
        game->Character()->attackCollider->gameObject()->layer = kIgnoreRaycastLayer;
        EventSystem::Current().SetWorldRaycaster([](Vec2 screen) -> GameObject* {
            Camera* camera = Camera::main();
            if (camera == nullptr) return nullptr;
            const Ray ray = camera->ScreenPointToRay(screen);
            RaycastHit hit;
            if (!Physics::Raycast(ray.origin, ray.direction, camera->farClipPlane(), hit, true,
                                  ~(1 << kIgnoreRaycastLayer)))
                return nullptr;
            return hit.collider != nullptr ? hit.collider->gameObject() : nullptr;
        });
    }
};

TEST_F(LobbyDressingTest, DressingFiveItemsInTheLobbyStartsTheLevel) {
    Launch(1);
    auto* store = FindObjectOfType<StoreBehaviour>();
    ASSERT_NE(store, nullptr);
    int levelStarts = 0;
    Bus().LevelStarted.Add(store, "test", [&levelStarts] { ++levelStarts; });
    Driver driver(*engine);
    KeepTheAttackReachOutOfThePointersWay();
    ScriptRunner runner(driver);
    RegisterDressCommand(runner, driver);
    const ScriptResult result = runner.Execute("dress");
    ASSERT_EQ(result.status, ScriptStatus::Ok) << result.message;
    driver.AdvanceSeconds(5.0);
    EXPECT_EQ(levelStarts, 1);
    EXPECT_NEAR(game->Character()->transform()->position().z, game->startLinePosition().z, 0.05f);
    Bus().LevelStarted.Remove(store, "test");
}

}  // namespace
}  // namespace kestrel::flowtest
