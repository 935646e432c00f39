/*
 * Checks that enemies come out of the content code complete: figure, limbs, animation states,
 * projectile template and default settings. The first test takes a fresh rig per weapon, switches
 * the enemy's own behaviour off and drives its animator by hand. The second shares one rig and
 * goes through MakeTemplate and Instantiate instead of the rig's Enemy helper. Animator states are
 * read after at least one tick, because a parameter that has just been set takes effect when the
 * engine runs a frame.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "EnemyRig.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/behaviours/game/enemies/ShurikenBehaviour.h"
#include "game/behaviours/game/level/EnemyRangeBehaviour.h"

namespace kestrel {
namespace {

using testing::EnemyRig;

TEST(EnemyContentTest, EveryWeaponHasAFigureThatPlaysItsAttackRunsAndFalls) {
    struct Case {
        WeaponType weapon;
        const char* trigger;
        const char* state;
        // Null for the two melee weapons, which must come without a projectile template.
        const char* projectile;
    };
    const Case cases[] = {
        {WeaponType::Shuriken, "ShurikenThrow", "ShurikenAttack", "Shuriken"},
        {WeaponType::Dagger, "DaggerAttack", "DaggerAttack", nullptr},
        {WeaponType::Bow, "BowAttack", "BowAttack", "Arrow"},
        {WeaponType::Hammer, "HammerAttack", "HammerAttack", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        EnemyRig rig;
        // About 70 m from the enemy, far beyond its range of 3, so it finds no target in the frame
        // it runs before it is switched off.
        rig.PlaceCharacter(Vec3(50.0f, 0.0f, 50.0f));
        EnemyBehaviour* enemy = rig.Enemy(c.weapon, Vec3(0.0f), 3.0f);
        rig.Frames(1);
        // The animator alone: the enemy itself would keep resetting "Running".
        enemy->SetEnabled(false);
        Animator* animator = enemy->GetComponentInChildren<Animator>(true);
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->transform()->parent(), enemy->transform());
        // The limbs the renderer poses.
        for (const char* limb :
             {"Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/Spine/LeftArm/LeftForearm",
              "Hips/Spine/RightArm/RightForearm", "Hips/LeftLeg/LeftShin", "Hips/RightLeg/RightShin"})
            EXPECT_NE(animator->transform()->Find(limb), nullptr) << limb;
        ASSERT_TRUE(enemy->bodyRenderer);
        EXPECT_TRUE(enemy->receiveDamageEffect);
        EXPECT_EQ(enemy->GetComponentInChildren<EnemyRangeBehaviour>()->enemy(), enemy);
        EXPECT_EQ(static_cast<bool>(enemy->shurikenTemplate), c.projectile != nullptr);
        if (c.projectile != nullptr) {
            ShurikenBehaviour* p = Instantiate(enemy->shurikenTemplate, nullptr);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->gameObject()->name(), c.projectile);
            EXPECT_NE(p->GetComponentInChildren<MeshRenderer>(), nullptr);
            // The copy was made without a parent, so it does not hang under the level and is
            // destroyed here by hand.
            Object::Destroy(p->gameObject());
        }

        EXPECT_EQ(animator->currentStateName(), "Idle");
        animator->SetBool("Running", true);
        rig.Frames(1);
        EXPECT_EQ(animator->currentStateName(), "Running");
        // Cleared first, so that the trigger is the only request the animator has when it picks
        // the next state.
        animator->SetBool("Running", false);
        animator->SetTrigger(c.trigger);
        rig.Frames(1);
        EXPECT_EQ(animator->currentStateName(), c.state);
        // 180 frames without touching a parameter: the attack has to find its own way back to
        // Idle.
        rig.Seconds(3.0f);
        EXPECT_EQ(animator->currentStateName(), "Idle") << "back after the blow";
        animator->SetBool("Falling", true);
        rig.Frames(1);
        EXPECT_EQ(animator->currentStateName(), "Fall");
    }
}

TEST(EnemyContentTest, EnemyTemplatesBuildPlainEnemiesForTheArenas) {
    EnemyRig rig;
    for (WeaponType weapon : {WeaponType::Shuriken, WeaponType::Dagger, WeaponType::Bow, WeaponType::Hammer}) {
        auto tmpl = LevelEnemies::MakeTemplate(weapon);
        EXPECT_EQ(tmpl->name, "Enemy_" + std::string(EnumName(weapon)));
        EnemyBehaviour* enemy = Instantiate(*tmpl, rig.level->transform());
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->weaponType, weapon);
        EXPECT_FALSE(enemy->isSuperAggressive);
        // Nothing is set between Instantiate and these checks, so the values are those the
        // template carries.
        EXPECT_EQ(enemy->ShotDelay(), EnemyBehaviour::kDefaultShotDelay);
    }
}

}  // namespace
}  // namespace kestrel
