/*
 * Tests the things a level is furnished with: traps, arrow walls, hammers, saws, the boss's exit
 * door and the multiplier runway. Obstacles are described by a LevelObject and built through the
 * rig with the level's own builders, while the door and the runway are put together by hand from
 * their behaviours. Contacts are brought about by placing a figure in a trigger or moving it
 * through one and then ticking a few frames, since overlaps are noticed when the engine runs.
 * PadsTest keeps the runway, the boss hip and the earned values for the three tests that share
 * them.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EnemyRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "game/behaviours/game/level/ArenaDoorEndBehaviour.h"
#include "game/behaviours/game/level/BodyFallTriggerBehaviour.h"
#include "game/behaviours/game/level/BossRobotHipBehaviour.h"
#include "game/behaviours/game/level/MultiplierBehaviour.h"
#include "game/behaviours/game/level/MultipliersBehaviour.h"
#include "game/behaviours/game/level/ObstacleHammerBehaviour.h"
#include "game/behaviours/game/level/ObstacleSawBehaviour.h"
#include "game/behaviours/game/level/TrapBehaviour.h"
#include "game/behaviours/game/level/WallArrowsButtonBehaviour.h"
#include "game/managers/AudioManager.h"
#include "game/managers/AudioPool.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

using testing::EnemyRig;

LevelObject TrapAt(const Vec3& position, const Vec2& size) {
    LevelObject trap;
    trap.kind = LevelObjectKind::Trap;
    trap.position = position;
    trap.size = size;
    return trap;
}

// Gives the builder the three-argument form that EnemyRig::Object calls, with 1 for its extra
// second argument. The wrappers for the arrow wall, hammer and saw do the same.
GameObject* BuildTrap(const LevelObject& o, Transform* parent, const LevelPalette& palette) {
    return LevelObstacles::Trap(o, 1, parent, palette);
}

GameObject* BuildArrowWall(const LevelObject& o, Transform* parent, const LevelPalette& palette) {
    return LevelObstacles::ArrowWall(o, 1, parent, palette);
}

TEST(LevelObjectsTest, ATrapKillsTheEnemiesThatWalkIntoItAndHurtsTheCharacter) {
    EnemyRig rig;
    rig.Object(TrapAt(Vec3(0.0f, 0.0f, 4.0f), Vec2(3.0f, 1.5f)), BuildTrap);
    rig.PlaceCharacter(Vec3(0.0f, 0.0f, 9.0f));
    // Chasing the character straight across the trap.
    EnemyBehaviour* runner = rig.Enemy(WeaponType::Dagger, Vec3(0.0f), 12.0f);
    // Its range of 1 m reaches neither the character nor the trap, so it stays put and shows that
    // the trap harms only what touches it.
    EnemyBehaviour* bystander = rig.Enemy(WeaponType::Bow, Vec3(6.0f, 0.0f, 0.0f), 1.0f);
    rig.Seconds(1.0f);
    EXPECT_TRUE(runner->IsDead());
    EXPECT_LT(runner->transform()->position().z, 4.0f) << "knocked back off the trap";
    EXPECT_FALSE(bystander->IsDead());
    EXPECT_FALSE(rig.character->IsDead());

    // Straight onto the middle of the trap. The character has no outfit to lose, so the first
    // damage kills it.
    rig.PlaceCharacter(Vec3(0.0f, 0.0f, 4.0f));
    rig.Frames(3);
    EXPECT_TRUE(rig.character->IsDead());
}

TEST(LevelObjectsTest, AnArrowButtonFiresOnceWhoeverStepsOnItFirst) {
    for (bool enemyFirst : {true, false}) {
        SCOPED_TRACE(enemyFirst ? "an enemy first" : "the character first");
        EnemyRig rig;
        LevelObject o;
        o.kind = LevelObjectKind::ArrowWall;
        // The wall right of the track shoots to the left (its local +z).
        o.position = Vec3(6.0f, 0.0f, 20.0f);
        o.rotationY = -90.0f;
        o.arrows = 3;
        o.arrowSpacing = 1.0f;
        o.buttonPosition = Vec3(0.0f, 0.0f, 14.0f);
        o.size = Vec2(1.5f, 1.5f);
        auto* wall = rig.Object(o, BuildArrowWall)->GetComponent<WallArrowsButtonBehaviour>();
        ASSERT_NE(wall, nullptr);
        ASSERT_EQ(wall->arrows.size(), 3u);
        // A copy of the refs, so the test can follow these three arrows whatever the wall does
        // with its own list after firing.
        std::vector<Ref<GameObject>> arrows = wall->arrows;
        Transform* button = wall->button->transform();
        // Kept before anything presses the button; the end of the test puts the button back to
        // this height.
        const float restY = button->localPosition().y;
        // Both figures start 8 m to either side of the track and 14 m short of the button, so the
        // wall must still be unused after two frames.
        rig.PlaceCharacter(Vec3(-8.0f, 0.0f, 0.0f));
        rig.Frames(2);
        EXPECT_FALSE(wall->alreadyUsed());

        // A range of 0.5 keeps the enemy from setting off after the character, so it reaches the
        // button only when the test puts it there.
        EnemyBehaviour* enemy = rig.Enemy(WeaponType::Hammer, Vec3(8.0f, 0.0f, 0.0f), 0.5f);
        auto stepOn = [&](bool withEnemy) {
            if (withEnemy) {
                enemy->transform()->SetPosition(o.buttonPosition);
            } else {
                rig.PlaceCharacter(o.buttonPosition);
            }
        };
        stepOn(enemyFirst);
        rig.Frames(3);
        EXPECT_TRUE(wall->alreadyUsed());
        // Time for the button to sink fully and the arrows to leave their rest position, but too
        // short for any to finish its flight.
        rig.Seconds(0.2f);
        EXPECT_NEAR(button->localPosition().y, WallArrowsButtonBehaviour::kPressedY, 1e-4f);
        for (const Ref<GameObject>& arrow : arrows) {
            ASSERT_TRUE(arrow);
            // The arrows move in the wall's own space, where +z is the shooting direction whatever
            // way the wall is turned.
            EXPECT_GT(arrow->transform()->localPosition().z, 0.0f) << "every arrow is on its way";
        }
        rig.Seconds(3.2f);
        for (const Ref<GameObject>& arrow : arrows) EXPECT_FALSE(arrow) << "each arrow goes at the end of its flight";

        // The other one stepping on it later fires nothing: the button stays where it is put.
        button->SetLocalPosition(Vec3(0.0f, restY, 0.0f));
        // Clears the button before the character comes, so that the second step is made by the
        // character alone.
        if (enemyFirst) enemy->transform()->SetPosition(Vec3(8.0f, 0.0f, 0.0f));
        stepOn(!enemyFirst);
        rig.Seconds(0.5f);
        // A second firing would press the button down to kPressedY again, so an unchanged height
        // shows that nothing was set off.
        EXPECT_NEAR(button->localPosition().y, restY, 1e-4f);
    }
}

TEST(LevelObjectsTest, FlyingArrowsHurtWhoeverStandsInTheirWay) {
    EnemyRig rig;
    LevelObject o;
    o.kind = LevelObjectKind::ArrowWall;
    o.position = Vec3(6.0f, 0.0f, 20.0f);
    o.rotationY = -90.0f;
    o.arrows = 3;
    o.arrowSpacing = 1.0f;
    o.buttonPosition = Vec3(0.0f, 0.0f, 14.0f);
    o.size = Vec2(1.5f, 1.5f);
    auto* wall = rig.Object(o, BuildArrowWall)->GetComponent<WallArrowsButtonBehaviour>();
    // In the line of the middle arrow, across the track.
    rig.PlaceCharacter(Vec3(-8.0f, 0.0f, 0.0f));
    // 6 m in front of the wall, on the arrows' path. With a range of 0.5 it has no target and does
    // not walk out of the line.
    EnemyBehaviour* enemy = rig.Enemy(WeaponType::Dagger, Vec3(0.0f, 0.0f, 20.0f), 0.5f);
    rig.Frames(2);
    // Fires directly, without the button, so the test depends on the flight and the hit alone.
    wall->AttackWithArrows();
    rig.Seconds(1.5f);
    EXPECT_TRUE(enemy->IsDead());
}

GameObject* BuildHammer(const LevelObject& o, Transform* parent, const LevelPalette& palette) {
    return LevelObstacles::Hammer(o, 1, parent, palette);
}

GameObject* BuildSaw(const LevelObject& o, Transform* parent, const LevelPalette& palette) {
    return LevelObstacles::Saw(o, 1, parent, palette);
}

TEST(LevelObjectsTest, AHammerSwingsThroughTheLaneWithItsWhooshWhenSoundIsOn) {
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound);
        EnemyRig rig;
        // Set before the hammer is built, so the setting already holds when the head first passes
        // the bottom.
        GameManager::PlayerData().SetSoundEnabled(sound);
        LevelObject o;
        o.kind = LevelObjectKind::Hammer;
        o.position = Vec3(0.0f, 0.0f, 20.0f);
        o.armLength = 3.0f;
        o.swingAngle = 40.0f;
        o.period = 1.0f;
        o.phase = 0.25f;
        auto* hammer = rig.Object(o, BuildHammer)->GetComponent<ObstacleHammerBehaviour>();
        // The source and its clip must be there with sound off as well; the setting decides only
        // whether they play.
        ASSERT_TRUE(hammer->sfx);
        ASSERT_TRUE(hammer->sfx->clip());
        // From one end of the swing, through the bottom, to the other end in one period.
        EXPECT_NEAR(hammer->AngleAt(0.0f), 40.0f, 1e-3f);
        EXPECT_NEAR(hammer->AngleAt(0.5f), 0.0f, 1e-3f);
        // One period is a single swing from side to side, so the head is back where it began after
        // two.
        EXPECT_NEAR(hammer->AngleAt(1.0f), -40.0f, 1e-3f);
        rig.Seconds(0.4f);
        // Taken before the whoosh is due; the next check, 0.2 s later, comes after it.
        EXPECT_FALSE(hammer->sfx->isPlaying());
        rig.Seconds(0.2f);
        EXPECT_EQ(hammer->sfx->isPlaying(), sound) << "the head passed the bottom";
        // Euler angles are read here as 0 to 360 degrees, so a negative swing shows up near the
        // top: -10 reads as 350 and the far end, -40, as 320.
        const float z = hammer->pivot->transform()->localEulerAngles().z;
        EXPECT_GT(z, 180.0f) << "past the bottom, on the other side";

        // An enemy walking into the head dies of it.
        EnemyBehaviour* enemy = rig.Enemy(WeaponType::Dagger, Vec3(0.0f, 0.0f, 20.0f), 0.5f);
        // A full period of 1 s: wherever the head is now, it sweeps through the bottom, where the
        // enemy stands, once in that time.
        rig.Seconds(1.0f);
        EXPECT_TRUE(enemy->IsDead());
    }
}

TEST(LevelObjectsTest, ASawRunsToAndFroWithItsWhirrLooping) {
    EnemyRig rig;
    LevelObject o;
    o.kind = LevelObjectKind::Saw;
    o.position = Vec3(0.0f, 0.0f, 20.0f);
    o.radius = 0.6f;
    o.travel = 4.0f;
    o.period = 2.0f;
    o.phase = 0.0f;
    auto* saw = rig.Object(o, BuildSaw)->GetComponent<ObstacleSawBehaviour>();
    rig.Frames(2);
    ASSERT_TRUE(saw->sfx);
    EXPECT_TRUE(saw->sfx->loop());
    EXPECT_TRUE(saw->sfx->isPlaying());
    // The blade runs half the travel to either side of its centre, here 4 / 2 = 2 m. One period of
    // 2 s takes it across and the next brings it back, so the offset repeats after 4 s.
    EXPECT_NEAR(saw->OffsetAt(0.0f), -2.0f, 1e-4f);
    EXPECT_NEAR(saw->OffsetAt(1.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(saw->OffsetAt(2.0f), 2.0f, 1e-4f);
    EXPECT_NEAR(saw->OffsetAt(3.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(saw->OffsetAt(4.0f), -2.0f, 1e-4f);
    rig.Seconds(2.0f);
    // Two frames more than 2 s have run, so the blade is just about at the far end; the tolerance
    // takes up that difference.
    EXPECT_NEAR(saw->blade->transform()->localPosition().x, 2.0f, 0.1f);
    // Long enough to show that the whirr goes on through several runs of the blade.
    rig.Seconds(10.0f);
    EXPECT_TRUE(saw->sfx->isPlaying());
}

TEST(LevelObjectsTest, TheBeatenBossBreaksThroughTheFarDoor) {
    EnemyRig rig;
    ArenaDoorEndBehaviour* door = nullptr;
    GameObject* broken = nullptr;
    Transform* hips = nullptr;
    {
        Engine::ConstructionScope scope;
        GameObject* doorObject = GameObject::Create("FarDoor", rig.level->transform());
        doorObject->transform()->SetPosition(Vec3(0.0f, 1.5f, 30.0f));
        auto* box = doorObject->AddComponent<BoxCollider>();
        box->SetSize(Vec3(3.0f, 3.0f, 0.5f));
        box->SetIsTrigger(true);
        door = doorObject->AddComponent<ArenaDoorEndBehaviour>();
        broken = GameObject::Create("BrokenFarDoor", rig.level->transform());
        // Starts hidden; the door has to switch it on at the moment it switches itself off.
        broken->SetActive(false);
        door->shutterDoor = broken;
        GameObject* hipObject = GameObject::Create("Hips");
        hipObject->transform()->SetPosition(Vec3(0.0f, 1.0f, 26.0f));
        hipObject->AddComponent<BoxCollider>()->SetSize(Vec3(0.4f, 0.2f, 0.3f));
        // Kinematic, so gravity and contacts do not move it and it stays where the test sets it.
        hipObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
        hipObject->AddComponent<BossRobotHipBehaviour>();
        hips = hipObject->transform();
    }
    // The character walking into it changes nothing.
    rig.PlaceCharacter(Vec3(0.0f, 0.0f, 30.0f));
    rig.Frames(3);
    EXPECT_TRUE(door->gameObject()->activeSelf());
    // The door's box reaches from 29.75 to 30.25 along z, so this puts the hip inside it; at z =
    // 26 it was well clear.
    hips->SetPosition(Vec3(0.0f, 1.0f, 30.0f));
    rig.Frames(3);
    EXPECT_FALSE(door->gameObject()->activeSelf());
    EXPECT_TRUE(broken->activeSelf());
}

// A runway of pads made in scrambled order along z, and a boss hip flown over them.
class PadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ConstructionScope scope;
        runway = GameObject::Create("Runway", rig.level->transform());
        // One material shared by all four plates. A pad that wrote its colour straight into it
        // would recolour the others too.
        own = Material::Create("Pad", Color(0.98f, 0.76f, 0.18f, 1.0f));
        // Out of order on purpose: values that rise with z can then come only from the pads'
        // places, not from the order they were made in.
        for (float z : {12.0f, 4.0f, 16.0f, 8.0f}) {
            GameObject* pad = GameObject::Create("Pad", runway->transform());
            pad->transform()->SetPosition(Vec3(0.0f, 0.5f, z));
            auto* trigger = pad->AddComponent<BoxCollider>();
            // Pads stand 4 m apart and are 3.8 m deep, which leaves 0.2 m between them. The hip is
            // 0.3 m deep, so at z = 6 it touches the first two pads at once.
            trigger->SetSize(Vec3(4.0f, 1.0f, 3.8f));
            trigger->SetIsTrigger(true);
            GameObject* plate = GameObject::Create("Plate", pad->transform());
            plate->AddComponent<MeshRenderer>(Mesh::Box(Vec3(3.9f, 0.04f, 3.7f)), own);
            GameObject* sign = GameObject::Create("Sign", pad->transform());
            auto* multiplier = pad->AddComponent<MultiplierBehaviour>();
            multiplier->valueLabel = sign->AddComponent<Label>();
        }
        // The behaviour that hands out the pads' values goes on the runway, the parent of all the
        // pads.
        runway->AddComponent<MultipliersBehaviour>();
        GameObject* zone = GameObject::Create("BodyFallZone", runway->transform());
        zone->transform()->SetPosition(Vec3(0.0f, 1.0f, 10.0f));
        auto* box = zone->AddComponent<BoxCollider>();
        // Reaches from z = 2 to z = 18, over all four pads, so the hip enters it at about the same
        // time as the first pad.
        box->SetSize(Vec3(4.0f, 2.0f, 16.0f));
        box->SetIsTrigger(true);
        fall = zone->AddComponent<BodyFallTriggerBehaviour>();

        GameObject* hipObject = GameObject::Create("Hips");
        // Starts at z = -4, short of both the first pad and the fall zone, at a height that passes
        // through their boxes.
        hipObject->transform()->SetPosition(Vec3(0.0f, 0.6f, -4.0f));
        hipObject->AddComponent<BoxCollider>()->SetSize(Vec3(0.4f, 0.2f, 0.3f));
        hipObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
        hips = hipObject->AddComponent<BossRobotHipBehaviour>();
        rig.events().MultiplierEarned.Add(rig.game, "test", [this](float value) { earned.push_back(value); });
    }
    // The listener writes to `earned` through `this`, and `earned` is destroyed before the rig. It
    // has to go first, by the same owner and key it was added with.
    void TearDown() override { rig.events().MultiplierEarned.Remove(rig.game, "test"); }

    // Flies the hips along the runway to `z`, a metre per frame.
    void FlyTo(float z) {
        // Steps are cut to what is left, so the hip lands on `z` itself. A metre is much less than
        // a pad's 3.8 m, so no pad is jumped over, and a frame after each step lets the overlap be
        // seen. The two frames at the end let the last contacts arrive.
        Transform* t = hips->transform();
        while (std::abs(t->position().z - z) > 0.01f) {
            Vec3 p = t->position();
            p.z += std::clamp(z - p.z, -1.0f, 1.0f);
            t->SetPosition(p);
            rig.Frames(1);
        }
        rig.Frames(2);
    }
    // The pads in the order the runway keeps them. The tests tick the rig first, and the pointers
    // are good only while the runway exists.
    std::vector<MultiplierBehaviour*> Pads() const {
        std::vector<MultiplierBehaviour*> pads;
        for (const Ref<MultiplierBehaviour>& pad : runway->GetComponent<MultipliersBehaviour>()->multipliers())
            pads.push_back(pad.Get());
        return pads;
    }
    static Color PlateColour(MultiplierBehaviour* pad) { return pad->meshRenderer()->sharedMaterial(0)->color(); }

    EnemyRig rig;
    GameObject* runway = nullptr;
    std::shared_ptr<Material> own;
    BodyFallTriggerBehaviour* fall = nullptr;
    BossRobotHipBehaviour* hips = nullptr;
    std::vector<float> earned;
};

TEST_F(PadsTest, PadsCountUpAlongTheRunwayInAlternatingColours) {
    rig.Frames(2);
    const std::vector<MultiplierBehaviour*> pads = Pads();
    ASSERT_EQ(pads.size(), 4u);
    const std::vector<std::string> labels = {"x1.0", "x1.1", "x1.2", "x1.3"};
    for (std::size_t i = 0; i < pads.size(); ++i) {
        SCOPED_TRACE(i);
        // Positions 4, 8, 12, 16 go with values 1.0, 1.1, 1.2, 1.3, although the pads were made as
        // 12, 4, 16, 8.
        EXPECT_FLOAT_EQ(pads[i]->transform()->position().z, 4.0f + 4.0f * i);
        EXPECT_NEAR(pads[i]->value(), 1.0f + 0.1f * i, 1e-5f);
        EXPECT_EQ(pads[i]->valueLabel->text(), labels[i]);
        // 1.0 and 1.2 take the second colour; 1.1 and 1.3 keep the plate's own.
        EXPECT_EQ(PlateColour(pads[i]), i % 2 == 0 ? pads[i]->secondColor : own->color());
    }
    EXPECT_EQ(own->color(), Color(0.98f, 0.76f, 0.18f, 1.0f)) << "the shared material is left alone";
}

TEST_F(PadsTest, EveryPadTheBossCrossesPaysAndTheLastOneCounts) {
    rig.Frames(2);
    const std::vector<MultiplierBehaviour*> pads = Pads();
    FlyTo(17.0f);
    // Compared exactly, which works because the listener receives the same float the pad returns;
    // the order is that of the crossing.
    EXPECT_EQ(earned, (std::vector<float>{pads[0]->value(), pads[1]->value(), pads[2]->value(), pads[3]->value()}));
    // The plates fade to their active colour, so this waits for the fade to end, and Near allows
    // for its rounding.
    rig.Seconds(0.15f);
    for (MultiplierBehaviour* pad : pads) EXPECT_TRUE(testing::Near(PlateColour(pad), pad->activeColor));

    // Bouncing back, it comes to rest on the fourth pad: 1.3 is the last value raised.
    earned.clear();
    // From 17 back to 9 the hip leaves the fourth pad, which begins at 14.1, and stops on the
    // second. The way to 16 then enters the third and fourth anew.
    FlyTo(9.0f);
    FlyTo(16.0f);
    ASSERT_FALSE(earned.empty());
    EXPECT_NEAR(earned.back(), 1.3f, 1e-5f);
}

TEST_F(PadsTest, TheBodyFallSoundsPlayOnceHoweverOftenTheBossLands) {
    rig.Frames(2);
    EXPECT_FALSE(fall->alreadyTriggered());
    // The hip touches the zone at z = 2 and flies on for a few frames, so about 0.1 s has passed
    // since the landing when the first sound is checked.
    FlyTo(6.0f);
    EXPECT_TRUE(fall->alreadyTriggered());
    AudioManager& audio = GameManager::Audio();
    // The landing sounds are short: at any moment at most one of them is heard.
    auto playing = [&] {
        std::size_t n = 0;
        // Steps through the ids as numbers, so the body-fall entries have to stay next to each
        // other in AudioId. An id without a pool is passed over.
        for (int id = static_cast<int>(AudioId::BossBodyFall1); id <= static_cast<int>(AudioId::BossBodyFall5); ++id) {
            if (AudioPool* pool = audio.Pool(static_cast<AudioId>(id))) {
                for (const Ref<AudioSource>& source : pool->CurrentlyPlaying()) n += source && source->isPlaying();
            }
        }
        return n;
    };
    EXPECT_EQ(playing(), 1u);
    rig.Seconds(0.45f);
    EXPECT_EQ(playing(), 0u);
    // Checks fall at about 0.1, 0.55, 1.7, 2.15 and 2.7 s after the landing. Sounds start at 0,
    // 1.5 and 2.5 s and are over within 0.45 s of the check that hears them, so the checks find 1,
    // 0, 1, 0, 1.
    rig.Seconds(1.15f);
    EXPECT_EQ(playing(), 1u) << "the second 1.5 s after the first";
    rig.Seconds(0.45f);
    EXPECT_EQ(playing(), 0u);
    rig.Seconds(0.55f);
    EXPECT_EQ(playing(), 1u) << "the third 1 s after the second";
    // Lets the third sound run out, so that anything heard later must come from a new landing.
    rig.Seconds(0.5f);
    // Out and back in: nothing more.
    FlyTo(-4.0f);
    FlyTo(6.0f);
    // 3 s, longer than the 2.5 s from the first sound to the third, and checked frame by frame so
    // that even a short sound would be caught.
    for (int frame = 0; frame < 180; ++frame) {
        ASSERT_EQ(playing(), 0u) << frame;
        rig.Frames(1);
    }
}

}  // namespace
}  // namespace kestrel
