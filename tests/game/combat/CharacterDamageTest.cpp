/*
 * Checks how damage turns into lost hit points, thrown suit pieces and death, for players and bots
 * in several modes. The tests call ApplyDamage directly and then step the rig to watch what
 * follows: falling copies, slow motion, sinking, spilled coins and the end of the level. What a
 * hit costs depends on the hit points, the pieces left, a running dash, the shield, the mode and
 * the survival wave. The figure starts undressed, so a test that wants it to survive ordinary hits
 * calls DressWithBoxes first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CombatRig.h"
#include "engine/core/FindObjects.h"
#include "engine/core/Time.h"
#include "game/behaviours/game/level/CoinBehaviour.h"

namespace kestrel::testing {
namespace {

// Copies of thrown pieces: scene roots with a mesh.
std::vector<Transform*> ThrownPieces() {
    // This search skips inactive objects, so copies waiting switched off are not returned. Pieces
    // on a slot have a parent and are left out too.
    std::vector<Transform*> pieces;
    for (MeshRenderer* mesh : FindObjectsOfType<MeshRenderer>()) {
        if (mesh->transform()->parent() == nullptr) pieces.push_back(mesh->transform());
    }
    return pieces;
}

// Starts the level and counts its two possible endings. Derived fixtures pick the mode or a bot
// through the constructor. The level starts before any piece is put on, which matters to tests
// about copies made at the start.
class CharacterDamageTest : public ::testing::Test {
protected:
    explicit CharacterDamageTest(GameMode mode = GameMode::Battle, bool bot = false)
        : rig(CharacterRig::Options{.isBot = bot, .mode = mode}) {
        rig.events().LevelFailed.Add(rig.game, "test", [this] { ++failed; });
        rig.events().LevelCompleted.Add(rig.game, "test", [this] { ++completed; });
        figure()->OnLevelStarted();
        rig.Frames(1);
    }
    CharacterBehaviour* figure() { return rig.character; }
    // Walks a few frames along +z, then lets go: the dash starts.
    void Dash() {
        rig.Stick(Vec2(0.0f, 1.0f));
        rig.Frames(3);
        rig.Stick(Vec2(0.0f));
        rig.Frames(1);
        // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
        // goes on.
        ASSERT_TRUE(figure()->IsAttacking());
    }

    CharacterRig rig;
    int failed = 0;
    int completed = 0;
};

TEST_F(CharacterDamageTest, TheFirstThreeUnitsCostPiecesAndTheFourthIsSpared) {
    DressWithBoxes(figure());
    // The three units are taken at 100, 99 and 98. Each costs one piece, which leaves 97.
    figure()->ApplyDamage(3);
    EXPECT_EQ(figure()->hitPoints(), 97);
    // The throw order starts with the helmet (and its cap), then the left hand (and fingers).
    EXPECT_FALSE(figure()->helmetSlot->activeSelf());
    EXPECT_FALSE(figure()->helmetCapSlot->activeSelf());
    EXPECT_FALSE(figure()->leftHandSlot->activeSelf());
    EXPECT_FALSE(figure()->leftFingersSlot->activeSelf());
    EXPECT_FALSE(figure()->leftElbowSlot->activeSelf());
    EXPECT_TRUE(figure()->leftShoulderSlot->activeSelf());
    // Five slots are off but the count falls only from 14 to 11, because cap and fingers go with
    // their main piece and are not counted themselves.
    EXPECT_EQ(ActiveThrowableSlots(figure()), 11);

    // At 97 the unit is absorbed: hit points drop to 96 and the 11 slots stay on. At 96 the next
    // unit costs a piece again, which leaves 10.
    figure()->ApplyDamage(1);
    EXPECT_EQ(figure()->hitPoints(), 96);
    EXPECT_EQ(ActiveThrowableSlots(figure()), 11);
    figure()->ApplyDamage(1);
    EXPECT_EQ(ActiveThrowableSlots(figure()), 10);

    // A copy of each thrown piece falls beside the figure, shrinks and goes.
    const std::vector<Transform*> thrown = ThrownPieces();
    // Five units were dealt and one was spared, so four copies are in the air: helmet, left hand,
    // left elbow and left shoulder.
    ASSERT_EQ(thrown.size(), 4u);
    rig.Seconds(1.0f);
    for (Transform* piece : thrown) EXPECT_NEAR(piece->position().y, -0.1f, 1e-3f);
    // Only x and z are compared, so the fall itself cannot pass for distance from the figure.
    const float off = glm::length(Vec2(thrown[0]->position().x, thrown[0]->position().z) -
                                  Vec2(rig.position().x, rig.position().z));
    EXPECT_GT(off, 1.0f);
    rig.Seconds(3.0f);
    EXPECT_TRUE(ThrownPieces().empty());
    // The pieces themselves wait on their slots for a repair.
    figure()->RepairSuitPart();
    // The left shoulder was knocked off last and is the first to come back.
    EXPECT_TRUE(figure()->leftShoulderSlot->activeSelf());
}

// Copies of pieces made for the run wait switched off: scene roots with a mesh, active or not.
std::vector<Transform*> AllPieceCopies() {
    std::vector<Transform*> pieces;
    for (MeshRenderer* mesh : FindObjectsOfType<MeshRenderer>(true)) {
        if (mesh->transform()->parent() == nullptr) pieces.push_back(mesh->transform());
    }
    return pieces;
}

TEST_F(CharacterDamageTest, PiecesDressedBeforeTheRunFlyAsCopiesMadeAtItsStartAndReusedAfterLanding) {
    DressWithBoxes(figure());
    // The fixture already started the level, but the figure had no pieces then. This second call
    // is the one that makes the copies.
    figure()->OnLevelStarted();
    const std::vector<Transform*> made = AllPieceCopies();
    ASSERT_FALSE(made.empty());
    // The copies exist but are switched off, so the search for active ones finds nothing.
    EXPECT_TRUE(ThrownPieces().empty());

    figure()->ApplyDamage(3);
    const std::vector<Transform*> thrown = ThrownPieces();
    ASSERT_EQ(thrown.size(), 3u);
    // Each flying piece must be one of the copies made at the start, so a hit creates no new
    // object.
    for (Transform* piece : thrown) EXPECT_NE(std::find(made.begin(), made.end(), piece), made.end());
    // Where the piece was, at its size: the helmet flies first.
    const Transform* helmet = figure()->helmetSlot->GetComponentInChildren<MeshRenderer>(true)->transform();
    EXPECT_NEAR(glm::distance(thrown[0]->position(), helmet->position()), 0.0f, 1e-4f);
    // The copy is a scene root, so its local scale has to match the world scale of the helmet on
    // the figure.
    EXPECT_NEAR(thrown[0]->localScale().x, helmet->lossyScale().x, 1e-5f);
    rig.Seconds(1.0f);
    for (Transform* piece : thrown) EXPECT_NEAR(piece->position().y, -0.1f, 1e-3f);
    rig.Seconds(3.0f);
    EXPECT_TRUE(ThrownPieces().empty());
    // After landing, the copies are switched off and kept: none is missing and none has been
    // added.
    EXPECT_EQ(AllPieceCopies().size(), made.size());

    // Put back and knocked off again: the same copy flies, from the piece, at full size.
    for (int i = 0; i < 3; ++i) figure()->RepairSuitPart();
    // Two units are dealt so that a piece flies in any case: should the first fall on the spared
    // value of 97, the second still costs one.
    figure()->ApplyDamage(2);
    const std::vector<Transform*> again = ThrownPieces();
    ASSERT_FALSE(again.empty());
    EXPECT_NE(std::find(made.begin(), made.end(), again[0]), made.end());
    // The copy shrank at the end of its first flight. Without its scale being restored it would
    // fly unseen.
    EXPECT_GT(again[0]->localScale().x, 0.0f);
    EXPECT_EQ(AllPieceCopies().size(), made.size());
}

TEST_F(CharacterDamageTest, ASparedValueAbsorbsTheUnitEvenWithoutPiecesLeft) {
    // The figure is put on the spared value without any pieces, so nothing but the sparing can
    // keep it alive.
    figure()->SetHitPoints(97);
    figure()->ApplyDamage(1);
    EXPECT_FALSE(figure()->IsDead());
    EXPECT_EQ(figure()->hitPoints(), 96);
    // 96 is not spared and nothing is left to throw.
    figure()->ApplyDamage(1);
    EXPECT_TRUE(figure()->IsDead());
}

TEST_F(CharacterDamageTest, WithoutPiecesTheCharacterDiesAndTheLevelFailsLater) {
    figure()->ApplyDamage(1);
    ASSERT_TRUE(figure()->IsDead());
    EXPECT_TRUE(rig.animator()->GetBool("Falling"));
    EXPECT_FALSE(rig.stick->gameObject()->activeSelf());
    // Read right after the fatal hit, as the base for the sink of 0.8 checked at the end.
    const float y = rig.position().y;
    // The two checks bracket the delay: nothing has failed 1.4 s after the death, and by 1.6 s the
    // event has come exactly once.
    rig.Seconds(1.4f);
    EXPECT_EQ(failed, 0);
    rig.Seconds(0.2f);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
    // Dead is dead: more hits change nothing and raise nothing. The sink runs on game time,
    // slowed by the hit.
    figure()->ApplyDamage(5);
    rig.Seconds(2.0f);
    EXPECT_EQ(failed, 1);
    EXPECT_NEAR(rig.position().y, y - 0.8f, 1e-3f);
}

TEST_F(CharacterDamageTest, ABattleDashTakesNoDamage) {
    DressWithBoxes(figure());
    Dash();
    // Two units are dealt on each of 24 frames, about 0.4 s of the dash. None of the 48 may cost a
    // hit point or a piece.
    for (int frame = 0; frame < 24; ++frame) {
        figure()->ApplyDamage(2);
        rig.Frames(1);
    }
    EXPECT_EQ(figure()->hitPoints(), 100);
    EXPECT_EQ(ActiveThrowableSlots(figure()), 14);
    // Once the dash is over the protection must end as well, so a single unit takes 100 to 99.
    rig.Seconds(0.3f);
    ASSERT_FALSE(figure()->IsAttacking());
    figure()->ApplyDamage(1);
    EXPECT_EQ(figure()->hitPoints(), 99);
}

TEST_F(CharacterDamageTest, TheShieldBlocksEveryHitForFifteenSeconds) {
    DressWithBoxes(figure());
    figure()->ApplySurvivalReward(SurvivalRewardType::Shield);
    EXPECT_TRUE(figure()->shieldEffect->gameObject()->activeSelf());
    // The checks fall just before and just after the limit, at 14.9 s and 15.1 s. A hit of ten is
    // blocked in the first, and one unit counts in the second.
    rig.Seconds(14.9f);
    figure()->ApplyDamage(10);
    EXPECT_EQ(figure()->hitPoints(), 100);
    rig.Seconds(0.2f);
    EXPECT_FALSE(figure()->shieldActivated());
    EXPECT_FALSE(figure()->shieldEffect->gameObject()->activeSelf());
    figure()->ApplyDamage(1);
    EXPECT_EQ(figure()->hitPoints(), 99);
}

TEST_F(CharacterDamageTest, AHitSlowsTheGameDownWithThePhysicsStep) {
    DressWithBoxes(figure());
    // Read before the hit, because the physics step is scaled along with the game's speed while
    // the slow motion lasts.
    const float step = Time::fixedDeltaTime();
    figure()->ApplyDamage(1);
    float lowest = 1.0f;
    for (int frame = 0; frame < 120; ++frame) {
        rig.Frames(1);
        lowest = std::min(lowest, Time::timeScale());
        // Both must shrink together on every frame: at the lowest speed of about 0.35 the step is
        // 0.35 of its normal length. With a full step, physics would update too rarely in slow
        // motion and look jerky.
        ASSERT_NEAR(Time::fixedDeltaTime(), step * Time::timeScale(), 1e-6f) << "frame " << frame;
    }
    EXPECT_NEAR(lowest, 0.35f, 0.01f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), step);
}

TEST_F(CharacterDamageTest, ANewAttackEndsTheSlowMotionAtOnce) {
    DressWithBoxes(figure());
    const float step = Time::fixedDeltaTime();
    figure()->ApplyDamage(1);
    rig.Frames(12);
    // Confirms that the slow motion is well under way, so the dash has something to end.
    ASSERT_LT(Time::timeScale(), 0.5f);
    Dash();
    // Watching forty more frames shows that the earlier slow motion does not take hold again after
    // the dash has reset the speed.
    for (int frame = 0; frame < 40; ++frame) {
        ASSERT_FLOAT_EQ(Time::timeScale(), 1.0f) << "frame " << frame;
        ASSERT_FLOAT_EQ(Time::fixedDeltaTime(), step);
        rig.Frames(1);
    }
}

TEST(CharacterBotDamageTest, ABotLosesThreeUnitsPerHitWithoutSparedValues) {
    CharacterRig rig(CharacterRig::Options{.isBot = true, .mode = GameMode::PvP});
    DressWithBoxes(rig.character);
    rig.character->ApplyDamage(1);
    // One unit of damage costs a bot three, each with a piece: 100 becomes 97 and 14 slots become
    // 11.
    EXPECT_EQ(rig.character->hitPoints(), 97);
    EXPECT_EQ(ActiveThrowableSlots(rig.character), 11);
    // 97 would be spared in the other modes; PvP forgives nothing.
    rig.character->ApplyDamage(1);
    EXPECT_EQ(rig.character->hitPoints(), 94);
    EXPECT_EQ(ActiveThrowableSlots(rig.character), 8);
}

TEST(CharacterBotDamageTest, ADeadBotSinksAndSpillsItsCoins) {
    CharacterRig rig(CharacterRig::Options{.isBot = true, .mode = GameMode::PvP});
    int built = 0;
    rig.character->coinTemplate.name = "Coin";
    // Counting the builds lets the test compare the coins made with the coins later found in the
    // scene.
    rig.character->coinTemplate.build = [&built](Transform* parent) {
        ++built;
        GameObject* coin = GameObject::Create("Coin", parent);
        auto* collider = coin->AddComponent<SphereCollider>();
        collider->SetIsTrigger(true);
        return coin->AddComponent<CoinBehaviour>();
    };
    // The arena's centre is 14 away: the coins are pulled 3.5 towards it.
    GameObject* center = GameObject::Create("Centre");
    center->transform()->SetPosition(Vec3(-14.0f, 0.0f, 0.0f));
    rig.character->SetPvpArenaCenter(center->transform());
    // A bot dresses itself at start; three units a hit take its suit off, then it dies.
    for (int hit = 0; hit < 10 && !rig.character->IsDead(); ++hit) rig.character->ApplyDamage(1);
    // The loop ends at the death or after ten hits, and this assertion tells the two apart.
    ASSERT_TRUE(rig.character->IsDead());
    EXPECT_GE(built, 17);
    EXPECT_LE(built, 22);

    rig.Seconds(0.1f);
    std::vector<CoinBehaviour*> coins;
    FindObjectsOfType<CoinBehaviour>(coins);
    ASSERT_EQ(static_cast<int>(coins.size()), built);
    // The collider is off early in the flight and on again after landing, so a coin cannot be
    // touched while it is being spilled.
    EXPECT_FALSE(coins.back()->GetComponent<SphereCollider>()->enabled());
    rig.Seconds(2.5f);
    // The bounds leave 3.5 each way around the pulled point: x lies between -7 and 0 around -3.5,
    // and z between -3.5 and 3.5. The small extras only absorb rounding.
    for (CoinBehaviour* coin : coins) {
        const Vec3 at = coin->transform()->position();
        EXPECT_NEAR(at.y, 0.25f, 1e-3f);
        EXPECT_LE(at.x, 1e-3f);
        EXPECT_GE(at.x, -7.0f - 1e-3f);
        EXPECT_LE(std::fabs(at.z), 3.5f + 1e-3f);
        EXPECT_TRUE(coin->GetComponent<SphereCollider>()->enabled());
        EXPECT_NEAR(coin->transform()->localScale().x, 1.0f, 1e-3f);
    }
    EXPECT_NEAR(rig.position().y, -1.7f, 1e-3f);
}

// Adds a fake hud through which a test can say that the wave is finished. The base constructor has
// already started the level, so the hud is handed to a figure in play.
class SurvivalDamageTest : public CharacterDamageTest {
protected:
    SurvivalDamageTest() : CharacterDamageTest(GameMode::EventsSurvival) {
        Engine::ConstructionScope scope;
        hud = GameObject::Create("Hud")->AddComponent<FakeSurvivalHud>();
        figure()->SetSurvivalHud(hud);
    }
    FakeSurvivalHud* hud = nullptr;
};

TEST(EventsDashDamageTest, WhileDashingOnlyEveryKthHitGetsThroughByWave) {
    // The hits are single units dealt during one dash, and through is how many of them must count.
    // The table fits a K of 8 minus the wave, held at 1 or more: 14 hits by 7, 12 by 6 and 10 by 5
    // each let 2 through. At waves 7 and 12 every hit counts.
    struct Case {
        GameMode mode;
        int wave;
        int hits;
        int through;
    };
    for (const Case& c : {Case{GameMode::EventsSurvival, 1, 14, 2}, Case{GameMode::EventsSurvival, 2, 12, 2},
                          Case{GameMode::EventsSurvival, 7, 3, 3}, Case{GameMode::EventsSurvival, 12, 2, 2},
                          Case{GameMode::EventsDontDie, 3, 10, 2}}) {
        // Each case gets a new rig, so hit points, pieces and any count of blocked hits start
        // afresh.
        CharacterRig rig(CharacterRig::Options{.mode = c.mode});
        CharacterBehaviour* character = rig.character;
        character->OnLevelStarted();
        character->SetCurrentSurvivalWave(c.wave);
        DressWithBoxes(character);
        rig.Stick(Vec2(0.0f, 1.0f));
        rig.Frames(3);
        rig.Stick(Vec2(0.0f));
        rig.Frames(1);
        ASSERT_TRUE(character->IsAttacking());
        // No frame is stepped between the hits, so the dash cannot end halfway through the series.
        for (int hit = 0; hit < c.hits; ++hit) character->ApplyDamage(1);
        // From 100 every unit costs a piece down to 97.
        EXPECT_EQ(character->hitPoints(), 100 - c.through) << "wave " << c.wave;
    }
}

TEST_F(SurvivalDamageTest, AFinishedWaveTakesNoDamage) {
    DressWithBoxes(figure());
    // The flag is changed without stepping a frame, so ApplyDamage has to see the hud's state at
    // the moment of the hit.
    hud->waveFinished = true;
    figure()->ApplyDamage(3);
    EXPECT_EQ(figure()->hitPoints(), 100);
    hud->waveFinished = false;
    figure()->ApplyDamage(1);
    EXPECT_EQ(figure()->hitPoints(), 99);
}

TEST_F(SurvivalDamageTest, DeathEndsTheRunAsACompletion) {
    // The hit and the wait match the Battle death, but this mode must raise LevelCompleted and not
    // LevelFailed.
    figure()->ApplyDamage(1);
    rig.Seconds(1.6f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
}

// Runs the base fixture in EventsDontDie, without a survival hud.
class DontDieDamageTest : public CharacterDamageTest {
protected:
    DontDieDamageTest() : CharacterDamageTest(GameMode::EventsDontDie) {}
};

TEST_F(DontDieDamageTest, DeathFailsTheStage) {
    // The counterpart to the survival run: the same hit and wait must end in LevelFailed here.
    figure()->ApplyDamage(1);
    rig.Seconds(1.6f);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace kestrel::testing
