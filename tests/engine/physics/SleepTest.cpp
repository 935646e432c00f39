/*
 * Checks when a rigid body falls asleep, what keeps it awake and what wakes it again. The tests
 * build small scenes with the fixture's helpers, advance them with Step() and then read
 * IsSleeping(), positions and contact logs. Bodies in contact form an island that sleeps and wakes
 * together, so many scenes use stacks and look at a crate other than the one acted on. Wake tests
 * first assert that the bodies are asleep, because a crate that had never slept would pass the
 * later checks for the wrong reason.
 */
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

namespace kestrel::test {
namespace {

// Steps of 0.02 s: half a second of quiet is 25 steps.
constexpr int kQuietSteps = 25;

class SleepTest : public PhysicsTest {
protected:
    // A cube of 1 m sides, so a centre at y = 0.5 rests on a surface at y = 0 and stacked centres
    // lie 1 m apart. Tests that need ice replace this material afterwards.
    Rigidbody* Crate(const std::string& name, const Vec3& position) {
        BoxCollider* box = Box(name, position, Vec3(1));
        box->SetMaterial(PhysicsMaterial{0.6f, 0.0f});
        return Body(box);
    }
    // Three crates stacked on the ground, bottom first, left to come to rest and fall asleep.
    std::vector<Rigidbody*> SleepingStack(int height = 3) {
        std::vector<Rigidbody*> stack;
        for (int i = 0; i < height; ++i)
            stack.push_back(Crate("crate" + std::to_string(i), Vec3(0, 0.5f + static_cast<float>(i), 0)));
        // 150 steps are 3 s, six times the quiet time. The check below is an EXPECT because a
        // GoogleTest ASSERT cannot be used in a function that returns a value.
        Step(150);
        for (Rigidbody* b : stack) EXPECT_TRUE(b->IsSleeping()) << b->name();
        return stack;
    }
    // One sleeper is enough for false; an empty list gives true.
    static bool AllAwake(const std::vector<Rigidbody*>& bodies) {
        for (const Rigidbody* b : bodies) {
            if (b->IsSleeping()) return false;
        }
        return true;
    }
};

TEST_F(SleepTest, ARestingBodyFallsAsleepAfterHalfASecondOfQuiet) {
    Ground();
    Rigidbody* crate = Crate("crate", Vec3(0, 0.5f, 0));
    // It has 2.5 m to fall, which takes about 0.71 s or 36 steps, so it is still in the air when
    // the resting crate falls asleep at step 25.
    Rigidbody* falling = Crate("falling", Vec3(5, 3, 0));
    // Stopping one step short and then taking a single step pins the limit to exactly 25 steps,
    // not merely to some time before or after it.
    Step(kQuietSteps - 1);
    EXPECT_FALSE(crate->IsSleeping());
    Step();
    EXPECT_TRUE(crate->IsSleeping());
    EXPECT_FALSE(falling->IsSleeping()) << "still in the air";
    // An exact comparison: a sleeper's velocity is zero, not just small.
    EXPECT_EQ(crate->velocity(), Vec3(0.0f));
    const Vec3 at = Pos(crate);
    // Brings the total to 125 steps. The falling crate lands near step 36 and needs 25 quiet steps
    // more, which leaves ample room for settling.
    Step(100);
    EXPECT_EQ(Pos(crate), at) << "a sleeper stands still";
    EXPECT_TRUE(falling->IsSleeping()) << "asleep in its turn once it landed";
    EXPECT_NEAR(Pos(falling).y, 0.5f, 0.02f);
}

TEST_F(SleepTest, ABodyCreepingSlowerThanTheLimitFallsAsleepAndStaysAsleep) {
    BoxCollider* ice = Ground();
    ice->SetMaterial(PhysicsMaterial{0.0f, 0.0f});
    Rigidbody* crate = Crate("crate", Vec3(0, 0.5f, 0));
    // Crate() has already given this box a material of its own, so setting the ground's alone
    // would leave the crate's 0.6 in place.
    crate->GetComponent<BoxCollider>()->SetMaterial(PhysicsMaterial{0.0f, 0.0f});
    crate->SetVelocity(Vec3(0.08f, 0, 0));
    // At 0.08 m/s the crate moves 0.0016 m a step, about 0.04 m in 25 steps, hence the 0.03 m
    // bound below.
    Step(kQuietSteps + 1);
    ASSERT_TRUE(crate->IsSleeping());
    const Vec3 at = Pos(crate);
    EXPECT_GT(at.x, 0.03f) << "it crept before it slept";
    // A transform moved by game code wakes a body, so the position written by the simulation's own
    // last step must not be taken for such a move.
    Step(50);
    EXPECT_TRUE(crate->IsSleeping()) << "its own last step does not wake it";
    EXPECT_EQ(Pos(crate), at);
}

TEST_F(SleepTest, AStackFallsAsleepAsOneAndStaysStacked) {
    Ground();
    std::vector<Rigidbody*> stack;
    // The centres start at 0.52, 1.54 and 2.56, which leaves a 0.02 m gap under each crate. The
    // stack has to drop and settle before its quiet time can begin.
    for (int i = 0; i < 3; ++i) stack.push_back(Crate("crate" + std::to_string(i), Vec3(0, 0.52f + 1.02f * i, 0)));
    int firstAsleep = -1;
    // The loop ends with the first step in which some crate sleeps, so the checks below see the
    // state of that very step and catch a crate that lags behind its island.
    for (int step = 1; step <= 200 && firstAsleep < 0; ++step) {
        Step();
        for (Rigidbody* b : stack) {
            if (b->IsSleeping()) firstAsleep = step;
        }
    }
    // This also fails when firstAsleep is still -1, that is when nothing slept within 200 steps.
    ASSERT_GT(firstAsleep, kQuietSteps) << "the stack settles first";
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(stack[i]->IsSleeping()) << "the island sleeps in one step: " << i;
        EXPECT_NEAR(Pos(stack[i]).y, 0.5f + static_cast<float>(i), 0.03f) << i;
    }
}

TEST_F(SleepTest, AStillBodyStaysAwakeWhileABodyItTouchesMoves) {
    const PhysicsMaterial ice{0.0f, 0.0f};
    Ground()->SetMaterial(ice);
    Rigidbody* below = Crate("below", Vec3(0, 0.5f, 0));
    Rigidbody* slider = Crate("slider", Vec3(0, 1.5f, 0));
    below->GetComponent<BoxCollider>()->SetMaterial(ice);
    slider->GetComponent<BoxCollider>()->SetMaterial(ice);
    slider->SetVelocity(Vec3(1, 0, 0));
    // 30 steps are past the quiet limit, so the lower crate would be asleep if it were judged
    // alone. The slider covers about 0.6 m in that time and still overlaps the 1 m crate under it.
    Step(kQuietSteps + 5);
    ASSERT_LT(Pos(slider).x, 0.9f) << "still on top";
    EXPECT_FALSE(below->IsSleeping()) << "its island is not at rest";
    EXPECT_LT(std::fabs(Pos(below).x), 0.01f);
}

TEST_F(SleepTest, ABodyStruckByAMovingOneWakesWithItsIsland) {
    Ground();
    std::vector<Rigidbody*> stack = SleepingStack();
    const Vec3 bottom = Pos(stack[0]);
    Rigidbody* ball = Body(Sphere("ball", Vec3(-4, 0.5f, 0), 0.4f));
    ball->SetVelocity(Vec3(12, 0, 0));
    int steps = 0;
    // The ball's front starts 3.1 m from the crate's face and covers 0.24 m a step, so it hits
    // after about 13 steps. The cap of 40 keeps a miss from looping forever.
    while (stack[0]->IsSleeping() && steps < 40) {
        Step();
        ++steps;
    }
    ASSERT_FALSE(stack[0]->IsSleeping()) << "the struck crate woke";
    // The crates above get one more step to wake, since the loop stopped as soon as the bottom one
    // did.
    Step();
    EXPECT_TRUE(AllAwake(stack)) << "and the crates on it with it";
    Step(10);
    EXPECT_GT(Pos(stack[0]).x, bottom.x + 0.05f) << "knocked along";
}

TEST_F(SleepTest, RemovingTheSupportWakesWhatRestedOnIt) {
    struct Case {
        const char* name;
        // Receives both possible supports; each case removes one of them and ignores the other.
        std::function<void(BoxCollider* pedestal, Rigidbody* below)> remove;
    };
    const Case cases[] = {
        {"static pedestal disabled", [](BoxCollider* p, Rigidbody*) { p->SetEnabled(false); }},
        {"static pedestal deactivated", [](BoxCollider* p, Rigidbody*) { p->gameObject()->SetActive(false); }},
        {"static pedestal destroyed", [](BoxCollider* p, Rigidbody*) { GameObject::Destroy(p->gameObject()); }},
        {"static pedestal moved away",
         [](BoxCollider* p, Rigidbody*) { p->transform()->SetPosition(p->transform()->position() + Vec3(0, 0, 9)); }},
        {"sleeping crate below destroyed", [](BoxCollider*, Rigidbody* b) { GameObject::Destroy(b->gameObject()); }},
        {"sleeping crate below deactivated", [](BoxCollider*, Rigidbody* b) { b->gameObject()->SetActive(false); }},
    };
    // Each case on its own pedestal, far from the others.
    struct Scene {
        BoxCollider* pedestal;
        Rigidbody* lower;
        Rigidbody* top;
    };
    std::vector<Scene> scenes;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float x = 10.0f * static_cast<float>(i);
        // The pedestal's top is at y = 2, so the crates rest at 2.5 and 3.5. There is no ground in
        // this test, so a stack that loses its pedestal keeps falling.
        BoxCollider* pedestal = Box("pedestal", Vec3(x, 1, 0), Vec3(1, 2, 1));
        Rigidbody* lower = Crate("lower", Vec3(x, 2.5f, 0));
        Rigidbody* top = Crate("top", Vec3(x, 3.5f, 0));
        scenes.push_back({pedestal, lower, top});
    }
    Step(100);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(scenes[i].top->IsSleeping()) << cases[i].name;
        cases[i].remove(scenes[i].pedestal, scenes[i].lower);
    }
    // In 0.6 s a free fall covers about 1.8 m. Where only the lower crate goes, the top one lands
    // on the pedestal at y = 2.5 after some 23 steps, too recently to have fallen asleep again, so
    // both checks hold in every case.
    Step(30);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_FALSE(scenes[i].top->IsSleeping());
        EXPECT_LT(Pos(scenes[i].top).y, 3.0f) << "it fell";
    }
}

TEST_F(SleepTest, GameCodeWakesTheBodyAndWhatTouchesIt) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody*)> act;
        // A moved transform is seen at the next step; the body's own calls wake it at once.
        bool atOnce = true;
    };
    const Case cases[] = {
        {"velocity", [](Rigidbody* b) { b->SetVelocity(Vec3(0, 3, 0)); }},
        {"angular velocity", [](Rigidbody* b) { b->SetAngularVelocity(Vec3(0, 3, 0)); }},
        {"force", [](Rigidbody* b) { b->AddForce(Vec3(0, 300, 0)); }},
        {"impulse", [](Rigidbody* b) { b->AddForce(Vec3(0, 3, 0), ForceMode::Impulse); }},
        {"torque", [](Rigidbody* b) { b->AddTorque(Vec3(0, 30, 0)); }},
        {"move position", [](Rigidbody* b) { b->MovePosition(b->position() + Vec3(0, 0.5f, 0)); }},
        {"move rotation", [](Rigidbody* b) { b->MoveRotation(glm::angleAxis(0.3f, Vec3(0, 1, 0))); }},
        {"transform moved", [](Rigidbody* b) { b->transform()->SetPosition(b->position() + Vec3(0, 0.5f, 0)); }, false},
        {"wake up", [](Rigidbody* b) { b->WakeUp(); }},
    };
    // Spans x from -100 to 100, enough for the nine stacks at -90 to -10.
    Box("ground", Vec3(0, -0.5f, 0), Vec3(200, 1, 20));
    std::vector<std::pair<Rigidbody*, Rigidbody*>> stacks;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float x = -90.0f + 10.0f * static_cast<float>(i);
        stacks.emplace_back(Crate("bottom", Vec3(x, 0.5f, 0)), Crate("top", Vec3(x, 1.5f, 0)));
    }
    Step(100);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto [bottom, top] = stacks[i];
        ASSERT_TRUE(bottom->IsSleeping() && top->IsSleeping()) << cases[i].name;
        // Only the bottom crate is acted on; the top one has to wake through the contact.
        cases[i].act(bottom);
        if (cases[i].atOnce) {
            EXPECT_FALSE(bottom->IsSleeping()) << cases[i].name << ": at once";
        }
    }
    Step();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_FALSE(stacks[i].second->IsSleeping()) << "the crate on it wakes at the next step";
        EXPECT_FALSE(stacks[i].first->IsSleeping());
    }
}

TEST_F(SleepTest, AMovingKinematicBodyWakesWhatItMeetsAControllerDoesNot) {
    Ground();
    Rigidbody* crate = Crate("crate", Vec3(0, 0.5f, 0));
    Rigidbody* other = Crate("other", Vec3(0, 0.5f, 6));
    Step(50);
    ASSERT_TRUE(crate->IsSleeping() && other->IsSleeping());
    // A controller stops at its skin and never pushes a body: walking up to the crate and
    // pressing against it (an enemy chasing someone behind a wall) leaves it asleep.
    CharacterController* cc = Controller("runner", Vec3(-3, 0, 0));
    // The moves ask for 4 m but only 1.92 m is free, so about the first 19 walk up and the
    // remaining ones press against the crate.
    for (int i = 0; i < 40; ++i) {
        cc->Move(Vec3(0.1f, 0, 0));
        Step();
        ASSERT_TRUE(crate->IsSleeping()) << i;
    }
    EXPECT_NEAR(Pos(cc).x, -1.08f, 0.01f);
    EXPECT_EQ(Pos(crate).x, 0.0f);
    // A kinematic paddle sweeping into the other crate wakes it and shoves it along.
    Rigidbody* paddle = Body(Box("paddle", Vec3(-2, 0.5f, 6), Vec3(1)), true);
    // The paddle's front starts 1 m from the crate and travels 3 m, so contact comes after about
    // ten moves and the rest push.
    for (int i = 0; i < 30; ++i) {
        paddle->MovePosition(Pos(paddle) + Vec3(0.1f, 0, 0));
        Step();
    }
    EXPECT_FALSE(other->IsSleeping());
    EXPECT_GT(Pos(other).x, 0.3f);
}

TEST_F(SleepTest, ABodyCarriedByAMovingPlatformStaysAwake) {
    Rigidbody* platform = Body(Box("platform", Vec3(0, -0.5f, 0), Vec3(6, 1, 6)), true);
    Rigidbody* crate = Crate("crate", Vec3(0, 0.5f, 0));
    for (int i = 0; i < 100; ++i) {
        // 0.002 m a step is 0.1 m/s, 0.2 m over the whole loop. The check inside the loop runs far
        // beyond the 25 quiet steps.
        platform->MovePosition(Pos(platform) + Vec3(0.002f, 0, 0));
        Step();
        ASSERT_FALSE(crate->IsSleeping()) << i;
    }
    EXPECT_GT(Pos(crate).x, 0.1f) << "it rode along";
}

TEST_F(SleepTest, ASleeperStillAnswersQueriesAndTriggers) {
    Ground();
    Rigidbody* crate = Crate("crate", Vec3(0, 0.5f, 0));
    // Added before the first step so that the log holds the crate's first contact with the ground.
    auto* crateLog = crate->gameObject()->AddComponent<ContactLog>();
    Step(50);
    ASSERT_TRUE(crate->IsSleeping());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10.0f, hit));
    EXPECT_EQ(hit.collider->gameObject(), crate->gameObject());
    std::vector<Collider*> found;
    // The sphere's lowest point is y = 0.4, clear of the ground, and its centre is 0.3 m from the
    // crate's side, within the radius of 0.4. The crate is therefore the only collider to find.
    world().OverlapSphere(Vec3(0.8f, 0.8f, 0), 0.4f, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), crate->gameObject());

    // A kinematic trigger passing over it: enter, stay and exit as for an awake body.
    BoxCollider* zone = Box("zone", Vec3(-3, 0.5f, 0), Vec3(1), true);
    Body(zone, true);
    auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    Step();
    zone->transform()->SetPosition(Vec3(0, 0.5f, 0));
    // Three steps of overlap give one Enter and two Stay; the step after the zone has left gives
    // the Exit.
    Step(3);
    zone->transform()->SetPosition(Vec3(3, 0.5f, 0));
    Step();
    EXPECT_EQ(crateLog->events,
              (std::vector<std::string>{"Collision:ground", "Enter:zone", "Stay:zone", "Stay:zone", "Exit:zone"}));
    EXPECT_EQ(zoneLog->Count("Enter:crate"), 1);
    EXPECT_TRUE(crate->IsSleeping()) << "a trigger holds nothing up and wakes nothing";

    // Woken while still on the ground, it does not collide with it anew.
    crate->WakeUp();
    // The contact lasted through the sleep, so waking continues it and the count stays at the one
    // collision from the start.
    Step(5);
    EXPECT_EQ(crateLog->Count("Collision"), 1);
}

}  // namespace
}  // namespace kestrel::test
