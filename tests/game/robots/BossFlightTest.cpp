/*
 * Drives the end of a built level after its boss is beaten, checking where the ragdoll lands and
 * how the win is reported. LevelEnd loads a layout, instantiates it and finds the boss and the far
 * door for the tests. One test calls the fling directly with several forward values; the other
 * starts at the dying effect and watches time scale and camera. Both step frames until
 * levelCompleted leaves zero or a frame limit is reached, so a boss that never settles fails an
 * expectation instead of hanging the run.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "RobotRig.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/game/level/ArenaDoorEndBehaviour.h"
#include "game/behaviours/game/level/FinalArenaBehaviour.h"
#include "game/configs/levels/LevelLayoutLoader.h"
#include "game/content/levels/LevelContent.h"

namespace kestrel::testing {
namespace {

// A real level's end: the arena, the boss, the far door and the runway with its pads.
struct LevelEnd {
    explicit LevelEnd(RobotRig& rig, int level = 1) {
        auto loaded = LevelLayoutLoader::Load(level);
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        // A failed load is already recorded as a test failure above; the fallback layout only
        // keeps the constructor from reading a value that is not there.
        layout = std::make_shared<const LevelLayout>(loaded.ok() ? loaded.value() : LevelLayoutLoader::Fallback(level));
        tmpl = LevelContent::MakeTemplate(layout);
        {
            Engine::ConstructionScope scope;
            root = Instantiate(*tmpl);
        }
        rig.Frames(2);
        boss = root->gameObject()->GetComponentInChildren<BossRobotBehaviour>(true);
        farDoor = root->gameObject()->GetComponentInChildren<ArenaDoorEndBehaviour>(true);
    }

    std::shared_ptr<const LevelLayout> layout;
    std::shared_ptr<const Template<Transform>> tmpl;
    Transform* root = nullptr;
    BossRobotBehaviour* boss = nullptr;
    ArenaDoorEndBehaviour* farDoor = nullptr;
};

float HipsZ(const BossRobotBehaviour* boss) { return boss->hipsRigidbody->position().z; }

TEST(BossFlight, TheWeakestAndTheStrongestBlowsFlingTheBossAcrossThePads) {
    std::uint32_t seed = 0;
    // Repeated values are separate runs, because seed grows on each pass: the two 1300 blows use
    // random states 1300 and 1301, the two 2499 blows 2502 and 2503.
    for (float forward : {1300.0f, 1300.0f, 1900.0f, 2499.0f, 2499.0f}) {
        SCOPED_TRACE(forward);
        RobotRig rig;
        Random::InitState(static_cast<std::uint32_t>(forward) + seed++);
        LevelEnd level(rig);
        ASSERT_NE(level.boss, nullptr);
        const LevelEndLayout& end = level.layout->end;
        const float start = HipsZ(level.boss);
        level.boss->IsDead = true;
        level.boss->EnableRagdoll();
        level.boss->Fling(forward);
        float farthest = start;
        for (int frame = 0; frame < 60 * 20 && rig.levelCompleted == 0; ++frame) {
            rig.Frames(1);
            // The peak is kept apart from the resting place because the body may roll back: the
            // far limit applies to the peak, the near limit to the rest.
            farthest = std::max(farthest, HipsZ(level.boss));
        }
        EXPECT_EQ(rig.levelCompleted, 1);
        const float rest = HipsZ(level.boss);
        // Through the far door and down the runway, coming to rest on it.
        EXPECT_GT(rest, end.pads.front().box.Max().z);
        EXPECT_LT(farthest, end.pads.back().box.Max().z);
        EXPECT_LT(std::fabs(level.boss->hipsRigidbody->position().x), end.runway.size.x * 0.5f);
        EXPECT_FALSE(level.farDoor->gameObject()->activeSelf());
        EXPECT_TRUE(level.farDoor->shutterDoor->activeSelf());
        ASSERT_FALSE(rig.multipliers.empty());
        EXPECT_GT(*std::max_element(rig.multipliers.begin(), rig.multipliers.end()), 1.0f);
        // Tens of metres, not kilometres, and it ends knocked over, not standing.
        EXPECT_GT(rest - start, 12.0f);
        // Turns the body's up axis into world space; a vertical part below 0.5 means the hips lean
        // more than 60 degrees from upright.
        EXPECT_LT(std::fabs((level.boss->hipsRigidbody->rotation() * Vec3(0.0f, 1.0f, 0.0f)).y), 0.5f);
    }
}

TEST(BossFlight, TheKnockOutRunsInSlowMotionAndWinsTheLevelOnce) {
    RobotRig rig;
    LevelEnd level(rig);
    ASSERT_NE(level.boss, nullptr);
    // Must be read before the dying effect, which scales the fixed step too; the end of the test
    // compares against it.
    const float defaultStep = Time::fixedDeltaTime();
    level.boss->IsDead = true;
    level.boss->PlayDyingEffect();
    rig.Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), BossRobotBehaviour::kDyingTimeScale);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), defaultStep * BossRobotBehaviour::kDyingTimeScale);
    rig.Seconds(0.05f);
    EXPECT_TRUE(level.boss->IsRagdoll());

    const float cameraStart = rig.camera->transform()->position().z;
    float cameraZ = cameraStart;
    bool cameraWentBack = false;
    for (int frame = 0; frame < 60 * 30 && rig.levelCompleted == 0; ++frame) {
        rig.Frames(1);
        const float z = rig.camera->transform()->position().z;
        // Compared with the previous frame, not the start, so a short step back in the middle of
        // the chase is caught as well.
        if (z < cameraZ - 1e-3f) cameraWentBack = true;
        cameraZ = z;
    }
    EXPECT_EQ(rig.levelCompleted, 1);
    EXPECT_FALSE(cameraWentBack);
    EXPECT_GT(cameraZ, cameraStart);
    EXPECT_NEAR(cameraZ, HipsZ(level.boss) - BossRobotBehaviour::kChaseDistance, 1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), defaultStep);
    ASSERT_FALSE(rig.multipliers.empty());
    EXPECT_GT(rig.multipliers.back(), 1.0f);

    rig.Seconds(5.0f);
    EXPECT_EQ(rig.levelCompleted, 1);
}

}  // namespace
}  // namespace kestrel::testing
