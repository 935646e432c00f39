/*
 * Runs rigid bodies through falls, bounces, stacks, forces, nesting and sleep, and compares the
 * outcome with simple mechanics. A test sets velocities or forces, lets Step advance the world by
 * 0.02 s at a time and then reads the body or its ContactLog. Changes to a body are mostly judged
 * after the following step, since that is where forces are applied. Checks of resting objects use
 * centre heights, so a 1 m crate on a floor at y = 0 should end at 0.5. Tolerances leave room for
 * the solver's small overlaps and for stepwise integration.
 */
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

namespace kestrel::test {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    // Builds a 1 m dynamic cube. The bounciness is 0 unless a test asks for more.
    Rigidbody* Crate(const std::string& name, const Vec3& position, float bounciness = 0.0f) {
        BoxCollider* box = Box(name, position, Vec3(1));
        box->SetMaterial(PhysicsMaterial{0.6f, bounciness});
        return Body(box);
    }
};

TEST_F(RigidbodyTest, FallsUnderGravity) {
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    Rigidbody* body = Crate("crate", Vec3(0, 100, 0));
    Step(50);
    // After 50 steps, one second, the speed equals gravity's value; the tight tolerance would not
    // let even slight drag pass.
    EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
    // The exact drop is 4.905 m. Stepping that updates the speed before the position gives about
    // 5.00 m, and the tolerance of 0.15 allows for that.
    EXPECT_NEAR(Pos(body).y, 100.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(Pos(body).x, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, AThrownBoxFliesBouncesAndComesToRest) {
    BoxCollider* ground = Ground();
    ground->SetMaterial(PhysicsMaterial{0.6f, 0.6f});
    Rigidbody* body = Crate("crate", Vec3(0, 1.5f, 0), 0.6f);
    auto* log = body->gameObject()->AddComponent<ContactLog>();
    auto* groundLog = ground->gameObject()->AddComponent<ContactLog>();
    body->SetVelocity(Vec3(3, 6, 0));
    float highest = 0;
    for (int i = 0; i < 200; ++i) {
        Step();
        highest = std::max(highest, Pos(body).y);
    }
    // The throw rises by 6 * 6 / (2 * 9.81), about 1.83 m, from 1.5 to roughly 3.3.
    EXPECT_GT(highest, 3.0f);
    EXPECT_GE(log->Count("Collision:ground"), 2) << "it bounced at least once";
    // Both objects of a contact must be told, including the ground, which has no body.
    EXPECT_EQ(log->Count("Collision"), groundLog->Count("Collision:crate"));
    // Stops the test before the first element is read from an empty list.
    ASSERT_FALSE(log->collisions.empty());
    EXPECT_NEAR(log->collisions[0].normal.y, 1.0f, 1e-3f);
    // Falling from 3.3 to the contact height of 0.5 gives about 7.4 m/s. The negative sign shows
    // that the velocity is the crate's relative to the ground, taken before the bounce.
    EXPECT_LT(log->collisions[0].relativeVelocity.y, -5.0f);
    EXPECT_EQ(log->collisions[0].gameObject(), ground->gameObject());
    const Vec3 settled = Pos(body);
    Step(50);
    EXPECT_NEAR(Pos(body).y, 0.5f, 0.01f);
    EXPECT_GT(Pos(body).x, 2.0f) << "it travelled before friction stopped it";
    // One more second must move it less than a millimetre, so it has truly stopped and is not
    // creeping.
    EXPECT_NEAR(glm::length(Pos(body) - settled), 0.0f, 1e-3f);
    EXPECT_LT(glm::length(body->velocity()), 1e-3f);
}

TEST_F(RigidbodyTest, ASpinningBoxSettlesFlat) {
    Ground();
    Rigidbody* body = Crate("crate", Vec3(0, 3, 0));
    body->SetAngularVelocity(Vec3(2, 1, 5));
    Step(300);
    EXPECT_LT(glm::length(body->angularVelocity()), 1e-2f);
    // One of the box's axes points straight up again.
    const Quat q = body->rotation();
    // Any of the six faces may end up below, so the largest vertical part of the three turned axes
    // is taken without its sign. It is 1 when a face lies flat and about 0.71 for a box balanced
    // on an edge.
    const float up = std::max(
        {std::fabs((q * Vec3(1, 0, 0)).y), std::fabs((q * Vec3(0, 1, 0)).y), std::fabs((q * Vec3(0, 0, 1)).y)});
    EXPECT_NEAR(up, 1.0f, 1e-3f);
    EXPECT_NEAR(Pos(body).y, 0.5f, 0.01f);
}

TEST_F(RigidbodyTest, AngularVelocitySpinsTheTransform) {
    Rigidbody* body = Crate("crate", Vec3(0));
    body->SetUseGravity(false);
    // With drag the turn would fall short: PI radians per second for 25 steps, half a second, is
    // exactly 90 degrees.
    body->SetAngularDrag(0.0f);
    body->SetAngularVelocity(Vec3(0, Mathf::PI, 0));
    Step(25);
    EXPECT_NEAR(body->transform()->eulerAngles().y, 90.0f, 0.5f);
    body->SetMaxAngularVelocity(1.0f);
    body->SetAngularVelocity(Vec3(0, 10, 0));
    Step();
    // The requested 10 is cut down to the limit of 1.
    EXPECT_NEAR(glm::length(body->angularVelocity()), 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityAtTheNextStep) {
    struct Case {
        ForceMode mode;
        float deltaV;
    };
    // Mass 2, force 10, one step of 0.02 s.
    float x = 0;
    // Force gives 10 / 2 * 0.02 = 0.1 and Acceleration skips the mass, 10 * 0.02 = 0.2. Impulse
    // gives 10 / 2 = 5 and VelocityChange the plain 10, neither depending on the step's length.
    for (const Case c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                         Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        // Each crate gets a spot 50 m further on, away from the ones before it.
        Rigidbody* body = Crate("crate", Vec3(x += 50.0f, 0, 0));
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        body->AddForce(Vec3(10, 0, 0), c.mode);
        EXPECT_EQ(body->velocity(), Vec3(0)) << "applied by the step, not at once";
        Step();
        EXPECT_NEAR(body->velocity().x, c.deltaV, 1e-4f) << static_cast<int>(c.mode);
        Step();
        EXPECT_NEAR(body->velocity().x, c.deltaV, 1e-4f) << "applied once";
        Object::Destroy(body->gameObject());
    }
}

TEST_F(RigidbodyTest, AnImpulseKnocksARestingBlockAway) {
    // The block flies about 10 m before it lands and then slides on, which would take it over the
    // edge of the usual 20 m ground.
    Box("field", Vec3(0, -0.5f, 0), Vec3(200, 1, 200));
    Rigidbody* block = Crate("block", Vec3(0, 0.5f, 0));
    block->SetMass(4.0f);
    Step(10);
    EXPECT_NEAR(Pos(block).y, 0.5f, 0.01f);
    // Divided by the mass of 4 this gives 5 m/s up and 10 m/s along z. One step of gravity takes
    // about 0.2 off the upward part, so 4.5 is a fair lower bound.
    block->AddForce(Vec3(0, 20, 40), ForceMode::Impulse);
    Step();
    EXPECT_NEAR(block->velocity().z, 10.0f, 0.1f);
    EXPECT_GT(block->velocity().y, 4.5f);
    Step(300);
    EXPECT_GT(Pos(block).z, 10.0f);
    EXPECT_LT(glm::length(block->velocity()), 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodiesMoveOnlyByScriptAndCarryTheirLoad) {
    BoxCollider* platformBox = Box("platform", Vec3(0, -0.5f, 0), Vec3(6, 1, 6));
    Rigidbody* platform = Body(platformBox, true);
    // A kinematic body must drop this force; otherwise the platform would shoot up at 100 m/s.
    platform->AddForce(Vec3(0, 100, 0), ForceMode::VelocityChange);
    Rigidbody* crate = Crate("crate", Vec3(0, 0.6f, 0));
    Step(20);
    EXPECT_NEAR(Pos(platform).y, -0.5f, 1e-6f) << "no gravity, no forces";
    EXPECT_NEAR(Pos(crate).y, 0.5f, 0.01f);
    for (int i = 0; i < 25; ++i) {
        // Each target starts from the place reached in the step before, so 25 moves add up to 1 m
        // in x and 0.5 m in y. The platform's top then is at 0.5 and the crate's centre at 1.0.
        platform->MovePosition(Pos(platform) + Vec3(0.04f, 0.02f, 0));
        Step();
    }
    EXPECT_NEAR(Pos(platform).x, 1.0f, 1e-4f);
    EXPECT_NEAR(Pos(crate).y, 1.0f, 0.05f) << "lifted with the platform";
    EXPECT_GT(Pos(crate).x, 0.5f) << "and dragged along by friction";
}

TEST_F(RigidbodyTest, StackedBoxesStayStacked) {
    Ground();
    Rigidbody* boxes[3];
    // Leaves a 0.02 m gap below each box, so the stack has to settle under its own weight instead
    // of starting in perfect contact.
    for (int i = 0; i < 3; ++i) boxes[i] = Crate("box" + std::to_string(i), Vec3(0, 0.52f + 1.02f * i, 0));
    Step(150);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Pos(boxes[i]).y, 0.5f + static_cast<float>(i), 0.03f) << i;
        // A sideways drift would show here before the stack topples.
        EXPECT_NEAR(Pos(boxes[i]).x, 0.0f, 0.01f) << i;
    }
}

TEST_F(RigidbodyTest, BodyChangesTakeEffectAtTheNextStep) {
    Rigidbody* crate = Crate("crate", Vec3(0, 10, 0));
    crate->SetIsKinematic(true);
    Step(5);
    // Exact equality is meant: a kinematic body that nobody moves must not have its position
    // changed at all.
    EXPECT_EQ(Pos(crate).y, 10.0f);
    crate->SetIsKinematic(false);
    Step(5);
    EXPECT_LT(Pos(crate).y, 10.0f);
    // A collider whose parent gains a body moves with that body.
    GameObject* cart = Object("cart", Vec3(5, 10, 0));
    GameObject* wheel = Object("wheel", Vec3(5, 9.5f, 0), cart->transform());
    wheel->AddComponent<SphereCollider>();
    // The wheel spends a frame as a static collider first, so the body added next has to take over
    // a collider the world already knows.
    Step();
    auto* body = cart->AddComponent<Rigidbody>();
    // The link is there at once, before a step has run.
    EXPECT_EQ(wheel->GetComponent<SphereCollider>()->attachedRigidbody(), body);
    auto* log = cart->AddComponent<ContactLog>();
    Ground();
    Step(150);
    EXPECT_NEAR(wheel->transform()->position().y, 0.5f, 0.02f);
    EXPECT_EQ(log->Count("Collision:ground"), 1) << "the body's object hears about its child's contact";
    body->SetEnabled(false);
    // Placed in the air with nothing below it, the wheel would drop by almost 0.2 m in ten steps
    // if the disabled body still carried it.
    wheel->transform()->SetPosition(Vec3(5, 3, 0));
    Step(10);
    EXPECT_NEAR(wheel->transform()->position().y, 3.0f, 1e-5f) << "without the body it is static again";
}

TEST_F(RigidbodyTest, NestedDynamicBodiesMoveAsOnePiece) {
    Box("field", Vec3(0, -0.5f, 0), Vec3(200, 1, 200));
    BoxCollider* hips = Box("hips", Vec3(0, 3, 0), Vec3(1));
    Rigidbody* hipsBody = Body(hips);
    GameObject* leg = Object("leg", Vec3(0, 2, 0), hips->transform());
    // The leg reaches from y = 1.5 to 2.5 and touches the underside of the hips. Landed, its
    // centre is at 0.5 and the hips are 1 m above that.
    leg->AddComponent<BoxCollider>()->SetSize(Vec3(0.5f, 1, 0.5f));
    Rigidbody* legBody = leg->AddComponent<Rigidbody>();
    legBody->SetMass(3.0f);
    // A kinematic part below the body is carried along, not bumped into.
    GameObject* badge = Object("badge", Vec3(0, 3, 0.4f), hips->transform());
    // The badge overlaps the hips, so treating the two as separate colliding bodies would push
    // them apart.
    badge->AddComponent<SphereCollider>()->SetRadius(0.3f);
    badge->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Step(100);
    EXPECT_NEAR(leg->transform()->localPosition().y, -1.0f, 1e-4f);
    EXPECT_NEAR(Pos(hips).y, 1.5f, 0.02f) << "standing on the leg";
    // An impulse on the inner body moves the whole, by the sum of the masses.
    legBody->AddForce(Vec3(0, 0, 40), ForceMode::Impulse);
    Step();
    // The hips weigh 1 and the leg 3, so 40 / 4 = 10; applied to the leg alone it would be 40 / 3.
    // Friction during the step is what the tolerance is for.
    EXPECT_NEAR(hipsBody->velocity().z, 10.0f, 0.5f);
    EXPECT_EQ(legBody->velocity(), hipsBody->velocity());
    Step(300);
    EXPECT_GT(Pos(hips).z, 3.0f);
    EXPECT_NEAR(leg->transform()->localPosition().y, -1.0f, 1e-4f);
    EXPECT_NEAR(badge->transform()->localPosition().z, 0.4f, 1e-4f);
}

TEST_F(RigidbodyTest, SleepingBodiesWaitUntilWoken) {
    Ground();
    Rigidbody* crate = Crate("crate", Vec3(0, 3, 0));
    // The crate sleeps in mid-air, so gravity must not reach it: 20 steps awake would drop it by
    // about 0.8 m.
    crate->Sleep();
    EXPECT_TRUE(crate->IsSleeping());
    Step(20);
    EXPECT_EQ(Pos(crate).y, 3.0f);
    // Something landing on it wakes it up.
    Rigidbody* ball = Body(Sphere("ball", Vec3(0, 6, 0), 0.5f));
    Step(120);
    EXPECT_NEAR(Pos(crate).y, 0.5f, 0.02f);
    EXPECT_TRUE(crate->IsSleeping()) << "at rest again, it fell asleep by itself";
    crate->AddForce(Vec3(0, 1, 0), ForceMode::VelocityChange);
    // AddForce wakes the body straight away, without waiting for the step that applies the force.
    EXPECT_FALSE(crate->IsSleeping());
    (void)ball;
}

TEST_F(RigidbodyTest, IgnoredPairsPassThroughEachOtherForGood) {
    BoxCollider* ground = Ground();
    Rigidbody* crate = Crate("crate", Vec3(0, 2, 0));
    auto* log = crate->gameObject()->AddComponent<ContactLog>();
    Physics::IgnoreCollision(crate->GetComponent<BoxCollider>(), ground);
    // Switching the object off and on again must not make the world forget the ignored pair.
    crate->gameObject()->SetActive(false);
    crate->gameObject()->SetActive(true);
    Step(50);
    // The ground's underside is at y = -1, so the crate's centre has passed right through it.
    EXPECT_LT(Pos(crate).y, -1.0f);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(RigidbodyTest, OnlyTheRotatedFootprintOfABoxHoldsThingsUp) {
    // A long thin beam turned a quarter about y: it runs along z.
    BoxCollider* beam = Box("beam", Vec3(0, -0.5f, 0), Vec3(10, 1, 1));
    // The beam now covers x = -0.5 to 0.5 and z = -5 to 5. Unturned it would have held the box
    // dropped at x = 3 and missed those at z = 3 and z = -4.6.
    beam->transform()->SetEulerAngles(Vec3(0, 90, 0));
    struct Case {
        Vec3 drop;
        bool held;
    };
    for (const Case c : {Case{Vec3(0, 1, 3), true}, Case{Vec3(3, 1, 0), false}, Case{Vec3(0, 1, -4.6f), true}}) {
        BoxCollider* ball = Box("ball", c.drop, Vec3(0.5f));
        Rigidbody* body = Body(ball);
        Step(60);
        // A held box rests with its centre at 0.25, while one that misses is several metres down
        // after 60 steps.
        EXPECT_EQ(Pos(body).y > 0.0f, c.held) << c.drop.x << "," << c.drop.z;
        Object::Destroy(ball->gameObject());
    }
}

TEST_F(RigidbodyTest, DegenerateShapesAndValuesNeverProduceNaN) {
    Ground();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<Rigidbody*> bodies;
    // The flat box has to be first in the list, since the last check reads bodies[0].
    BoxCollider* flat = Box("flat", Vec3(0, 2, 0), Vec3(0));
    bodies.push_back(Body(flat));
    SphereCollider* dot = Sphere("dot", Vec3(1, 2, 0), 0.0f);
    bodies.push_back(Body(dot));
    auto* capsule = Object("capsule", Vec3(2, 2, 0))->AddComponent<CapsuleCollider>();
    capsule->SetHeight(0.0f);
    capsule->SetRadius(0.0f);
    bodies.push_back(Body(capsule));
    BoxCollider* squashed = Box("squashed", Vec3(3, 2, 0), Vec3(1));
    squashed->transform()->SetLocalScale(Vec3(0, 0, 0));
    bodies.push_back(Body(squashed));
    Rigidbody* fast = Crate("fast", Vec3(4, 2, 0));
    bodies.push_back(fast);
    // A body without a collider has no shape to derive anything from, yet has to survive the same
    // steps.
    Rigidbody* bare = Object("bare", Vec3(5, 2, 0))->AddComponent<Rigidbody>();
    bodies.push_back(bare);
    // Bad sizes are refused and keep the old shape.
    flat->SetSize(Vec3(nan, 1, 1));
    dot->SetRadius(inf);
    for (Rigidbody* b : bodies) {
        b->SetVelocity(Vec3(nan, 0, 0));
        b->SetAngularVelocity(Vec3(0, inf, 0));
        b->AddForce(Vec3(inf, 0, 0), ForceMode::Impulse);
        b->AddTorque(Vec3(nan, 0, 0));
        b->MovePosition(Vec3(nan));
        b->SetMass(0.0f);
        b->SetMass(nan);
    }
    // The NaN velocity and, below, the masses of 0 and NaN were refused, so the earlier values
    // still stand.
    EXPECT_EQ(fast->velocity(), Vec3(0));
    EXPECT_EQ(fast->mass(), 1.0f);
    fast->SetVelocity(Vec3(1e30f, -1e30f, 1e30f));
    // Each of the two changes fits into a float, but their sum of 6e38 exceeds the limit of about
    // 3.4e38, so adding them up must not end in infinity.
    fast->AddForce(Vec3(3e38f, 0, 0), ForceMode::VelocityChange);
    fast->AddForce(Vec3(3e38f, 0, 0), ForceMode::VelocityChange);
    for (int i = 0; i < 100; ++i) {
        Step();
        for (Rigidbody* b : bodies) {
            // Checked after each step, so that the test stops at the first bad value and names the
            // body.
            ASSERT_TRUE(Mathf::IsFinite(Pos(b))) << b->gameObject()->name();
            ASSERT_TRUE(Mathf::IsFinite(b->velocity())) << b->gameObject()->name();
        }
    }
    // With no thickness the centre itself comes to rest on the floor, at 0 instead of 0.5.
    EXPECT_NEAR(Pos(bodies[0]).y, 0.0f, 0.02f) << "a flat box still lands";
}

TEST_F(RigidbodyTest, AFastBodyDoesNotTunnelThroughAThinFloor) {
    Box("floor", Vec3(0, -0.05f, 0), Vec3(20, 0.1f, 20));
    Rigidbody* ball = Body(Sphere("ball", Vec3(0, 10, 0), 0.25f));
    // At 40 m/s the ball covers 0.8 m per step. It overlaps the floor over just 0.6 m of its path,
    // its diameter of 0.5 plus the floor's 0.1, so looking at the end position of each step alone
    // could miss the contact.
    ball->SetVelocity(Vec3(0, -40, 0));
    Step(40);
    EXPECT_NEAR(Pos(ball).y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace kestrel::test
