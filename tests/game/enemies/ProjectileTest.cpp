#include <vector>

#include <gtest/gtest.h>

#include "EnemyRig.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/game/enemies/ShurikenBehaviour.h"
#include "game/behaviours/game/level/ObstacleBehaviour.h"

namespace kestrel {
namespace {

using testing::EnemyRig;

std::vector<ShurikenBehaviour*> Flying() { return FindObjectsOfType<ShurikenBehaviour>(); }

// A projectile that struck or flew its course waits inactive under its thrower (or is gone
// with it).
bool InFlight(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

// Runs until the enemy has let its first projectile go (or a few seconds have passed).
ShurikenBehaviour* FirstProjectile(EnemyRig& rig) {
    // The search runs before each tick, so the loop ends on the very frame the projectile appears;
    // the release-time check depends on that. After 360 frames without one the result is null,
    // which callers must assert on.
    for (int i = 0; i < 60 * 6 && Flying().empty(); ++i) rig.Frames(1);
    auto flying = Flying();
    return flying.empty() ? nullptr : flying.front();
}

// A block of a wall group as the level builds it, standing on the floor at `position`.
ObstacleBehaviour* WallBlock(EnemyRig& rig, const Vec3& position) {
    LevelObject wall;
    wall.kind = LevelObjectKind::WallBlockGroup;
    wall.name = "Wall_1";
    wall.position = position;
    wall.rows = 2;
    wall.columns = 3;
    wall.blockSize = 1.0f;
    GameObject* group = rig.Object(wall, LevelObstacles::WallBlockGroup);
    // Just one of the group's blocks comes back, so a check on its position says nothing about its
    // neighbours.
    return group->GetComponentInChildren<ObstacleBehaviour>(true);
}

TEST(ProjectileTest, ThrowersLetGoOnTheirCadenceAndTheFirstHitGoesHome) {
    struct Case {
        WeaponType weapon;
        float release;
        float flight;
        const char* name;
    };
    for (const Case& c :
         {Case{WeaponType::Shuriken, 0.65f, 8.0f, "Shuriken"}, Case{WeaponType::Bow, 0.85f, 5.0f, "Arrow"}}) {
        SCOPED_TRACE(c.name);
        EnemyRig rig;
        rig.PlaceCharacter(Vec3(0.0f, 0.0f, 6.0f));
        EnemyBehaviour* enemy = rig.Enemy(c.weapon, Vec3(0.0f), 8.0f);
        ShurikenBehaviour* projectile = FirstProjectile(rig);
        ASSERT_NE(projectile, nullptr);
        EXPECT_NEAR(Time::time(), enemy->timeOfLastShot() + c.release, 0.05f);
        EXPECT_EQ(projectile->gameObject()->name(), c.name);
        EXPECT_EQ(projectile->transform()->parent(), nullptr) << "it flies on its own";
        const float height = enemy->shurikenStartSlot->transform()->position().y;
        EXPECT_NEAR(projectile->transform()->position().y, height, 1e-3f);
        // Up to 40 m towards the character (less the part of the aim that was downwards), level.
        EXPECT_NEAR(projectile->Destination().y, height, 1e-3f);
        const float reach = projectile->Destination().z - projectile->transform()->position().z;
        EXPECT_GT(reach, 38.0f);
        EXPECT_LE(reach, 40.0f);
        Transform* mesh = projectile->GetComponentInChildren<MeshRenderer>()->transform();
        const Quat before = mesh->localRotation();
        rig.Frames(2);
        EXPECT_NE(mesh->localRotation(), before) << "it spins";

        const Ref<GameObject> object(projectile->gameObject());
        rig.Seconds(1.0f);
        EXPECT_FALSE(InFlight(object)) << "the character stopped it";
        ASSERT_TRUE(object);
        EXPECT_EQ(object->transform()->parent(), enemy->transform()) << "put away for the next throw";
        EXPECT_TRUE(rig.character->IsDead());
        // Nothing else lands on a dead target.
        rig.Seconds(4.0f);
        EXPECT_TRUE(Flying().empty());
    }
}

TEST(ProjectileTest, AProjectileKeepsTheHeightOfItsSlotAndMissesAHigherCharacter) {
    EnemyRig rig;
    // On a ledge: its body starts 2.5 m up, above the slot's 1.1 m.
    rig.PlaceCharacter(Vec3(0.0f, 2.5f, 5.0f));
    EnemyBehaviour* enemy = rig.Enemy(WeaponType::Shuriken, Vec3(0.0f), 8.0f);
    ShurikenBehaviour* projectile = FirstProjectile(rig);
    ASSERT_NE(projectile, nullptr);
    const float height = enemy->shurikenStartSlot->transform()->position().y;
    const Ref<GameObject> object(projectile->gameObject());
    for (int i = 0; i < 60 && InFlight(object); ++i) {
        rig.Frames(1);
        if (InFlight(object)) {
            EXPECT_NEAR(projectile->transform()->position().y, height, 1e-3f);
        }
    }
    ASSERT_TRUE(InFlight(object));
    EXPECT_GT(projectile->transform()->position().z, 6.0f) << "it has passed under the character";
    EXPECT_FALSE(rig.character->IsDead());
    // It flies its whole course and goes.
    rig.Seconds(8.0f);
    EXPECT_FALSE(InFlight(object));
}

TEST(ProjectileTest, AThrowerReusesItsProjectiles) {
    EnemyRig rig;
    // Out of reach above the throws, so the enemy keeps throwing.
    rig.PlaceCharacter(Vec3(0.0f, 2.5f, 5.0f));
    EnemyBehaviour* enemy = rig.Enemy(WeaponType::Shuriken, Vec3(0.0f), 8.0f);
    ASSERT_NE(FirstProjectile(rig), nullptr);
    float lastShot = enemy->timeOfLastShot();
    int throws = 1;
    for (int i = 0; i < 60 * 20; ++i) {
        rig.Frames(1);
        if (enemy->timeOfLastShot() != lastShot) {
            lastShot = enemy->timeOfLastShot();
            ++throws;
        }
    }
    EXPECT_FALSE(rig.character->IsDead());
    EXPECT_GE(throws, 6);
    // An 8 s flight every 3 s: never more than three in the air, so no more than three made.
    EXPECT_LE(FindObjectsOfType<ShurikenBehaviour>(true).size(), 3u);
}

TEST(ProjectileTest, AWallBlockStopsAProjectileWithoutHarmingAnybody) {
    for (WeaponType weapon : {WeaponType::Shuriken, WeaponType::Bow}) {
        SCOPED_TRACE(static_cast<int>(weapon));
        EnemyRig rig;
        rig.PlaceCharacter(Vec3(0.0f, 0.0f, 7.0f));
        ObstacleBehaviour* block = WallBlock(rig, Vec3(0.0f, 0.0f, 3.5f));
        // Let the wall settle first: resting blocks still stop what flies into them.
        rig.Seconds(1.0f);
        const Vec3 blockAt = block->transform()->position();
        rig.Enemy(weapon, Vec3(0.0f), 9.0f);
        ShurikenBehaviour* projectile = FirstProjectile(rig);
        ASSERT_NE(projectile, nullptr);
        const Ref<GameObject> object(projectile->gameObject());
        float lastZ = 0.0f;
        for (int i = 0; i < 120 && InFlight(object); ++i) {
            lastZ = projectile->transform()->position().z;
            rig.Frames(1);
        }
        EXPECT_FALSE(InFlight(object));
        EXPECT_LT(lastZ, 3.5f) << "stopped at the wall";
        EXPECT_FALSE(rig.character->IsDead());
        EXPECT_NEAR(glm::length(block->transform()->position() - blockAt), 0.0f, 1e-3f)
            << "the block itself is not moved";
    }
}

}  // namespace
}  // namespace kestrel
