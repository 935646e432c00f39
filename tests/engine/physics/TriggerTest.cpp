/*
 * Checks the Enter, Stay and Exit messages that physics steps raise for overlapping triggers.
 * ContactLog components record each message as text such as "Enter:ball", and the tests compare
 * those lists after moving, disabling, destroying or ignoring one side. A pair counts only if one
 * side is a trigger and one side has a Rigidbody or is a CharacterController. Moves made through a
 * transform take effect at the next step, so a test places its objects, calls Step() and then
 * reads the logs. The last test compares the broadphase with a search over all pairs.
 */
#include <functional>
#include <random>
#include <set>

#include <fmt/format.h>

#include "PhysicsFixture.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/Geometry.h"

namespace kestrel::test {
namespace {

using Log = std::vector<std::string>;

class TriggerTest : public PhysicsTest {
protected:
    // A 2 m static trigger cube at the origin and a kinematic ball far from it.
    void SetUp() override {
        // The zone spans -1 to 1 on each axis and the ball's near side is at x = -4.5, so every
        // test starts without an overlap. DisablingDeactivatingOrDestroyingEitherSideSendsExit
        // calls SetUp() again for each case, which replaces all four pointers.
        zone = Box("zone", Vec3(0), Vec3(2), true);
        zoneLog = zone->gameObject()->AddComponent<ContactLog>();
        ball = Sphere("ball", Vec3(-5, 0, 0), 0.5f);
        Body(ball, true);
        ballLog = ball->gameObject()->AddComponent<ContactLog>();
    }
    // With a radius of 0.5 the ball overlaps the zone while x is between -1.5 and 1.5. Nothing is
    // reported until the next step.
    void PlaceBall(float x) { ball->transform()->SetPosition(Vec3(x, 0, 0)); }

    BoxCollider* zone = nullptr;
    SphereCollider* ball = nullptr;
    ContactLog* zoneLog = nullptr;
    ContactLog* ballLog = nullptr;
};

TEST_F(TriggerTest, EnterStayAndExitOncePerStep) {
    Step();
    PlaceBall(0.5f);
    // The first of the five steps gives Enter and the other four give Stay. Of the two steps after
    // the ball leaves, the first gives Exit and the second must add nothing.
    Step(5);
    PlaceBall(5.0f);
    Step(2);
    const Log expected{"Enter:ball", "Stay:ball", "Stay:ball", "Stay:ball", "Stay:ball", "Exit:ball"};
    EXPECT_EQ(zoneLog->events, expected);
    EXPECT_EQ(ballLog->events, (Log{"Enter:zone", "Stay:zone", "Stay:zone", "Stay:zone", "Stay:zone", "Exit:zone"}));
}

TEST_F(TriggerTest, StayFollowsTheStepRateNotTheFrameRate) {
    PlaceBall(0);
    engine.TickFrames(60);  // one second at 60 frames per second, 50 physics steps
    EXPECT_EQ(zoneLog->Count("Enter"), 1);
    // Of 50 steps the first raises Enter, which leaves 49 for Stay. The tolerance of 1 allows for
    // one step more or less in the 60 frames.
    EXPECT_NEAR(zoneLog->Count("Stay"), 49, 1);
}

TEST_F(TriggerTest, ACollidersMessagesAlsoReachItsRigidbodysObject) {
    GameObject* car = Object("car", Vec3(-5, 0, 0));
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* carLog = car->AddComponent<ContactLog>();
    // The collider sits on a child without a Rigidbody of its own, so the body it belongs to is
    // the car's, and both objects should get the message.
    GameObject* bumper = Object("bumper", Vec3(-5, 0, 0), car->transform());
    bumper->AddComponent<SphereCollider>();
    auto* bumperLog = bumper->AddComponent<ContactLog>();
    // The body's own behaviour is disabled: physics messages still arrive.
    carLog->SetEnabled(false);
    car->transform()->SetPosition(Vec3(0.5f, 0, 0));
    Step();
    EXPECT_EQ(carLog->events, Log{"Enter:zone"});
    EXPECT_EQ(bumperLog->events, Log{"Enter:zone"});
    // The zone is told of the object that holds the collider, not of the one that holds the body.
    EXPECT_TRUE(zoneLog->Has("Enter:bumper"));
}

// One way to end an overlap, with the timing expected of the exit. Disabling or deactivating sends
// it inside the call, destruction allows one more Stay first, and losing the body ends the pair at
// the next step.
struct EndCase {
    const char* name;
    std::function<void(BoxCollider* zone, SphereCollider* ball)> act;
    // Which side goes away, and whether the exit comes at once or only with the next frame.
    bool zoneGoes;
    // True if the exit has been sent by the time act returns.
    bool immediate;
    // True if the pair lives through one more step, so that a Stay comes before the Exit.
    bool stepsFirst;
};

TEST_F(TriggerTest, DisablingDeactivatingOrDestroyingEitherSideSendsExit) {
    const EndCase cases[] = {
        {"zone collider disabled", [](BoxCollider* zone, SphereCollider* ball) { zone->SetEnabled(false); }, true, true,
         false},
        {"zone object deactivated",
         [](BoxCollider* zone, SphereCollider* ball) { zone->gameObject()->SetActive(false); }, true, true, false},
        // Destruction waits for the end of the frame, after that frame's step.
        {"zone object destroyed", [](BoxCollider* zone, SphereCollider* ball) { Object::Destroy(zone->gameObject()); },
         true, false, true},
        {"zone collider destroyed", [](BoxCollider* zone, SphereCollider* ball) { Object::Destroy(zone); }, true, false,
         true},
        {"ball collider disabled", [](BoxCollider* zone, SphereCollider* ball) { ball->SetEnabled(false); }, false,
         true, false},
        {"ball object deactivated",
         [](BoxCollider* zone, SphereCollider* ball) { ball->gameObject()->SetActive(false); }, false, true, false},
        {"ball object destroyed", [](BoxCollider* zone, SphereCollider* ball) { Object::Destroy(ball->gameObject()); },
         false, false, true},
        // Without its body the ball no longer qualifies; the pair ends at the next step.
        {"ball body disabled",
         [](BoxCollider* zone, SphereCollider* ball) { ball->GetComponent<Rigidbody>()->SetEnabled(false); }, false,
         false, false},
    };
    // Every case builds its own pair through SetUp(), so the fixture's first pair has to go, and
    // the step carries out the destruction.
    Object::Destroy(zone->gameObject());
    Object::Destroy(ball->gameObject());
    Step();
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PlaceBall(0);
        Step();
        // The side that remains is the one whose log can be followed to the end; the other may be
        // destroyed along with its object.
        ContactLog* stays = c.zoneGoes ? ballLog : zoneLog;
        ContactLog* goes = c.zoneGoes ? zoneLog : ballLog;
        const std::string other = c.zoneGoes ? "zone" : "ball";
        // Held as Ref because in the destroy cases one of these objects is gone before the cleanup
        // at the end of the loop.
        const Ref<GameObject> zoneObject = zone->gameObject();
        const Ref<GameObject> ballObject = ball->gameObject();
        // Drops the Enter of the step above, so the lists below hold only what the act caused.
        stays->events.clear();
        goes->events.clear();
        c.act(zone, ball);
        EXPECT_EQ(stays->Count("Exit"), c.immediate ? 1 : 0);
        if (c.immediate) {
            EXPECT_EQ(goes->events, Log{"Exit:" + std::string(c.zoneGoes ? "ball" : "zone")});
        }
        Step();
        // For a destroyed zone the ball's log reads Stay:zone, Exit:zone; for a disabled one just
        // Exit:zone, which was already there before this step.
        const Log expected = c.stepsFirst ? Log{"Stay:" + other, "Exit:" + other} : Log{"Exit:" + other};
        EXPECT_EQ(stays->events, expected);
        Step(2);
        EXPECT_EQ(stays->events, expected) << "nothing after the exit";
        Object::Destroy(zoneObject.Get());
        Object::Destroy(ballObject.Get());
        Step();
    }
}

TEST_F(TriggerTest, PairsWithoutABodyRaiseNothing) {
    BoxCollider* wall = Box("wall", Vec3(0.5f, 0, 0), Vec3(1));
    auto* wallLog = wall->gameObject()->AddComponent<ContactLog>();
    Box("zone2", Vec3(0.2f, 0, 0), Vec3(1), true);
    // Wall, zone and second zone all overlap, but none has a body. The only body is the ball's,
    // far off at x = -5.
    Step(3);
    EXPECT_TRUE(wallLog->events.empty());
    EXPECT_TRUE(zoneLog->events.empty());
}

TEST_F(TriggerTest, AControllerCountsAsABodyForItselfAndItsObjectsColliders) {
    // The ball starts at x = -5, inside the player's reach, and would add messages of its own.
    PlaceBall(-50);
    GameObject* player = Object("player", Vec3(-5, 1, 0));
    auto* cc = player->AddComponent<CharacterController>();
    auto* reach = player->AddComponent<SphereCollider>();
    // The coin's near face is 1.2 m away, inside this radius of 1.5. The coin is not a trigger, so
    // the pair qualifies through the reach trigger and the controller on the same object.
    reach->SetRadius(1.5f);
    reach->SetIsTrigger(true);
    auto* playerLog = player->AddComponent<ContactLog>();
    // Within the reach but clear of the capsule and of its path.
    Box("coin", Vec3(-5, 1, 1.3f), Vec3(0.2f));
    Step();
    EXPECT_EQ(playerLog->events, Log{"Enter:coin"}) << "the reach trigger touches the coin, not the capsule";
    playerLog->events.clear();
    cc->Move(Vec3(5, 0, 0));
    EXPECT_TRUE(playerLog->Count("Enter") == 0) << "triggers are reported by the step, not by Move";
    Step();
    // Both the capsule and the reach sphere can enter the zone, so this asks for presence rather
    // than for an exact list.
    EXPECT_TRUE(playerLog->Has("Enter:zone"));
    EXPECT_TRUE(playerLog->Has("Exit:coin"));
}

TEST_F(TriggerTest, HandlersMayDestroyAndMoveThingsWithoutDisturbingTheBatch) {
    struct Collector : Behaviour {
        void OnTriggerEnter(Collider* other) override {
            Object::Destroy(other->gameObject());
            // Takes the ball away from the coins during the first message. The other two pairs
            // were found in the same step and must still be delivered.
            transform()->SetPosition(Vec3(50, 0, 0));
        }
    };
    Log coinEvents;
    for (int i = 0; i < 3; ++i) {
        BoxCollider* coin = Box("coin" + std::to_string(i), Vec3(-5, 0, 0.25f * static_cast<float>(i)), Vec3(0.2f),
                                true);
        // All coins write to one shared list as well, which shows the order of messages across
        // objects and not only within each.
        coin->gameObject()->AddComponent<ContactLog>()->mirror = &coinEvents;
    }
    ball->gameObject()->AddComponent<Collector>();
    Step();
    EXPECT_EQ(ballLog->Count("Enter"), 3);
    // The coins went at the end of that frame, each pair with its exit.
    EXPECT_EQ(coinEvents, (Log{"coin0>Enter:ball", "coin1>Enter:ball", "coin2>Enter:ball", "coin0>Exit:ball",
                               "coin1>Exit:ball", "coin2>Exit:ball"}));
    EXPECT_EQ(ballLog->Count("Exit"), 3);
    ballLog->events.clear();
    // The pairs have already ended with the coins, so the ball's new position must not raise a
    // second round of exits.
    Step(2);
    EXPECT_TRUE(ballLog->events.empty());
}

TEST_F(TriggerTest, APairEndedBeforeItsEnterWentOutSendsNeitherEnterNorExit) {
    struct Disabler : Behaviour {
        void OnTriggerEnter(Collider*) override {
            if (target) target->SetEnabled(false);
        }
        Collider* target = nullptr;
    };
    BoxCollider* first = Box("first", Vec3(-5, 0, 0), Vec3(0.2f), true);
    BoxCollider* second = Box("second", Vec3(-5, 0, 0.1f), Vec3(0.2f), true);
    // Both pairs begin in the same step. The first one's Enter disables the second collider before
    // that pair's own Enter is delivered, so the ball must never hear of it.
    first->gameObject()->AddComponent<Disabler>()->target = second;
    Step();
    EXPECT_EQ(ballLog->events, Log{"Enter:first"});
}

TEST_F(TriggerTest, IgnoreCollisionEndsTheOverlapAndUnignoringRestartsIt) {
    PlaceBall(0);
    Step();
    Physics::IgnoreCollision(ball, zone);
    // The ball has not moved: the first step ends the pair and the second must stay silent.
    Step(2);
    EXPECT_EQ(zoneLog->events, (Log{"Enter:ball", "Exit:ball"}));
    // The arguments are swapped on purpose here and the query swaps them back, since the ignored
    // pair has no order.
    Physics::IgnoreCollision(zone, ball, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(ball, zone));
    Step();
    EXPECT_EQ(zoneLog->events, (Log{"Enter:ball", "Exit:ball", "Enter:ball"}));
}

TEST_F(TriggerTest, TriggersFollowMovedAndScaledTransforms) {
    Step();
    zone->transform()->SetPosition(Vec3(-5, 0, 0));
    Step();
    EXPECT_EQ(zoneLog->events, Log{"Enter:ball"});
    // The zone now spans -8 to -6 and the ball's edge is at -5.5, a gap of 0.5 m.
    zone->transform()->SetPosition(Vec3(-7, 0, 0));
    Step();
    EXPECT_TRUE(zoneLog->Has("Exit:ball"));
    // Four times as wide, the zone reaches from -11 to -3 and covers the ball again without having
    // moved.
    zone->transform()->SetLocalScale(Vec3(4, 1, 1));
    Step();
    EXPECT_EQ(zoneLog->Count("Enter"), 2);
}

// The grid broadphase must find exactly the pairs a brute-force search finds.
TEST_F(TriggerTest, BroadphaseAgreesWithBruteForce) {
    // The sizes run from cells smaller than most shapes, which then span many of them, to one as
    // wide as the whole field.
    for (const float cell : {0.5f, 4.0f, 60.0f}) {
        SCOPED_TRACE(cell);
        Object::Destroy(zone->gameObject());
        Object::Destroy(ball->gameObject());
        // Destruction waits for the end of the frame, so this step clears out the old shapes
        // before the cell size changes.
        Step();
        world().SetCellSize(cell);
        // Seeded anew in each pass, so every cell size is tested on the same scene.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> pos(-30.0f, 30.0f);
        std::uniform_real_distribution<float> size(0.1f, 3.0f);
        std::uniform_real_distribution<float> angle(0.0f, 360.0f);
        std::vector<Collider*> all;
        for (int i = 0; i < 500; ++i) {
            // Heights are squeezed to -3 to 3 so that many shapes overlap.
            GameObject* go = Object(fmt::format("o{}", i), Vec3(pos(rng), pos(rng) * 0.1f, pos(rng)));
            go->transform()->SetEulerAngles(Vec3(i % 3 == 0 ? angle(rng) : 0.0f, angle(rng), 0.0f));
            Collider* c = nullptr;
            switch (i % 4) {
                case 0: {
                    auto* box = go->AddComponent<BoxCollider>();
                    // Boxes have i divisible by 4, so the factor of 30 applies at i = 0, 100, 200,
                    // 300 and 400: five boxes that can be up to 90 m long and cover many cells.
                    box->SetSize(Vec3(size(rng), size(rng), size(rng)) * (i % 50 == 0 ? 30.0f : 1.0f));
                    c = box;
                    break;
                }
                case 1: {
                    auto* sphere = go->AddComponent<SphereCollider>();
                    sphere->SetRadius(size(rng));
                    c = sphere;
                    break;
                }
                case 2: {
                    auto* capsule = go->AddComponent<CapsuleCollider>();
                    capsule->SetRadius(size(rng) * 0.5f);
                    capsule->SetHeight(size(rng) * 2.0f);
                    capsule->SetDirection(i % 3);
                    c = capsule;
                    break;
                }
                default: c = go->AddComponent<CharacterController>(); break;
            }
            // Boxes and capsules have even i and become triggers, spheres have odd i and stay
            // solid, and controllers are left as they are.
            if (i % 4 != 3) c->SetIsTrigger(i % 2 == 0);
            // Kinematic, so the bodies stay where they were placed and the shapes compared below
            // are those the step saw.
            if (i % 5 == 1) go->AddComponent<Rigidbody>()->SetIsKinematic(true);
            go->AddComponent<ContactLog>();
            all.push_back(c);
        }
        Step();
        auto hasBody = [](const Collider* c) {
            return dynamic_cast<const CharacterController*>(c) != nullptr || c->attachedRigidbody() != nullptr;
        };
        int expected = 0;
        for (std::size_t i = 0; i < all.size(); ++i) {
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                Collider* a = all[i];
                Collider* b = all[j];
                const bool qualifies = (a->isTrigger() || b->isTrigger()) && (hasBody(a) || hasBody(b));
                if (!qualifies || !physics::ShapesOverlap(a->worldShape(), b->worldShape())) continue;
                ++expected;
                // Looks only at the log of a. A message missing from the log of b shows up in the
                // total below.
                EXPECT_TRUE(a->GetComponent<ContactLog>()->Has("Enter:" + b->gameObject()->name()))
                    << a->gameObject()->name() << " / " << b->gameObject()->name();
            }
        }
        int reported = 0;
        for (Collider* c : all) reported += c->GetComponent<ContactLog>()->Count("Enter");
        // Guards against a scene so sparse that the comparison would prove little.
        EXPECT_GT(expected, 20);
        // Each pair is logged once on both sides, so a pair that the grid reports but the search
        // does not find raises this total.
        EXPECT_EQ(reported, 2 * expected);
        for (Collider* c : all) Object::Destroy(c->gameObject());
        // The next pass begins by destroying zone and ball, so both must point to live objects
        // again.
        zone = Box("zone", Vec3(0), Vec3(2), true);
        ball = Sphere("ball", Vec3(-5, 0, 0), 0.5f);
    }
}

}  // namespace
}  // namespace kestrel::test
