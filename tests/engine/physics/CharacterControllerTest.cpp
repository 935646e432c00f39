/*
 * Drives a capsule character controller through small scenes and checks where each Move leaves it,
 * which flags it returns and which hits it reports. SetUp puts a floor with its top at y = 0 into
 * the scene, and a test then adds walls, steps or ramps before it moves the controller. Move acts
 * at once, so positions are read straight after it without an engine step; Step is used after
 * objects have been destroyed. Expected positions follow from the obstacle's surface, the radius
 * of 0.5 and the skin width that is kept as a gap.
 */
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"

namespace kestrel::test {
namespace {

class CharacterControllerTest : public PhysicsTest {
protected:
    void SetUp() override { Ground(); }
    // A 1 m thick wall whose near face is at x = 2.5.
    BoxCollider* Wall() { return Box("wall", Vec3(3, 1.5f, 0), Vec3(1, 3, 10)); }
    // Moves like the game's character: a horizontal step per frame, and a fall while airborne.
    void Walk(CharacterController* cc, const Vec3& perFrame, int frames) {
        // Move can end a frame in the air, for instance past an edge, and the extra 0.1 m drop
        // then brings the character down again. The drop is a Move of its own, so one frame may
        // report hits twice.
        for (int i = 0; i < frames; ++i) {
            cc->Move(perFrame);
            if (!cc->isGrounded()) cc->Move(Vec3(0, -0.1f, 0));
        }
    }
};

TEST_F(CharacterControllerTest, StopsAtAWallKeepingTheSkinAndReportsIt) {
    Wall();
    CharacterController* cc = Controller("player", Vec3(0));
    auto* log = cc->gameObject()->AddComponent<ContactLog>();
    const CollisionFlags flags = cc->Move(Vec3(5, 0, 0));
    // The near face at 2.5 less the radius 0.5 and the skin 0.08 stops the centre at 1.92, well
    // short of the 5 m asked for.
    EXPECT_NEAR(Pos(cc).x, 2.5f - 0.5f - cc->skinWidth(), 1e-3f);
    // Walking keeps the skin's worth of air under the feet too.
    EXPECT_NEAR(Pos(cc).y, 1.0f + cc->skinWidth(), 1e-3f);
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_TRUE(cc->isGrounded());
    // ASSERT ends the test if the wall was not reported, so the loop below cannot pass by finding
    // nothing to check.
    ASSERT_EQ(log->Count("Hit:wall"), 1);
    for (const auto& hit : log->hits) {
        if (hit.collider->gameObject()->name() != "wall") continue;
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
        EXPECT_NEAR(hit.point.x, 2.5f, 1e-3f);
        EXPECT_NEAR(hit.moveDirection.x, 1.0f, 1e-5f);
        // The length is the way covered up to the contact, about 1.92, and not the 5 m that was
        // requested.
        EXPECT_NEAR(hit.moveLength, 2.5f - 0.5f - cc->skinWidth(), 1e-2f);
        EXPECT_EQ(hit.controller, cc);
    }
    // Pressing on: no further, but the wall is reported again.
    cc->Move(Vec3(1, 0, 0));
    EXPECT_NEAR(Pos(cc).x, 2.5f - 0.5f - cc->skinWidth(), 1e-3f);
    EXPECT_EQ(log->Count("Hit:wall"), 2);
}

TEST_F(CharacterControllerTest, SlidesAlongWallsAndIntoCorners) {
    Wall();
    CharacterController* cc = Controller("player", Vec3(0));
    // The wall stops the x part at 1.92 while the z part goes on, so the full 3 m along the wall
    // are still covered.
    cc->Move(Vec3(3, 0, 3));
    EXPECT_NEAR(Pos(cc).x, 1.92f, 1e-3f);
    EXPECT_NEAR(Pos(cc).z, 3.0f, 1e-3f);
    // A second wall across the path makes a corner: the controller ends wedged in it.
    Box("cross", Vec3(0, 1.5f, 5.5f), Vec3(10, 3, 1));
    cc->Move(Vec3(2, 0, 4));
    EXPECT_NEAR(Pos(cc).x, 1.92f, 1e-3f);
    // The cross wall's near face is at z = 5.0, so the centre stops at 4.42, and x must not be
    // pushed into the first wall meanwhile.
    EXPECT_NEAR(Pos(cc).z, 5.0f - 0.5f - 0.08f, 1e-3f);
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToTheStepOffset) {
    struct Case {
        float height;
        bool climbs;
    };
    // The heights lie on both sides of the step offset: 0.25 is climbed and 0.45 is not. The
    // step's face is at x = 2, and 40 frames of 0.1 m could carry the controller to x = 4, so x >
    // 3 means it stands well on top.
    for (const Case c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.45f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.height);
        BoxCollider* step = Box("step", Vec3(4, c.height * 0.5f, 0), Vec3(4, c.height, 10));
        CharacterController* cc = Controller("player", Vec3(0));
        Walk(cc, Vec3(0.1f, 0, 0), 40);
        if (c.climbs) {
            EXPECT_GT(Pos(cc).x, 3.0f);
            // For the 0.25 step the centre ends near 1 + 0.25 + 0.08 = 1.33.
            EXPECT_NEAR(Pos(cc).y - 1.0f, c.height + cc->skinWidth(), 0.02f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            // Against the step's face, or its rim for a step just too high.
            EXPECT_NEAR(Pos(cc).x, 2.0f - 0.5f - cc->skinWidth(), 0.03f);
            EXPECT_NEAR(Pos(cc).y, 1.0f + cc->skinWidth(), 0.02f);
        }
        // Both objects go and a frame runs before the next case, which builds its step and
        // controller in the same places.
        Object::Destroy(step->gameObject());
        Object::Destroy(cc->gameObject());
        Step();
    }
}

TEST_F(CharacterControllerTest, WalksUpGentleSlopesButNotSteepOnes) {
    for (const float degrees : {30.0f, 60.0f}) {
        SCOPED_TRACE(degrees);
        // A ramp whose surface leaves the floor at x = 2 and rises towards +x.
        const float a = degrees * Mathf::Deg2Rad;
        const Vec3 normal(-std::sin(a), std::cos(a), 0);
        // The surface is 10 m long, so its middle lies 5 m up the slope from the foot at (2, 0):
        // for 30 degrees at about (6.33, 2.5). The box centre then sits half the thickness below
        // that, along the normal.
        const Vec3 topCenter(2 + 5 * std::cos(a), 5 * std::sin(a), 0);
        BoxCollider* ramp = Box("ramp", topCenter - normal * 0.5f, Vec3(10, 1, 10));
        ramp->transform()->SetEulerAngles(Vec3(0, 0, degrees));
        CharacterController* cc = Controller("player", Vec3(0));
        Walk(cc, Vec3(0.1f, 0, 0), 60);
        if (degrees < cc->slopeLimit()) {
            EXPECT_GT(Pos(cc).x, 4.5f);
            // The round foot touches the ramp beside the axis, so the feet hang above the surface
            // straight below them: 0.5 / cos 30 - 0.5 is about 0.08 before the skin is added. The
            // wide tolerance covers this.
            EXPECT_NEAR(Pos(cc).y - 1.0f, (Pos(cc).x - 2.0f) * std::tan(a), 0.6f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            // At 60 degrees the rounded bottom meets the ramp before the centre reaches its foot
            // at x = 2, so the bounds leave a little room for creeping up but not for climbing.
            EXPECT_LT(Pos(cc).x, 2.3f);
            EXPECT_LT(Pos(cc).y, 1.3f);
        }
        Object::Destroy(ramp->gameObject());
        Object::Destroy(cc->gameObject());
        Step();
    }
}

TEST_F(CharacterControllerTest, GroundedOnAndOffALedge) {
    // The floor ends at x = 0; beyond it there is a drop.
    Object::Destroy(GameObject::Find("ground"));
    Step();
    Box("ledge", Vec3(-5, -0.5f, 0), Vec3(10, 1, 10));
    struct Case {
        float x;
        bool grounded;
    };
    // With a radius of 0.5 the capsule still has the edge under it at x = 0.25, where its round
    // bottom is about 0.07 above the ledge. At 0.8 the edge is out of its reach.
    for (const Case c :
         {Case{-2.0f, true}, Case{-0.1f, true}, Case{0.25f, true}, Case{0.8f, false}, Case{3.0f, false}}) {
        CharacterController* cc = Controller("probe", Vec3(c.x, 0, 0));
        // A zero motion still refreshes the grounded state and the flags.
        cc->Move(Vec3(0));
        EXPECT_EQ(cc->isGrounded(), c.grounded) << "x " << c.x;
        EXPECT_EQ(HasFlag(cc->collisionFlags(), CollisionFlags::Below), c.grounded) << "x " << c.x;
        // The probes stay in the scene, and those at -0.1 and 0.25 would overlap each other and
        // stand in the walker's path, so each is switched off after its check.
        cc->SetEnabled(false);
    }
    // Walking off the ledge: grounded until the capsule clears the edge, then it falls.
    CharacterController* cc = Controller("walker", Vec3(-1, 0, 0));
    int lastGroundedFrame = -1;
    for (int frame = 0; frame < 30; ++frame) {
        // No downward motion is given, so past the ledge the walker keeps its height. Its x is -1
        // + 0.1 * (frame + 1), which puts the bounds at frames 5 and 20 at x = -0.4 and x = 1.1.
        cc->Move(Vec3(0.1f, 0, 0));
        if (cc->isGrounded()) lastGroundedFrame = frame;
    }
    EXPECT_GT(lastGroundedFrame, 5);
    EXPECT_LT(lastGroundedFrame, 20);
    EXPECT_FALSE(cc->isGrounded());
    const float before = Pos(cc).y;
    // Nothing lies below any more, so the whole 0.5 m is covered.
    cc->Move(Vec3(0, -0.5f, 0));
    EXPECT_NEAR(Pos(cc).y, before - 0.5f, 1e-4f);
}

TEST_F(CharacterControllerTest, DisabledOrInactiveControllerDoesNotMove) {
    CharacterController* cc = Controller("player", Vec3(0));
    cc->SetEnabled(false);
    EXPECT_EQ(cc->Move(Vec3(1, 0, 0)), CollisionFlags::None);
    EXPECT_NEAR(Pos(cc).x, 0.0f, 1e-6f);
    cc->SetEnabled(true);
    cc->gameObject()->SetActive(false);
    cc->Move(Vec3(1, 0, 0));
    EXPECT_NEAR(Pos(cc).x, 0.0f, 1e-6f);
    // The refused motions must not have been stored up: after reactivation one Move of 1 m ends at
    // x = 1, not further.
    cc->gameObject()->SetActive(true);
    cc->Move(Vec3(1, 0, 0));
    EXPECT_NEAR(Pos(cc).x, 1.0f, 1e-4f);
}

TEST_F(CharacterControllerTest, NonFiniteMotionsAreIgnored) {
    CharacterController* cc = Controller("player", Vec3(0));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vec3 start = Pos(cc);
    // One bad component is enough to refuse the whole vector: the finite z = 1 beside -inf must
    // not be applied either.
    for (const Vec3& motion : {Vec3(nan, 0, 0), Vec3(0, inf, 0), Vec3(-inf, 0, 1), Vec3(nan, nan, nan)}) {
        EXPECT_EQ(cc->Move(motion), CollisionFlags::None);
        EXPECT_EQ(Pos(cc), start);
    }
    // Huge but finite motions go through without overflowing into the position.
    for (int i = 0; i < 4; ++i) {
        // Three such moves add up to 3e38, and a fourth would pass the float limit of about 3.4e38
        // if the sum were not held back.
        cc->Move(Vec3(1e38f, 1e38f, -1e38f));
        ASSERT_TRUE(Mathf::IsFinite(Pos(cc)));
    }
}

TEST_F(CharacterControllerTest, MovedFromInsideAWallItMayOnlyLeave) {
    // The controller's axis is inside the wall; the nearest way out is towards -x.
    Box("wall", Vec3(1, 1.5f, 0), Vec3(2, 3, 10));
    CharacterController* cc = Controller("player", Vec3(0.5f, 0, 0));
    const Vec3 start = Pos(cc);
    // Further in, sideways along the wall, down and no motion at all: none of them leads out, so
    // the position must stay exactly equal, without being pushed free.
    for (const Vec3& deeper : {Vec3(0.3f, 0, 0), Vec3(0, 0, 1), Vec3(0, -0.2f, 0), Vec3(0)}) {
        cc->Move(deeper);
        EXPECT_EQ(Pos(cc), start);
    }
    // At x = 0.2 the axis is still inside the wall, which shows that a motion towards the exit is
    // allowed even if it does not get all the way out.
    cc->Move(Vec3(-0.3f, 0, 0));
    EXPECT_NEAR(Pos(cc).x, 0.2f, 1e-4f);
    cc->Move(Vec3(-3, 0, 0));
    EXPECT_NEAR(Pos(cc).x, -2.8f, 1e-4f);
    cc->Move(Vec3(3, 0, 0));
    EXPECT_NEAR(Pos(cc).x, -0.5f - 0.08f, 1e-3f) << "outside again, the wall blocks as usual";
}

TEST_F(CharacterControllerTest, SlightlySunkIntoTheFloorItStillWalks) {
    // The feet start 0.05 below the floor's top, so the centre is at 0.95 instead of 1.
    CharacterController* cc = Controller("player", Vec3(0, -0.05f, 0));
    cc->Move(Vec3(0, -1, 0));
    EXPECT_NEAR(Pos(cc).y, 0.95f, 1e-4f) << "it does not sink further";
    EXPECT_TRUE(cc->isGrounded());
    cc->Move(Vec3(1, 0, 0));
    EXPECT_NEAR(Pos(cc).x, 1.0f, 1e-3f);
    EXPECT_NEAR(Pos(cc).y, 1.0f + cc->skinWidth(), 1e-3f) << "the step up lifts it out";
}

TEST_F(CharacterControllerTest, IgnoredCollidersAndOwnChildrenDoNotBlock) {
    BoxCollider* wall = Wall();
    CharacterController* cc = Controller("player", Vec3(0));
    // The shield sits in front of the controller in its direction of travel, so it would stop the
    // very first Move if children counted as obstacles.
    GameObject* child = Object("shield", Pos(cc) + Vec3(0.6f, 0, 0), cc->transform());
    child->AddComponent<BoxCollider>();
    Physics::IgnoreCollision(cc, wall);
    // The pair was registered as (cc, wall) and is asked for as (wall, cc), so the order of the
    // two must not matter.
    EXPECT_TRUE(Physics::GetIgnoreCollision(wall, cc));
    cc->Move(Vec3(5, 0, 0));
    EXPECT_NEAR(Pos(cc).x, 5.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, SettingTheTransformTeleports) {
    Wall();
    CharacterController* cc = Controller("player", Vec3(0));
    cc->Move(Vec3(0.5f, 0, 0));
    // The new place is beyond the wall, which spans x = 2.5 to 3.5. A Move that went on from a
    // remembered x = 0.5 would end near -4.5 instead of against the far face.
    cc->transform()->SetPosition(Vec3(6, 1, 0));
    cc->Move(Vec3(-5, 0, 0));
    EXPECT_NEAR(Pos(cc).x, 3.5f + 0.5f + 0.08f, 1e-3f) << "blocked by the wall's far side";
}

TEST_F(CharacterControllerTest, HandlersMayDestroyOrMoveThingsDuringMove) {
    BoxCollider* wall = Wall();
    CharacterController* cc = Controller("player", Vec3(0));
    struct Picker : Behaviour {
        void OnControllerColliderHit(const ControllerColliderHit& hit) override {
            if (hit.collider->gameObject()->name() != "wall") return;
            // The wall is disabled before the nested Move, so that Move cannot meet it again and
            // call this handler once more.
            hit.collider->SetEnabled(false);
            hit.controller->Move(Vec3(0, 0, 1));
            Object::Destroy(hit.collider->gameObject());
        }
    };
    cc->gameObject()->AddComponent<Picker>();
    cc->Move(Vec3(5, 0, 0));
    // The nested Move ran in the middle of the outer one, and its 1 m along z must survive when
    // the outer one finishes.
    EXPECT_NEAR(Pos(cc).z, 1.0f, 1e-3f);
    // The wall pointer is read before Step, while the object handed to Destroy can still be
    // reached.
    EXPECT_FALSE(wall->enabled());
    Step();
    cc->Move(Vec3(5, 0, 0));
    EXPECT_GT(Pos(cc).x, 5.0f);
}

TEST_F(CharacterControllerTest, DegenerateControllersAndObstaclesStayFinite) {
    Box("flat", Vec3(1, 0.5f, 0), Vec3(0, 0, 0));
    Sphere("dot", Vec3(0, 1, 1), 0.0f);
    CharacterController* thin = Controller("thin", Vec3(0));
    thin->SetRadius(0.0f);
    thin->SetHeight(0.0f);
    CharacterController* huge = Controller("huge", Vec3(-5, 0, 0));
    // Here the size is lost through the transform's zero scale, while the thin controller has zero
    // radius and height set directly.
    huge->transform()->SetLocalScale(Vec3(0, 0, 0));
    for (int i = 0; i < 20; ++i) {
        thin->Move(Vec3(0.2f, -0.1f, 0.1f));
        huge->Move(Vec3(0.2f, -0.1f, 0.1f));
        Step();
    }
    EXPECT_TRUE(Mathf::IsFinite(Pos(thin)));
    EXPECT_TRUE(Mathf::IsFinite(Pos(huge)));
    // Twenty moves of 0.2 m ask for 4 m in x, so staying finite by refusing to move would not be
    // enough.
    EXPECT_GT(Pos(thin).x, 1.0f);
}

}  // namespace
}  // namespace kestrel::test
