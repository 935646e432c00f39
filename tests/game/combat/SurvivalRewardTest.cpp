/*
 * Applies survival rewards and kills to a character and checks both its own state and what it
 * reports to a fake HUD. Rewards are applied directly, without the screen that would offer them.
 * Those that work over time need the rig to run before the result is read, while totals and labels
 * must be right at once.
 */
#include <gtest/gtest.h>

#include "CombatRig.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"

namespace kestrel::testing {
namespace {

class SurvivalRewardTest : public ::testing::Test {
protected:
    // The rig's member initializer has run before this body, so the character exists in survival
    // mode. The HUD is attached before the level starts.
    SurvivalRewardTest() {
        Engine::ConstructionScope scope;
        hud = GameObject::Create("Hud")->AddComponent<FakeSurvivalHud>();
        rig.character->SetSurvivalHud(hud);
        rig.character->OnLevelStarted();
        rig.Frames(1);
    }
    CharacterBehaviour* figure() { return rig.character; }

    CharacterRig rig{CharacterRig::Options{.mode = GameMode::EventsSurvival}};
    FakeSurvivalHud* hud = nullptr;
};

TEST_F(SurvivalRewardTest, EachRewardChangesTheRunAndShowsItsEffect) {
    figure()->ApplySurvivalReward(SurvivalRewardType::LongKick);
    EXPECT_FLOAT_EQ(figure()->attackLength(), 8.0f);
    EXPECT_TRUE(figure()->longKickEffect->gameObject()->activeSelf());
    figure()->ApplySurvivalReward(SurvivalRewardType::Speed);
    EXPECT_FLOAT_EQ(figure()->movementSpeed(), 13.5f);
    EXPECT_TRUE(figure()->speedEffect->gameObject()->activeSelf());
    figure()->ApplySurvivalReward(SurvivalRewardType::IncreaseHp);
    // The reward adds 30 to the starting 100.
    EXPECT_EQ(figure()->hitPoints(), 130);
    EXPECT_TRUE(figure()->increaseHpEffect->gameObject()->activeSelf());

    figure()->ApplySurvivalReward(SurvivalRewardType::BecomeBigger);
    // The growth is gradual, so the size is read only after it has had time to finish.
    rig.Seconds(2.0f);
    EXPECT_NEAR(figure()->transform()->localScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(figure()->transform()->localScale().y, 1.5f, 1e-4f);
    // Twice is 1.5 of the current size again.
    figure()->ApplySurvivalReward(SurvivalRewardType::BecomeBigger);
    rig.Seconds(2.1f);
    EXPECT_NEAR(figure()->transform()->localScale().z, 2.25f, 1e-4f);
}

TEST_F(SurvivalRewardTest, ExtraGemsAndCoinsGoToTheRunAndTheBonusLabels) {
    figure()->ApplySurvivalReward(SurvivalRewardType::ExtraGems);
    figure()->ApplySurvivalReward(SurvivalRewardType::ExtraCoins);
    // A second reward adds to the first: 90 and 90 make 180. The label must show that running
    // total, not the last amount.
    figure()->ApplySurvivalReward(SurvivalRewardType::ExtraCoins);
    EXPECT_EQ(figure()->GemsCollected(), 30);
    EXPECT_EQ(figure()->CoinsCollected(), 180);
    EXPECT_EQ(hud->gemsLabel, 30);
    EXPECT_EQ(hud->coinsLabel, 180);
}

TEST_F(SurvivalRewardTest, RestoreSuitBringsBackEveryLostPiece) {
    DressWithBoxes(figure());
    figure()->ApplyDamage(3);
    // The cap and the fingers are not part of this count, which is why they are checked by name
    // after the restore.
    ASSERT_EQ(ActiveThrowableSlots(figure()), 11);
    figure()->ApplySurvivalReward(SurvivalRewardType::RestoreSuit);
    EXPECT_EQ(ActiveThrowableSlots(figure()), 14);
    EXPECT_TRUE(figure()->helmetCapSlot->activeSelf());
    EXPECT_TRUE(figure()->leftFingersSlot->activeSelf());
    EXPECT_TRUE(figure()->restoreSuitEffect->gameObject()->activeSelf());
    // The counter is not reset: the pieces come back, the spared values stay behind.
    EXPECT_EQ(figure()->hitPoints(), 97);
}

TEST_F(SurvivalRewardTest, KillsInSurvivalPayACoinEachAndAGemEveryThird) {
    // Enemies count only during a dash, so one is started first; all four are then handed over
    // before another frame runs.
    rig.Stick(Vec2(0.0f, 1.0f));
    rig.Frames(30);
    rig.Stick(Vec2(0.0f));
    rig.Frames(1);
    ASSERT_TRUE(figure()->IsAttacking());
    for (int n = 0; n < 4; ++n) {
        Engine::ConstructionScope scope;
        GameObject* go = GameObject::Create("Enemy");
        // The enemies stand 1, 2, 3 and 4 units ahead, each at a different place, so the position
        // last given to the HUD tells which kill it came from.
        go->transform()->SetPosition(rig.position() + Vec3(0.0f, 0.0f, 1.0f + n));
        figure()->OnEnemyInRange(go->AddComponent<EnemyBehaviour>());
    }
    EXPECT_EQ(figure()->EnemiesKilled(), 4);
    EXPECT_EQ(figure()->CoinsCollected(), 4);
    // The third kill pays the gem and the fourth starts the next count of three.
    EXPECT_EQ(figure()->GemsCollected(), 1);
    EXPECT_EQ(hud->barUpdates, 4);
    EXPECT_EQ(hud->barCoins, 4);
    EXPECT_EQ(hud->barGems, 1);
    // The fourth enemy's position, 4 units ahead, not the character's own.
    EXPECT_NEAR(hud->barPosition.z, rig.position().z + 4.0f, 1e-3f);
}

}  // namespace
}  // namespace kestrel::testing
