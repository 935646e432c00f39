/*
 * Exercises the dash attack, which starts when the stick is released after a walk, and what its
 * reach touches: enemies, wall blocks, the finish and a rival. Some tests call the in-range
 * handlers directly to control positions exactly, while others let physics find the contact. The
 * results are read from kill counts, sparks, hit points, camera corrections and level events. A
 * hit slows the game down, so waits after a strike are much longer than a plain dash.
 */
#include <gtest/gtest.h>

#include "CombatRig.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/game/combat/CharacterAttackRangeBehaviour.h"
#include "game/behaviours/game/combat/HitSparks.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/game/level/FinishTriggerBehaviour.h"
#include "game/behaviours/game/level/ObstacleBehaviour.h"

namespace kestrel::testing {
namespace {

// The level is started and one frame stepped before a test body runs, so the character can be
// steered at once.
class CharacterAttackTest : public ::testing::Test {
protected:
    explicit CharacterAttackTest(GameMode mode = GameMode::Battle) : rig(CharacterRig::Options{.mode = mode}) {
        rig.character->OnLevelStarted();
        rig.Frames(1);
    }
    // Walks along +z long enough for the model to face that way, then lets go; returns
    // where the dash started.
    Vec3 WalkAndDash() {
        rig.Stick(Vec2(0.0f, 1.0f));
        rig.Frames(30);
        // Read before the stick is released, because the frame that starts the dash may already
        // move the character.
        const Vec3 start = rig.position();
        rig.Stick(Vec2(0.0f));
        rig.Frames(1);
        return start;
    }
    // Position and CharacterController are in place before EnemyBehaviour is added. The scene
    // holds the enemy, so callers do not delete it.
    EnemyBehaviour* SpawnEnemy(const Vec3& position) {
        Engine::ConstructionScope scope;
        GameObject* go = GameObject::Create("Enemy");
        go->transform()->SetPosition(position);
        go->AddComponent<CharacterController>();
        return go->AddComponent<EnemyBehaviour>();
    }

    CharacterRig rig;
};

TEST_F(CharacterAttackTest, TheDashCarriesTheAttackLengthAndTheCameraGlidesAndZoomsOut) {
    const Vec3 start = WalkAndDash();
    ASSERT_TRUE(rig.character->IsAttacking());
    // The corrections are at full size right after the dash begins: 3 on y, -2 on z and a delay of
    // 0.45. The end of the test sees all three back at zero.
    EXPECT_FLOAT_EQ(rig.character->cameraCorrectionY(), 3.0f);
    EXPECT_FLOAT_EQ(rig.character->cameraCorrectionZ(), -2.0f);
    EXPECT_FLOAT_EQ(rig.character->cameraTweenDelay(), 0.45f);
    // The reach sweeps ahead during the dash.
    rig.Frames(10);
    EXPECT_GT(rig.character->attackCollider->transform()->localPosition().z, 0.5f);
    // Ten frames and 0.4 s cover the whole dash. It must carry the character 5 units along z
    // without drifting on x, and the reach must return to its local origin.
    rig.Seconds(0.4f);
    EXPECT_FALSE(rig.character->IsAttacking());
    EXPECT_NEAR(rig.position().z - start.z, 5.0f, 0.1f);
    EXPECT_NEAR(rig.position().x - start.x, 0.0f, 1e-3f);
    EXPECT_EQ(rig.character->attackCollider->transform()->localPosition(), Vec3(0.0f));
    // The glide fades out and the camera comes back down.
    rig.Seconds(1.5f);
    EXPECT_FLOAT_EQ(rig.character->cameraTweenDelay(), 0.0f);
    EXPECT_FLOAT_EQ(rig.character->cameraCorrectionY(), 0.0f);
    EXPECT_FLOAT_EQ(rig.character->cameraCorrectionZ(), 0.0f);
}

TEST_F(CharacterAttackTest, OnlyEnemiesInFrontOfTheModelAreHit) {
    WalkAndDash();
    ASSERT_TRUE(rig.character->IsAttacking());
    // No frame is stepped between the next calls, so the handler's own facing test decides. The
    // offset (0, 0, -1) is behind a model facing +z. The offset (0.8, 0, 0.6) is 1 unit away with
    // 0.6 of it forward, so it counts as in front.
    const Vec3 at = rig.position();
    rig.character->OnEnemyInRange(SpawnEnemy(at + Vec3(0.0f, 0.0f, -1.0f)));
    EXPECT_EQ(rig.character->EnemiesKilled(), 0);
    rig.character->OnEnemyInRange(SpawnEnemy(at + Vec3(0.8f, 0.0f, 0.6f)));
    EXPECT_EQ(rig.character->EnemiesKilled(), 1);
    // Outside a dash nothing is hit (the hit's slow motion makes this dash last longer).
    rig.Seconds(1.5f);
    ASSERT_FALSE(rig.character->IsAttacking());
    // The dash ends about 5 units on, so this enemy stands roughly 2 ahead of the character.
    // Facing cannot spare it; only the finished dash can.
    rig.character->OnEnemyInRange(SpawnEnemy(at + Vec3(0.0f, 0.0f, 7.0f)));
    EXPECT_EQ(rig.character->EnemiesKilled(), 1);
}

// Each strike throws a burst of sparks at the struck one's front, at chest height; the bursts
// share one buffer of fixed size, so hit after hit neither grows it nor outgrows it.
TEST_F(CharacterAttackTest, AStrikeThrowsSparksAtTheContactPointFromOneFixedBuffer) {
    WalkAndDash();
    ASSERT_TRUE(rig.character->IsAttacking());
    ParticleSystem* sparks = rig.character->hitSparksEffect.Get();
    ASSERT_NE(sparks, nullptr);
    // The effect exists before the first hit but is empty, so the next count comes from one strike
    // alone.
    EXPECT_EQ(sparks->particleCount(), 0);
    const Vec3 at = rig.position();
    const Vec3 enemyAt = at + Vec3(0.0f, 0.0f, 2.0f);
    rig.character->OnEnemyInRange(SpawnEnemy(enemyAt));
    EXPECT_EQ(sparks->particleCount(), HitSparks::kSparksPerHit);
    const Vec3 contact = sparks->transform()->position();
    // The sparks appear on the enemy's near side: at its z less kSurfaceOffset, and at its y plus
    // kStrikeHeight.
    EXPECT_NEAR(contact.y, enemyAt.y + HitSparks::kStrikeHeight, 1e-4f);
    EXPECT_NEAR(contact.z, enemyAt.z - HitSparks::kSurfaceOffset, 1e-3f);
    // Taken after the first burst, so any later growth of the buffer would show as a different
    // number.
    const std::size_t capacity = sparks->particles().capacity();
    // With the first strike this makes nine bursts and no frame in between, so no spark can
    // expire. The count must stop at kCapacity whatever nine bursts would add up to.
    for (int i = 1; i <= 8; ++i) rig.character->OnEnemyInRange(SpawnEnemy(at + Vec3(0.1f * i, 0.0f, 1.5f)));
    EXPECT_EQ(sparks->particleCount(), HitSparks::kCapacity);
    EXPECT_EQ(sparks->particles().capacity(), capacity);
    // The sparks are short-lived: gone with the hit's slow motion.
    rig.Seconds(1.5f);
    EXPECT_EQ(sparks->particleCount(), 0);
    // A dash into a rival figure sparks too.
    WalkAndDash();
    // The rival is spawned after the dash has begun and reported before another frame, so the
    // single burst comes from the direct call.
    CharacterBehaviour* rival = SpawnFigure(rig.position() + Vec3(0.0f, 0.0f, 1.5f), true, GameMode::Battle);
    rig.character->OnCharacterEnemyInRange(rival);
    EXPECT_EQ(sparks->particleCount(), HitSparks::kSparksPerHit);
}

TEST_F(CharacterAttackTest, ADashThroughAnEnemyKillsItOnce) {
    // Here the contact is left to physics: the enemy stands in the path of walk and dash. The
    // count must be 1 even if the reach touches it over several frames.
    EnemyBehaviour* enemy = SpawnEnemy(Vec3(0.0f, 0.0f, 6.0f));
    WalkAndDash();
    rig.Seconds(1.5f);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_EQ(rig.character->EnemiesKilled(), 1);
    EXPECT_EQ(rig.character->CoinsCollected(), 0);
}

TEST_F(CharacterAttackTest, ADashKnocksWallBlocksAwayAndNamesTheirWall) {
    GameObject* wall = nullptr;
    Rigidbody* body = nullptr;
    {
        Engine::ConstructionScope scope;
        // The name is on the parent, while collider, body and ObstacleBehaviour sit on the child
        // block. The id reported must therefore be the parent's name.
        wall = GameObject::Create("Wall_3");
        wall->transform()->SetPosition(Vec3(0.0f, 0.0f, 3.0f));
        GameObject* block = GameObject::Create("Block", wall->transform());
        block->transform()->SetLocalPosition(Vec3(0.0f, 0.5f, 0.0f));
        block->AddComponent<BoxCollider>()->SetSize(Vec3(1.0f));
        body = block->AddComponent<Rigidbody>();
        block->AddComponent<ObstacleBehaviour>();
    }
    rig.Stick(Vec2(0.0f, 1.0f));
    // The run-up is shorter than the thirty frames in WalkAndDash, because the wall is only 3
    // units ahead and must be met by the dash.
    rig.Frames(12);
    rig.Stick(Vec2(0.0f));
    rig.Frames(1);
    rig.Frames(6);
    ASSERT_FALSE(rig.character->wallsDestroyedIds().empty());
    EXPECT_EQ(rig.character->wallsDestroyedIds().front(), "Wall_3");
    // The block has to fly along the dash, faster than 10 on z, and with some lift on y.
    EXPECT_GT(body->velocity().z, 10.0f);
    EXPECT_GT(body->velocity().y, 0.0f);
}

TEST(CharacterFinishTest, TheReachCrossingTheFinishEndsClassicAndPvpLevels) {
    for (GameMode mode : {GameMode::Battle, GameMode::PvP, GameMode::EventsSurvival}) {
        CharacterRig rig(CharacterRig::Options{.mode = mode});
        int completed = 0;
        rig.events().LevelCompleted.Add(rig.game, "count", [&completed] { ++completed; });
        {
            Engine::ConstructionScope scope;
            GameObject* finish = GameObject::Create("Finish");
            // The box is a trigger 10 wide, lying across the path 3 units ahead.
            finish->transform()->SetPosition(Vec3(0.0f, 1.0f, 3.0f));
            auto* box = finish->AddComponent<BoxCollider>();
            box->SetSize(Vec3(10.0f, 2.0f, 0.5f));
            box->SetIsTrigger(true);
            finish->AddComponent<FinishTriggerBehaviour>();
        }
        rig.character->OnLevelStarted();
        rig.Stick(Vec2(0.0f, 1.0f));
        rig.Seconds(0.5f);
        rig.Stick(Vec2(0.0f));
        // In EventsSurvival the same crossing must neither complete the level nor raise the event.
        const bool ends = mode != GameMode::EventsSurvival;
        EXPECT_EQ(rig.character->levelCompleted(), ends) << static_cast<int>(mode);
        // PvP has already raised the event here. Battle has only set its flag and raises the event
        // during the next 2.5 s. Each of the two ends with exactly one.
        EXPECT_EQ(completed, mode == GameMode::PvP ? 1 : 0);
        rig.Seconds(2.5f);
        EXPECT_EQ(completed, ends ? 1 : 0) << static_cast<int>(mode);
    }
}

TEST(CharacterFinishTest, ACharacterThatDiedOnTheLineDoesNotFinish) {
    for (GameMode mode : {GameMode::Battle, GameMode::PvP}) {
        CharacterRig rig(CharacterRig::Options{.mode = mode});
        int completed = 0;
        int failed = 0;
        rig.events().LevelCompleted.Add(rig.game, "count", [&completed] { ++completed; });
        rig.events().LevelFailed.Add(rig.game, "count", [&failed] { ++failed; });
        // One unit kills, because this character wears no pieces that could be lost instead.
        rig.character->ApplyDamage(1);
        ASSERT_TRUE(rig.character->IsDead());
        // Both ways to finish are tried in each mode, and a dead character must ignore both. The 3
        // s wait leaves time for delayed events, of which only the failure from the death may
        // arrive.
        rig.character->InitiateGameEndSuccess();
        rig.character->InitiateGameEndSuccessPvpMode();
        rig.Seconds(3.0f);
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(failed, 1);
    }
}

TEST(CharacterRivalTest, ARivalInTheReachIsHitOncePerDash) {
    CharacterRig rig(CharacterRig::Options{.mode = GameMode::PvP});
    CharacterBehaviour* rival = SpawnFigure(Vec3(0.0f, 0.0f, 6.0f), true, GameMode::PvP);
    // The boxes give the rival pieces to lose, so the hits cost pieces and do not kill it.
    DressWithBoxes(rival);
    // The arena's set-up: each knows the other, so the player's finish stays shut while the
    // rival stands.
    rig.character->InitReferencesForBot({rig.character, rival}, {}, nullptr, nullptr);
    rival->InitReferencesForBot({rig.character, rival}, {}, nullptr, nullptr);
    rig.character->OnLevelStarted();
    rig.Frames(1);
    auto* range = rig.character->attackCollider->GetComponent<CharacterAttackRangeBehaviour>();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->character(), rig.character);

    for (int dash = 1; dash <= 2; ++dash) {
        rig.Stick(Vec2(0.0f, 1.0f));
        rig.Frames(dash == 1 ? 30 : 10);
        rig.Stick(Vec2(0.0f));
        rig.Frames(1);
        ASSERT_TRUE(rig.character->IsAttacking());
        rig.Seconds(1.5f);
        ASSERT_FALSE(rig.character->IsAttacking());
        // A bot loses three units per hit.
        EXPECT_EQ(rival->hitPoints(), 100 - 3 * dash) << "dash " << dash;
        // Hit points go from 100 to 97 and then to 94. The list must be empty after each dash, so
        // that nothing is carried over into the next one.
        EXPECT_TRUE(range->charactersUnderAttack().empty());
    }
    // PvP does not pull the camera back.
    EXPECT_FLOAT_EQ(rig.character->cameraCorrectionY(), 0.0f);
}

}  // namespace
}  // namespace kestrel::testing
