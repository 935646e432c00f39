/*
 * Plays the garage inside the real booted game, where the lobby's interface and the camera stand
 * between a finger and the table. One test projects the items and locks of a page to the screen
 * and asks what a touch there would meet; the other dresses the character by script and waits
 * until the level starts. Both find the store only after Launch has built the scene.
 */
#include <gtest/gtest.h>

#include "engine/core/FindObjects.h"
#include "engine/core/Screen.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/store/LockedSlotBehaviour.h"
#include "game/behaviours/ui/store/StoreBehaviour.h"
#include "game/behaviours/ui/store/StoreSlotBehaviour.h"
#include "game/commands/DressCommand.h"
#include "game/flow/FlowTestSupport.h"

namespace kestrel::flowtest {
namespace {

// The whole lobby of the main scene: the table's suits are reached through the lobby's
// screens and the camera, and the fifth one sends the character out to the start line.
class LobbyDressingTest : public BootedGame {
protected:
    // What a finger on the object meets first: a UI element, else the nearest collider.
    static GameObject* Touched(Driver& driver, GameObject* object) {
        // Null means that the object has no place on the screen or that nothing is there to hit.
        // The interface is asked first because it lies over the world and takes the touch before
        // any collider.
        Vec2 screen;
        if (!driver.ScreenPositionOf(object, screen)) return nullptr;
        if (GameObject* ui = EventSystem::Current().RaycastUI(screen)) return ui;
        const Ray ray = Camera::main()->ScreenPointToRay(screen);
        RaycastHit hit;
        if (!Physics::Raycast(ray.origin, ray.direction, 100.0f, hit, true)) return nullptr;
        return hit.collider->gameObject();
    }
};

TEST_F(LobbyDressingTest, EveryItemAndLockOfThePageIsWithinTheFingersReach) {
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2400}, std::pair{1200, 1600}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        // Set before Launch, so the lobby is laid out for this size from the start. Height to
        // width runs from 1.33 over 1.78 to 2.22.
        Screen::SetSize(w, h);
        Launch(1);
        auto* store = FindObjectOfType<StoreBehaviour>();
        ASSERT_NE(store, nullptr);
        Driver driver(*engine);
        int checked = 0;
        for (const Ref<StoreSlotBehaviour>& slot : store->CurrentSlots()) {
            if (slot->Page() != 1) continue;
            ++checked;
            if (DraggableSuitBehaviour* suit = slot->Suit()) {
                GameObject* touched = Touched(driver, suit->container->gameObject());
                // A suit's colliders may sit on its parts, so a hit on any child counts. A lock
                // below has to be hit itself.
                EXPECT_TRUE(touched != nullptr && touched->transform()->IsChildOf(suit->transform()))
                    << suit->Id() << " is covered by " << (touched != nullptr ? touched->Path() : "nothing");
            } else {
                GameObject* lock = slot->lockedSlot->gameObject();
                GameObject* touched = Touched(driver, lock);
                EXPECT_EQ(touched, lock) << slot->gameObject()->Path() << "'s lock is covered by "
                                         << (touched != nullptr ? touched->Path() : "nothing");
            }
        }
        // Without this count the test would also pass on a page with no slots.
        EXPECT_EQ(checked, 8);
    }
    // The screen size is shared by the tests that run after this one, so it is put back.
    Screen::SetSize(1080, 1920);
}

TEST_F(LobbyDressingTest, DressingFiveItemsInTheLobbyStartsTheLevel) {
    // The day's VIP reward is already taken: no popup comes over the garage while dressing.
    SettingsStore::Current().SetString("LastVipRewardEarnedDate", PlayerDataManager::EncodeDate(Clock::Current().Now()));
    Launch(1);
    auto* store = FindObjectOfType<StoreBehaviour>();
    ASSERT_NE(store, nullptr);
    int levelStarts = 0;
    Bus().LevelStarted.Add(store, "test", [&levelStarts] { ++levelStarts; });

    Driver driver(*engine);
    ScriptRunner runner(driver);
    RegisterDressCommand(runner, driver);
    const ScriptResult result = runner.Execute("dress");
    ASSERT_EQ(result.status, ScriptStatus::Ok) << result.message;
    // The command returns once the items are on; the walk to the start line still needs time.
    driver.AdvanceSeconds(5.0);
    EXPECT_EQ(levelStarts, 1);
    EXPECT_NEAR(game->Character()->transform()->position().z, game->startLinePosition().z, 0.05f);
    // The handler refers to a local counter, so it has to go before the test returns.
    Bus().LevelStarted.Remove(store, "test");
}

}  // namespace
}  // namespace kestrel::flowtest
