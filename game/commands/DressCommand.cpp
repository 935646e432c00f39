/*
 * Puts the suit on by steering the real store with simulated drags. Dress takes one dressing step
 * per pass: it waits until nothing is being dragged, asks the store for a wearable item and its
 * page, turns to that page, pulls the item up and waits for the step to change or the suit to be
 * engaged. Game frames run inside the driver's waits, so objects are held by Ref or looked up
 * again after them. The watch has to subscribe before the first pull, or an early SuitEngaged
 * would be missed.
 */
#include "game/commands/DressCommand.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/store/StoreBehaviour.h"
#include "game/behaviours/ui/store/StoreSlotBehaviour.h"
#include "game/configs/EnumNames.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"

namespace kestrel {

namespace {

// A pull upwards over a third of the screen: far enough towards the character from any row.
constexpr float kPullReferencePixels = 700.0f;
constexpr double kPullSeconds = 0.6;
constexpr double kWaitSeconds = 4.0;
// One pass more than there are steps. The bound ends the loop even if the step keeps changing and
// the suit is never engaged.
constexpr int kMaxSteps = StoreBehaviour::kDressingSteps + 1;

// The callbacks capture `this`, so the watch must stay where it was built for as long as it is
// subscribed. The constructor needs a running game, which is why Dress checks GameContext::Find
// first.
struct SuitEngagedWatch {
    bool engaged = false;
    int presses = 0;
    Subscriptions subscriptions;
    SuitEngagedWatch() {
        EventsManager& events = GameContext::Current().Events();
        subscriptions += events.SuitEngaged.Subscribe(this, "dress", [this] { engaged = true; });
        subscriptions += events.StoreItemMoved.Subscribe(this, "dress", [this] { ++presses; });
    }
};

// What a finger at the object's screen position touches in the world, for the failure message.
std::string WhatTheFingerHits(const Driver& driver, GameObject* object) {
    Vec2 screen;
    Camera* camera = Camera::main();
    if (camera == nullptr || !driver.ScreenPositionOf(object, screen)) return "nothing";
    // UI is asked before the world, so that an element covering the item is named rather than the
    // collider behind it.
    if (GameObject* ui = EventSystem::Current().RaycastUI(screen)) return "the UI element '" + ui->Path() + "'";
    const Ray ray = camera->ScreenPointToRay(screen);
    RaycastHit hit;
    // The ray ends at the far clip plane, so colliders beyond what the camera draws are not
    // reported.
    if (!Physics::Raycast(ray.origin, ray.direction, camera->farClipPlane(), hit, true) || hit.collider == nullptr)
        return "nothing";
    return fmt::format("'{}'", hit.collider->gameObject()->Path());
}

StoreBehaviour* ActiveStore() { return FindObjectOfType<StoreBehaviour>(); }

ScriptResult Dress(Driver& driver, const ScriptRunner::Args& args) {
    if (!args.empty()) return ScriptResult::Bad("usage: dress");
    GameContext* game = GameContext::Find();
    if (game == nullptr) return ScriptResult::Failed("dress: the game has not started");
    if (ActiveStore() == nullptr) return ScriptResult::Failed("dress: there is no garage table in the scene");
    SuitEngagedWatch watch;
    for (int attempt = 0; attempt < kMaxSteps && !watch.engaged; ++attempt) {
        StoreBehaviour* store = ActiveStore();
        if (store == nullptr) break;
        // Kept from before the pull: a different step afterwards is the sign that the item was put
        // on.
        const int step = store->CurrentDressingStep();
        const std::string department(EnumName(store->CurrentDepartment()));
        const Ref<StoreBehaviour> storeRef(store);
        // An earlier item may still be moving. The store can go away during this wait, so the Ref
        // is tested before the raw pointer is used again.
        driver.AdvanceUntil([&] { return storeRef.IsNull() || !storeRef->AnySuitIsInDragging(); }, kWaitSeconds);
        if (storeRef.IsNull()) break;
        int page = 1;
        DraggableSuitBehaviour* suit = store->FirstWearableSuit(page);
        if (suit == nullptr) {
            return ScriptResult::Failed(
                fmt::format("dress: step {} ({}) has no item that can be put on", step, department));
        }
        while (store->CurrentPage() < page) store->GoToNextPage();
        while (store->CurrentPage() > page) store->GoToPrevPage();
        // The Ref shows whether the item outlived the frames run below. The id is copied, so a
        // failure can still name an item that is gone.
        const Ref<DraggableSuitBehaviour> held(suit);
        const std::string id = suit->Id();
        // Let the page slide in and the item settle in its slot.
        driver.AdvanceSeconds(StoreBehaviour::kPageMoveSeconds + 0.05);
        // A timeout is not a failure by itself: the pull is tried anyway, and its outcome decides.
        driver.AdvanceUntil([&] { return held.IsNull() || held->availableToDrag(); }, kWaitSeconds);
        if (held.IsNull()) return ScriptResult::Failed(fmt::format("dress: {} went away before it was pulled", id));
        // Press on the model rather than its base, so that a row in front does not take the finger.
        GameObject* touch = held->container ? held->container->gameObject() : held->gameObject();
        if (!driver.Drag(touch, Vec2(0.0f, kPullReferencePixels), kPullSeconds)) {
            return ScriptResult::Failed(fmt::format("dress: {} cannot be touched (off screen or no camera)", id));
        }
        const bool moved = driver.AdvanceUntil(
            [&] {
                // Looked up afresh on each check, since the store may disappear once the last item
                // is on. A missing store ends the wait as a success, and the next pass then leaves
                // the loop.
                StoreBehaviour* now = ActiveStore();
                return watch.engaged || now == nullptr || now->CurrentDressingStep() != step;
            },
            kWaitSeconds);
        if (!moved) {
            return ScriptResult::Failed(
                fmt::format("dress: {} was not put on in step {} ({}); a finger there touches {}", id, step, department,
                            WhatTheFingerHits(driver, touch)));
        }
    }
    // The loop can also end through a new step or a vanished store, with the event still to come,
    // so it gets one more wait.
    if (!watch.engaged) driver.AdvanceUntil([&] { return watch.engaged; }, kWaitSeconds);
    if (!watch.engaged) return ScriptResult::Failed("dress: the suit was not engaged");
    return ScriptResult::Ok();
}

}  // namespace

// The command holds the driver by reference, so the driver must outlive the runner's use of it.
void RegisterDressCommand(ScriptRunner& runner, Driver& driver) {
    runner.Register("dress", [&driver](const ScriptRunner::Args& args) { return Dress(driver, args); });
}

}  // namespace kestrel
