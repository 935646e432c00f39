/*
 * Runs whole enemies against the character and checks how they chase, strike and die. Each test
 * places both, ticks the rig and reads the target, position, animator and last-shot time.
 * Distances and waits are chosen together: a check falls either clearly before or clearly after
 * the moment it is about, so changing a speed, wind-up or cadence in the game means working out
 * the waits here again.
 */
#include <gtest/gtest.h>

#include "EnemyRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Renderer.h"

namespace kestrel {
namespace {

using testing::EnemyRig;

Animator* AnimatorOf(EnemyBehaviour* enemy) { return enemy->GetComponentInChildren<Animator>(true); }

TEST(EnemyTest, AThrowerThatLostItsTargetFollowsItUntilItIsInRangeAgain) {
    EnemyRig rig;
    EnemyBehaviour* enemy = rig.Enemy(WeaponType::Shuriken, Vec3(0.0f), 6.0f);
    // 4 m away with a range of 6, so the enemy takes the character as its target without having to
    // move.
    rig.PlaceCharacter(Vec3(0.0f, 0.0f, 4.0f));
    rig.Frames(3);
    ASSERT_EQ(enemy->target(), rig.character);
    EXPECT_TRUE(enemy->targetInRange());
    EXPECT_NEAR(enemy->transform()->position().z, 0.0f, 1e-4f) << "a thrower in range stands still";

    rig.PlaceCharacter(Vec3(0.0f, 0.0f, 20.0f));
    rig.Frames(3);
    EXPECT_FALSE(enemy->targetInRange());
    EXPECT_EQ(enemy->target(), rig.character) << "leaving the range keeps the target";
    rig.Seconds(0.5f);
    // Half a second at 6 m/s is 3 m. The tolerance of 0.3 m covers the 3 frames already run since
    // the character moved, at 0.1 m a frame.
    EXPECT_NEAR(enemy->transform()->position().z, 3.0f, 0.3f) << "6 m/s towards the character";
    EXPECT_TRUE(AnimatorOf(enemy)->GetBool("Running"));
    EXPECT_GT(enemy->transform()->forward().z, 0.99f) << "it looks at the character";

    // The enemy has to cover 20 - 6 = 14 m, about 2.3 s at 6 m/s, so it has stopped well before
    // this wait ends.
    rig.Seconds(2.5f);
    EXPECT_TRUE(enemy->targetInRange());
    EXPECT_FALSE(AnimatorOf(enemy)->GetBool("Running"));
    const float stoppedAt = enemy->transform()->position().z;
    // It should stop near z = 14; the extra metre allows for the range being reached before the
    // two centres are 6 m apart.
    EXPECT_GT(stoppedAt, 20.0f - 6.0f - 1.0f);
    rig.Seconds(0.5f);
    EXPECT_NEAR(enemy->transform()->position().z, stoppedAt, 1e-3f);
}

TEST(EnemyTest, AnIdleEnemyWaitsAndASuperAggressiveOneHuntsFromTheStart) {
    EnemyRig rig;
    // Some 30 m off while both ranges are 5, so only the super-aggressive flag can give an enemy
    // its target.
    rig.PlaceCharacter(Vec3(0.0f, 0.0f, 30.0f));
    EnemyBehaviour* idle = rig.Enemy(WeaponType::Dagger, Vec3(-3.0f, 0.0f, 0.0f), 5.0f);
    EnemyBehaviour* hunter = rig.Enemy(WeaponType::Dagger, Vec3(3.0f, 0.0f, 0.0f), 5.0f, true);
    rig.Seconds(1.0f);
    EXPECT_EQ(idle->target(), nullptr);
    EXPECT_FALSE(AnimatorOf(idle)->GetBool("Running"));
    EXPECT_NEAR(idle->transform()->position().z, 0.0f, 1e-4f);
    EXPECT_EQ(hunter->target(), rig.character);
    EXPECT_GT(hunter->transform()->position().z, 4.0f);
    EXPECT_TRUE(AnimatorOf(hunter)->GetBool("Running"));
}

TEST(EnemyTest, MeleeEnemiesStrikeOnTheirCadenceFromTheLevelsStart) {
    for (WeaponType weapon : {WeaponType::Dagger, WeaponType::Hammer}) {
        SCOPED_TRACE(static_cast<int>(weapon));
        EnemyRig rig;
        // Close enough to be struck from where the enemy stands, so no time goes into walking and
        // the cadence alone decides the moment.
        rig.PlaceCharacter(Vec3(0.0f, 0.0f, 1.2f));
        EnemyBehaviour* enemy = rig.Enemy(weapon, Vec3(0.0f), 4.0f);
        // The last-shot time starts at 0: the first blow comes once 3 s of game time have run.
        while (Time::time() < 2.9f) rig.Frames(1);
        EXPECT_EQ(enemy->timeOfLastShot(), 0.0f);
        EXPECT_FALSE(AnimatorOf(enemy)->GetBool("Running"));
        // Runs from about 2.9 s to 3.1 s, across the 3 s mark. The blow must start within 0.05 s
        // of it, which is 3 frames.
        rig.Seconds(0.2f);
        const float first = enemy->timeOfLastShot();
        EXPECT_GE(first, 3.0f);
        EXPECT_LT(first, 3.05f);
        EXPECT_EQ(AnimatorOf(enemy)->currentStateName(),
                  weapon == WeaponType::Dagger ? "DaggerAttack" : "HammerAttack");
        // About 0.4 s after the blow began, which is past the longer of the two wind-ups, 0.35 s
        // for the hammer.
        rig.Seconds(0.3f);
        EXPECT_TRUE(rig.character->IsDead()) << "an undressed character dies of the first blow";
        // A dead target is left alone.
        rig.Seconds(4.0f);
        EXPECT_EQ(enemy->timeOfLastShot(), first);
    }
}

TEST(EnemyTest, AMeleeBlowLandsEvenWhenItsEnemyDiesDuringTheWindUp) {
    struct Case {
        WeaponType weapon;
        // Seconds between the start of the blow, when the last-shot time is written, and the
        // damage.
        float windUp;
    };
    for (const Case& c : {Case{WeaponType::Dagger, 0.25f}, Case{WeaponType::Hammer, 0.35f}}) {
        SCOPED_TRACE(c.windUp);
        EnemyRig rig;
        rig.PlaceCharacter(Vec3(0.0f, 0.0f, 1.2f));
        EnemyBehaviour* enemy = rig.Enemy(c.weapon, Vec3(0.0f), 4.0f);
        while (enemy->timeOfLastShot() == 0.0f && Time::time() < 5.0f) rig.Frames(1);
        // The loop above also ends at 5 s of game time, so an enemy that does not strike fails
        // here instead of hanging the test.
        ASSERT_GT(enemy->timeOfLastShot(), 0.0f);
        // Still inside both wind-ups, so the enemy dies with its blow begun but not yet landed.
        rig.Seconds(0.1f);
        enemy->ApplyDamage(Vec3(-1.0f, 0.0f, 0.0f));
        EXPECT_TRUE(enemy->IsDead());
        EXPECT_FALSE(rig.character->IsDead());
        // With the 0.1 s before, this passes the moment of the blow: 0.35 s against 0.25 s for the
        // dagger, 0.45 s against 0.35 s for the hammer.
        rig.Seconds(c.windUp);
        EXPECT_TRUE(rig.character->IsDead());
    }
}

TEST(EnemyTest, ADeadEnemyGreysIsKnockedBackShrinksAndGoes) {
    EnemyRig rig;
    rig.PlaceCharacter(Vec3(0.0f, 0.0f, 3.0f));
    EnemyBehaviour* enemy = rig.Enemy(WeaponType::Hammer, Vec3(0.0f), 6.0f);
    EnemyBehaviour* other = rig.Enemy(WeaponType::Hammer, Vec3(8.0f, 0.0f, -8.0f), 1.0f);
    rig.Frames(3);
    ASSERT_EQ(enemy->target(), rig.character);
    const Vec3 start = enemy->transform()->position();
    // Turns false once the object is destroyed; the plain `enemy` pointer gives no such sign and
    // must not be used after that.
    const Ref<GameObject> object(enemy->gameObject());
    enemy->ApplyDamage(Vec3(1.0f, 0.0f, 0.0f));
    // A second hit on an enemy already dead must not start the death over: the times and distances
    // below hold for a single one.
    enemy->ApplyDamage(Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_FALSE(enemy->GetComponent<CharacterController>()->enabled());
    rig.Frames(2);
    EXPECT_EQ(AnimatorOf(enemy)->currentStateName(), "Fall");

    // About 0.58 s after the death: the grey and the knock-back are complete, while the shrinking
    // has not begun.
    rig.Seconds(0.55f);
    const Color grey = EnemyBehaviour::kDeadColor;
    EXPECT_TRUE(testing::Near(enemy->bodyRenderer->sharedMaterial(0)->color(), grey));
    // The whole outfit greys with the body; the other enemy keeps its colour.
    for (Renderer* part : enemy->gameObject()->GetComponentsInChildren<Renderer>(true)) {
        if (part->gameObject()->name() == "Sleeve") {
            EXPECT_TRUE(testing::Near(part->sharedMaterial(0)->color(), grey));
        }
    }
    EXPECT_FALSE(testing::Near(other->bodyRenderer->sharedMaterial(0)->color(), grey));
    // Away from the character, 3 to 6 m.
    const Vec3 moved = enemy->transform()->position() - start;
    EXPECT_LT(moved.z, -2.9f);
    EXPECT_GT(moved.z, -6.1f);
    // The damage vector pointed along x, yet the body moves along z only: the push comes from
    // where the character stands.
    EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
    EXPECT_NEAR(enemy->transform()->localScale().x, 1.0f, 1e-4f);

    // About 1.28 s after the death, in the middle of the shrinking, so the scale lies strictly
    // between 0 and 0.8.
    rig.Seconds(0.7f);
    ASSERT_TRUE(object);
    EXPECT_LT(enemy->transform()->localScale().x, 0.8f);
    EXPECT_GT(enemy->transform()->localScale().x, 0.0f);
    rig.Seconds(0.35f);
    EXPECT_FALSE(object) << "gone 1.5 s after its death";
    // A dead enemy never struck.
    EXPECT_FALSE(rig.character->IsDead());
}

}  // namespace
}  // namespace kestrel
