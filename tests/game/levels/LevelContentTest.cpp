/*
 * Checks that a level's layout data turns into a correct tree of game objects. Most tests load a
 * layout, make a template from it, instantiate that under a container and compare the tree with
 * the layout: counts, names, colliders, and the references that behaviours hold to each other. One
 * test instead takes every shipped level through the game's own scene loader and listens to the
 * log. The later tests tick the engine, because pad values, spinning and collisions only show once
 * frames run.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "game/behaviours/game/level/ArenaDoorEndBehaviour.h"
#include "game/behaviours/game/level/BodyFallTriggerBehaviour.h"
#include "game/behaviours/game/level/BorderBehaviour.h"
#include "game/behaviours/game/level/BossRobotBehaviour.h"
#include "game/behaviours/game/level/BossRobotHipBehaviour.h"
#include "game/behaviours/game/level/CharacterRobotBehaviour.h"
#include "game/behaviours/game/level/CoinBehaviour.h"
#include "game/behaviours/game/level/CollectibleItemBehaviour.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/game/level/EnemyRangeBehaviour.h"
#include "game/behaviours/game/level/FightingSpotBehaviour.h"
#include "game/behaviours/game/level/FinalArenaBehaviour.h"
#include "game/behaviours/game/level/FinishTriggerBehaviour.h"
#include "game/behaviours/game/level/GroundBehaviour.h"
#include "game/behaviours/game/level/KeyBehaviour.h"
#include "game/behaviours/game/level/LoadingSpotBehaviour.h"
#include "game/behaviours/game/level/MultiplierBehaviour.h"
#include "game/behaviours/game/level/MultipliersBehaviour.h"
#include "game/behaviours/game/level/ObstacleBehaviour.h"
#include "game/behaviours/game/level/ObstacleHammerBehaviour.h"
#include "game/behaviours/game/level/ObstacleSawBehaviour.h"
#include "game/behaviours/game/level/TrapBehaviour.h"
#include "game/behaviours/game/level/WallArrowsButtonBehaviour.h"
#include "game/behaviours/game/level/WrenchBehaviour.h"
#include "game/configs/levels/ClassicLevels.h"
#include "game/configs/levels/LevelLayoutLoader.h"
#include "game/content/levels/LevelContent.h"
#include "game/content/levels/LevelScenes.h"

namespace kestrel {
namespace {

// Holds the engine and the latest level built. The helpers use non-fatal checks, so a test must
// itself assert that the pointers it gets back aren't null.
class LevelContentTest : public ::testing::Test {
protected:
    // A layout that fails to load is recorded as a failure, but the fallback is returned, so the
    // caller still has something to build and never gets null.
    std::shared_ptr<const LevelLayout> Layout(int n) {
        auto loaded = LevelLayoutLoader::Load(n);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        return std::make_shared<const LevelLayout>(loaded.ok() ? loaded.value() : LevelLayoutLoader::Fallback(n));
    }
    // Replaces both tmpl and container. A test that builds again must first destroy the old
    // container, as the loop over levels does, or instantiate tmpl directly, as the test with two
    // instances does.
    Transform* Build(const std::shared_ptr<const LevelLayout>& layout) {
        tmpl = LevelContent::MakeTemplate(layout);
        container = GameObject::Create("LevelContentContainer");
        return Instantiate(*tmpl, container->transform());
    }
    // Searches the whole tree below the root's object, so tests needn't know where a behaviour
    // sits.
    template <class T>
    std::vector<T*> All(Transform* root) {
        return root->gameObject()->GetComponentsInChildren<T>(true);
    }
    // Expects exactly one match. With several it records a failure and still returns the first;
    // with none it returns null.
    template <class T>
    T* One(Transform* root) {
        auto all = All<T>(root);
        EXPECT_EQ(all.size(), 1u) << typeid(T).name();
        return all.empty() ? nullptr : all.front();
    }

    // Declared first so that it is destroyed last, after the template that was made while it was
    // running.
    Engine engine{1};
    std::shared_ptr<const Template<Transform>> tmpl;
    // A plain pointer that owns nothing: the object belongs to the scene and goes through
    // Object::Destroy.
    GameObject* container = nullptr;
};

TEST_F(LevelContentTest, TheContentHoldsEveryObjectOfItsLayout) {
    for (int n : {1, 20, 82}) {
        // Adds the level number to every failure inside the loop, since the checks themselves
        // don't mention it.
        SCOPED_TRACE(n);
        auto layout = Layout(n);
        // A short name for the same layout, valid because the shared pointer above lives through
        // the whole pass.
        const LevelLayout& l = *layout;
        Transform* root = Build(layout);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(tmpl->name, "Level_" + std::to_string(n));
        EXPECT_EQ(root->gameObject()->name(), tmpl->name);
        EXPECT_EQ(root->parent(), container->transform());

        // Each entry of these kinds must yield exactly one behaviour of the matching type, so both
        // a dropped object and a doubled one break the equality.
        EXPECT_EQ(All<CoinBehaviour>(root).size(), l.Count(LevelObjectKind::Coin));
        EXPECT_EQ(All<KeyBehaviour>(root).size(), l.Count(LevelObjectKind::Key));
        EXPECT_EQ(All<WrenchBehaviour>(root).size(), l.Count(LevelObjectKind::Wrench));
        EXPECT_EQ(All<EnemyBehaviour>(root).size(), l.Count(LevelObjectKind::Enemy));
        EXPECT_EQ(All<TrapBehaviour>(root).size(), l.Count(LevelObjectKind::Trap));
        EXPECT_EQ(All<ObstacleHammerBehaviour>(root).size(), l.Count(LevelObjectKind::Hammer));
        EXPECT_EQ(All<ObstacleSawBehaviour>(root).size(), l.Count(LevelObjectKind::Saw));
        EXPECT_EQ(All<WallArrowsButtonBehaviour>(root).size(), l.Count(LevelObjectKind::ArrowWall));
        EXPECT_EQ(All<GroundBehaviour>(root).size(), l.ground.size());
        EXPECT_EQ(All<BorderBehaviour>(root).size(), l.borders.size());
        EXPECT_EQ(All<MultiplierBehaviour>(root).size(), l.end.pads.size());

        // Wall blocks belong to their group, whose name the missions count.
        std::set<std::string> wallNames;
        // A group is one entry in the layout but many objects in the scene: 3 rows by 4 columns
        // add 12 blocks.
        std::size_t blocks = 0;
        for (const LevelObject& o : l.objects) {
            if (o.kind != LevelObjectKind::WallBlockGroup) continue;
            wallNames.insert(o.name);
            blocks += static_cast<std::size_t>(o.rows * o.columns);
        }
        auto obstacles = All<ObstacleBehaviour>(root);
        EXPECT_EQ(obstacles.size(), blocks);
        for (ObstacleBehaviour* block : obstacles) {
            // The parent is looked up by name only, so groups that share a name all pass.
            EXPECT_TRUE(wallNames.count(block->gameObject()->parent()->name())) << block->gameObject()->Path();
            ASSERT_NE(block->GetComponent<Rigidbody>(), nullptr);
            // A kinematic body would ignore the impact, and the block could not be knocked away.
            EXPECT_FALSE(block->GetComponent<Rigidbody>()->isKinematic());
            EXPECT_EQ(block->boxCollider(), block->GetComponent<BoxCollider>());
        }
        for (CollectibleItemBehaviour* item : All<CollectibleItemBehaviour>(root)) {
            // The object's name and the item's Id must agree: an Id of "x" needs an object called
            // "RareItem_x".
            EXPECT_EQ(item->gameObject()->name(), "RareItem_" + item->Id());
            ASSERT_NE(item->boxCollider(), nullptr);
            EXPECT_FALSE(item->boxCollider()->isTrigger()) << "the character controller must bump into it";
            ASSERT_TRUE(item->container);
        }
        for (CoinBehaviour* coin : All<CoinBehaviour>(root)) {
            // A trigger reports the contact without stopping the character, unlike the rare items
            // above.
            auto* trigger = coin->GetComponent<SphereCollider>();
            ASSERT_NE(trigger, nullptr);
            EXPECT_TRUE(trigger->isTrigger());
        }
        for (EnemyBehaviour* enemy : All<EnemyBehaviour>(root)) {
            EXPECT_NE(enemy->GetComponent<CharacterController>(), nullptr);
            EXPECT_TRUE(enemy->shurikenStartSlot);
            EXPECT_TRUE(enemy->bodyRenderer);
            auto* range = enemy->GetComponentInChildren<EnemyRangeBehaviour>(true);
            ASSERT_NE(range, nullptr);
            // The range must hang directly on the enemy, so that it moves along with it.
            EXPECT_EQ(range->transform()->parent(), enemy->transform());
            ASSERT_NE(range->GetComponent<SphereCollider>(), nullptr);
            EXPECT_TRUE(range->GetComponent<SphereCollider>()->isTrigger());
        }
        // Counts the ground pieces with a yaw of exactly zero, to be compared with the total
        // below.
        std::size_t straight = 0;
        for (GroundBehaviour* ground : All<GroundBehaviour>(root)) {
            // Only the arena's wide floor is turned, so the scenery sets no palms inside it.
            if (ground->transform()->localEulerAngles().y == 0.0f) ++straight;
            EXPECT_NE(ground->meshRenderer(), nullptr);
            ASSERT_NE(ground->GetComponent<BoxCollider>(), nullptr);
            EXPECT_FALSE(ground->GetComponent<BoxCollider>()->isTrigger());
        }
        // Exactly one piece is turned: with 6 pieces, 5 are straight. An empty ground list would
        // fail too, as the unsigned subtraction wraps to a huge number.
        EXPECT_EQ(straight, l.ground.size() - 1);
        // Everything drawn has a mesh and a material.
        for (MeshRenderer* renderer : All<MeshRenderer>(root)) {
            // The path in the message tells which of the many renderers lacks its part.
            EXPECT_NE(renderer->mesh(), nullptr) << renderer->gameObject()->Path();
            EXPECT_NE(renderer->sharedMaterial(0), nullptr) << renderer->gameObject()->Path();
        }

        auto* finish = One<FinishTriggerBehaviour>(root);
        ASSERT_NE(finish, nullptr);
        // The layout's length is measured along z from the origin, so the finish line stands
        // exactly at that value.
        EXPECT_FLOAT_EQ(finish->transform()->position().z, l.length);
        EXPECT_TRUE(finish->GetComponent<BoxCollider>()->isTrigger());
        EXPECT_NE(One<LoadingSpotBehaviour>(root), nullptr);
        EXPECT_NE(One<FightingSpotBehaviour>(root), nullptr);
        EXPECT_NE(One<BodyFallTriggerBehaviour>(root), nullptr);
        EXPECT_NE(One<MultipliersBehaviour>(root), nullptr);
        // The level is switched off and destroyed, and a frame is run, before the next pass
        // overwrites the container pointer and builds a new level.
        container->SetActive(false);
        Object::Destroy(container);
        engine.TickFrames(1);
    }
}

// Goes through LevelScenes, not the fixture's Build, so the loading path is tested together with
// the content.
TEST_F(LevelContentTest, EveryShippedLevelBuildsWithoutComplaint) {
    std::vector<std::string> problems;
    // Keeps every line that isn't Info, so a level that builds but logs a warning still fails the
    // test.
    Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level != LogLevel::Info) problems.push_back(line);
    });
    // One container serves all levels; only the level's root is destroyed after each pass.
    container = GameObject::Create("LevelContentContainer");
    // Levels are numbered from 1, and kCount itself is included.
    for (int n = 1; n <= ClassicLevels::kCount; ++n) {
        auto levelTemplate = LevelScenes::LoadTemplate(n);
        ASSERT_NE(levelTemplate, nullptr);
        EXPECT_EQ(levelTemplate->name, ClassicLevels::SceneName(n));
        Transform* root = Instantiate(*levelTemplate, container->transform());
        ASSERT_NE(root, nullptr) << n;
        EXPECT_NE(root->gameObject()->GetComponentInChildren<FinishTriggerBehaviour>(true), nullptr) << n;
        // Each level is removed before the next is loaded, so they don't pile up in one scene.
        Object::Destroy(root->gameObject());
        engine.TickFrames(1);
    }
    Log::SetSink(nullptr);
    // The text after the check is evaluated only when the check fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(LevelContentTest, TheEndObjectsAreWiredForTheFinale) {
    Transform* root = Build(Layout(82));
    ASSERT_NE(root, nullptr);
    // Paths are relative to the level's root and numbering starts at 1. Renaming any object along
    // one of them breaks the lookup, even if the object itself is still there.
    for (const char* path : {"Track/Ground_1", "Pickups/Coin_1", "Obstacles/Wall_1/Block_1_1", "Enemies/Enemy_1",
                             "FinishTrigger", "LoadingSpot", "CharacterRobot/Figure/Hips/Spine/TorsoSlot",
                             "FinalArena/LeftDoor", "FinalArena/FightingSpot", "FinalArena/BossRobot/Figure/Hips",
                             "FinalArena/FarDoor", "FinalArena/BrokenFarDoor", "Runway/Pad_1", "Runway/BodyFallZone"}) {
        EXPECT_NE(root->Find(path), nullptr) << path;
    }

    // Generic, because the character and the boss are different types that have the same eighteen
    // slot members. A failed assert inside leaves only this lambda, and the test goes on.
    auto check18 = [](auto* robot) {
        // A set, so that one object wired into two slots is noticed: the size would then be 17 and
        // not 18.
        std::set<GameObject*> slots;
        for (GameObject* slot :
             {robot->elementSlot.Get(), robot->helmetSlot.Get(), robot->helmetCapSlot.Get(), robot->torsoSlot.Get(),
              robot->leftElbowSlot.Get(), robot->rightElbowSlot.Get(), robot->leftFootSlot.Get(),
              robot->rightFootSlot.Get(), robot->leftFingersSlot.Get(), robot->rightFingersSlot.Get(),
              robot->leftHandSlot.Get(), robot->rightHandSlot.Get(), robot->leftHipSlot.Get(),
              robot->rightHipSlot.Get(), robot->leftKneeSlot.Get(), robot->rightKneeSlot.Get(),
              robot->leftShoulderSlot.Get(), robot->rightShoulderSlot.Get()}) {
            ASSERT_NE(slot, nullptr);
            // Guards against a slot that points into another robot's figure.
            EXPECT_TRUE(slot->transform()->IsChildOf(robot->transform()));
            slots.insert(slot);
        }
        EXPECT_EQ(slots.size(), 18u);
    };
    auto* robot = One<CharacterRobotBehaviour>(root);
    ASSERT_NE(robot, nullptr);
    check18(robot);
    auto* boss = One<BossRobotBehaviour>(root);
    ASSERT_NE(boss, nullptr);
    check18(boss);
    ASSERT_TRUE(boss->hipsRigidbody);
    // While kinematic, the hips are moved by the game and not by forces, so the boss stands firm
    // when the level begins.
    EXPECT_TRUE(boss->hipsRigidbody->isKinematic());
    EXPECT_NE(boss->hipsRigidbody->gameObject()->GetComponent<BossRobotHipBehaviour>(), nullptr);

    auto* arena = One<FinalArenaBehaviour>(root);
    ASSERT_NE(arena, nullptr);
    ASSERT_TRUE(arena->leftDoor);
    ASSERT_TRUE(arena->rightDoor);
    // Left means the smaller x, so swapped door references fail here.
    EXPECT_LT(arena->leftDoor->transform()->position().x, arena->rightDoor->transform()->position().x);
    EXPECT_TRUE(boss->transform()->IsChildOf(arena->transform()));

    auto* farDoor = One<ArenaDoorEndBehaviour>(root);
    ASSERT_NE(farDoor, nullptr);
    // The far door lets bodies pass and reports them instead of blocking them.
    EXPECT_TRUE(farDoor->GetComponent<BoxCollider>()->isTrigger());
    ASSERT_TRUE(farDoor->shutterDoor);
    // The shutter starts out hidden.
    EXPECT_FALSE(farDoor->shutterDoor->activeSelf());
    // Hiding the door must not hide its broken version.
    EXPECT_FALSE(farDoor->shutterDoor->transform()->IsChildOf(farDoor->transform()));

    // Along the track in this order: finish, loading spot, robot, arena, far door, pads.
    const float finish = One<FinishTriggerBehaviour>(root)->transform()->position().z;
    const float loading = One<LoadingSpotBehaviour>(root)->transform()->position().z;
    // The comparisons from here on are strict and chained, so two objects at the same z fail as
    // well as two in the wrong order.
    EXPECT_LT(finish, loading);
    EXPECT_LT(loading, robot->transform()->position().z);
    EXPECT_LT(robot->transform()->position().z, One<FightingSpotBehaviour>(root)->transform()->position().z);
    EXPECT_LT(One<FightingSpotBehaviour>(root)->transform()->position().z, boss->transform()->position().z);
    EXPECT_LT(boss->transform()->position().z, farDoor->transform()->position().z);
}

TEST_F(LevelContentTest, PadsCountUpInTheOrderOfZOnceTheRunwayStarts) {
    Transform* root = Build(Layout(5));
    ASSERT_NE(root, nullptr);
    // Pads get their values when the runway starts, so a frame has to run before they are read.
    engine.TickFrames(1);
    auto* runway = One<MultipliersBehaviour>(root);
    ASSERT_NE(runway, nullptr);
    const auto& pads = runway->multipliers();
    ASSERT_EQ(pads.size(), 20u);
    // Lower than any real position, so the first pad passes the order check.
    float lastZ = -1e9f;
    for (std::size_t i = 0; i < pads.size(); ++i) {
        ASSERT_TRUE(pads[i]);
        // Pad 0 is worth 1.0 and pad 19 is worth 2.9. The small tolerance is there because tenths
        // have no exact float form.
        EXPECT_NEAR(pads[i]->value(), 1.0f + 0.1f * i, 1e-4f);
        EXPECT_GT(pads[i]->transform()->position().z, lastZ);
        ASSERT_TRUE(pads[i]->valueLabel);
        // Rounded to one decimal, so the text can be compared exactly: pad 3 reads "x1.3".
        EXPECT_EQ(pads[i]->valueLabel->text(), fmt::format("x{:.1f}", 1.0f + 0.1f * i));
        lastZ = pads[i]->transform()->position().z;
    }
    // Even tenths take the second colour, odd ones keep the material's own.
    auto colour = [](MultiplierBehaviour* pad) { return pad->meshRenderer()->sharedMaterial(0)->color(); };
    // Index and tenths match: pad 0 is 1.0 and pad 2 is 1.2, both even, while pad 1 is 1.1 and
    // odd.
    EXPECT_EQ(colour(pads[0].Get()), pads[0]->secondColor);
    EXPECT_NE(colour(pads[1].Get()), pads[1]->secondColor);
    EXPECT_EQ(colour(pads[2].Get()), pads[2]->secondColor);
    // Each pad recolours its own copy of the shared material.
    EXPECT_NE(pads[0]->meshRenderer()->sharedMaterial(0), pads[2]->meshRenderer()->sharedMaterial(0));
}

TEST_F(LevelContentTest, PickUpsSpinAndInstancesShareOnlyTheirMaterials) {
    auto layout = Layout(20);
    Transform* first = Build(layout);
    // Made from the template Build has stored; a second Build would replace the template and the
    // container.
    Transform* second = Instantiate(*tmpl, container->transform());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    auto* key = One<KeyBehaviour>(first);
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->AlreadyCollected());
    // A quarter turn a second.
    engine.TickSeconds(1.0f);
    // After one second the key has turned by 90 degrees, so its forward axis lies along x. The
    // absolute value accepts either direction, and the tolerance allows for frame steps.
    const Vec3 forward = key->transform()->forward();
    EXPECT_NEAR(std::fabs(forward.x), 1.0f, 0.05f);
    // Both instances come from one template, so the first ground piece of each is the counterpart
    // of the other.
    auto* firstGround = All<GroundBehaviour>(first).front();
    auto* secondGround = All<GroundBehaviour>(second).front();
    // Compares pointers, not colours: both pieces must refer to the very same material object
    // before one is changed.
    EXPECT_EQ(firstGround->meshRenderer()->sharedMaterial(0), secondGround->meshRenderer()->sharedMaterial(0));
    auto theme = Material::Create("Platform");
    // Must swap the reference of this one renderer. Writing into the shared material would change
    // the other level as well.
    firstGround->ApplyMaterial(theme);
    EXPECT_EQ(firstGround->meshRenderer()->sharedMaterial(0), theme);
    EXPECT_NE(secondGround->meshRenderer()->sharedMaterial(0), theme);
}

TEST_F(LevelContentTest, AKnockedBlockFliesThroughTheBorderItHits) {
    Transform* root = Build(Layout(1));
    ASSERT_NE(root, nullptr);
    // Any block will do, since it is moved to the border below.
    auto* block = All<ObstacleBehaviour>(root).front();
    BorderBehaviour* border = nullptr;
    // There is no break, so the last border with a positive x is the one kept.
    for (BorderBehaviour* b : All<BorderBehaviour>(root)) {
        if (b->transform()->position().x > 0.0f) border = b;
    }
    ASSERT_NE(border, nullptr);
    // Next to the right border of the first piece, shot at it.
    const Vec3 b = border->transform()->position();
    // One unit short of the border and slightly above the ground, so nothing but the border is
    // expected in the way.
    block->transform()->SetPosition(Vec3(b.x - 1.0f, 0.5f, b.z));
    auto* body = block->GetComponent<Rigidbody>();
    // At 20 units a second the block covers the one unit gap in about 0.05 s, so half a second
    // leaves ample time for the hit.
    body->SetVelocity(Vec3(20.0f, 0.0f, 0.0f));
    engine.TickSeconds(0.5f);
    // The hit must leave this pair of colliders marked as ignoring each other; other pairs aren't
    // looked at.
    EXPECT_TRUE(Physics::GetIgnoreCollision(block->boxCollider(), border->GetComponent<BoxCollider>()));
    // From then on the border lets it through.
    body->SetVelocity(Vec3(20.0f, 0.0f, 0.0f));
    // The speed was set again just above because the first impact may have used it up.
    engine.TickSeconds(0.5f);
    // More than one unit past the border's centre means the block has gone through, not just come
    // to rest against it.
    EXPECT_GT(block->transform()->position().x, b.x + 1.0f);
}

}  // namespace
}  // namespace kestrel
