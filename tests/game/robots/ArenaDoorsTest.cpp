/*
 * Checks the doors of the final arena: the near pair that slides apart on request, and the far one
 * that breaks when the boss flies through its trigger. Each test builds its objects by hand in a
 * construction scope, then lets the rig step time and reads positions and active flags.
 */
#include <gtest/gtest.h>

#include "RobotRig.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/behaviours/game/level/ArenaDoorEndBehaviour.h"
#include "game/behaviours/game/level/BossRobotHipBehaviour.h"
#include "game/behaviours/game/level/FinalArenaBehaviour.h"

namespace kestrel::testing {
namespace {

TEST(ArenaDoors, TheNearDoorsSlideApartAndArePutAway) {
    RobotRig rig;
    FinalArenaBehaviour* arena = nullptr;
    {
        Engine::ConstructionScope scope;
        GameObject* root = GameObject::Create("Arena");
        // Off the origin, so local and world positions differ: the left door slides from -1 to -2
        // locally, which is 4 to 3 in the world.
        root->transform()->SetPosition(Vec3(5.0f, 0.0f, 50.0f));
        arena = root->AddComponent<FinalArenaBehaviour>();
        arena->leftDoor = GameObject::Create("LeftDoor", root->transform());
        arena->rightDoor = GameObject::Create("RightDoor", root->transform());
        arena->leftDoor->transform()->SetLocalPosition(Vec3(-1.0f, 3.0f, 0.0f));
        arena->rightDoor->transform()->SetLocalPosition(Vec3(1.0f, 3.0f, 0.0f));
    }
    rig.Frames(1);
    arena->OpenDoors();
    // By 0.52 s each door has moved one unit outwards at unchanged height and is still active; by
    // 0.57 s both are put away.
    rig.Seconds(0.52f);
    EXPECT_NEAR(arena->leftDoor->transform()->localPosition().x, -2.0f, 1e-3f);
    EXPECT_NEAR(arena->rightDoor->transform()->localPosition().x, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(arena->leftDoor->transform()->localPosition().y, 3.0f);
    EXPECT_TRUE(arena->leftDoor->activeSelf());
    rig.Seconds(0.05f);
    EXPECT_FALSE(arena->leftDoor->activeSelf());
    EXPECT_FALSE(arena->rightDoor->activeSelf());
}

TEST(ArenaDoors, OnlyTheBossesHipsBreakTheFarDoor) {
    RobotRig rig;
    ArenaDoorEndBehaviour* door = nullptr;
    GameObject* broken = nullptr;
    {
        Engine::ConstructionScope scope;
        GameObject* doorObject = GameObject::Create("FarDoor");
        doorObject->transform()->SetPosition(Vec3(0.0f, 3.0f, 10.0f));
        auto* trigger = doorObject->AddComponent<BoxCollider>();
        trigger->SetSize(Vec3(6.0f, 6.0f, 0.5f));
        trigger->SetIsTrigger(true);
        door = doorObject->AddComponent<ArenaDoorEndBehaviour>();
        broken = GameObject::Create("BrokenFarDoor");
        // Starts hidden, so finding it active later shows that the door switched it on.
        broken->SetActive(false);
        door->shutterDoor = broken;
    }
    // Sends a ball from z = 6 at 10 units a second without gravity. Its front, at 6.4, meets the
    // trigger's near face at 9.75 after about a third of a second, so one second carries it well
    // through.
    auto flyThrough = [&](bool hips) {
        Engine::ConstructionScope scope;
        GameObject* body = GameObject::Create(hips ? "Hips" : "Crate");
        body->transform()->SetPosition(Vec3(0.0f, 3.0f, 6.0f));
        body->AddComponent<SphereCollider>()->SetRadius(0.4f);
        auto* rb = body->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetVelocity(Vec3(0.0f, 0.0f, 10.0f));
        if (hips) body->AddComponent<BossRobotHipBehaviour>();
    };
    // The crate goes first because the hips put the door away, leaving nothing for a later body to
    // test.
    flyThrough(false);
    rig.Seconds(1.0f);
    EXPECT_TRUE(door->gameObject()->activeSelf());
    EXPECT_FALSE(broken->activeSelf());
    flyThrough(true);
    rig.Seconds(1.0f);
    EXPECT_FALSE(door->gameObject()->activeSelf());
    EXPECT_TRUE(broken->activeSelf());
}

}  // namespace
}  // namespace kestrel::testing
