#include "PhysicsFixture.h"
#include "engine/core/Time.h"

namespace kestrel::test {
namespace {

// Slowing time while shrinking the fixed step by the same factor keeps 50 physics steps
// per second of real time, and bodies move by game time.
TEST_F(PhysicsTest, ATimeScaleChangeWithARescaledStepKeepsTheStepRate) {
    struct Case {
        float timeScale;
        float fixedDeltaTime;
        int steps;
    };
    for (const Case c : {Case{1.0f, 0.02f, 50}, Case{0.5f, 0.01f, 50}, Case{0.1f, 0.002f, 50}, Case{0.5f, 0.02f, 25},
                         Case{0.0f, 0.02f, 0}}) {
        Time::SetTimeScale(c.timeScale);
        Time::SetFixedDeltaTime(c.fixedDeltaTime);
        engine.Tick(1.0f / 60.0f);  // the new scale applies from here on
        Rigidbody* body = Body(Sphere("ball", Vec3(0, 100, 0), 0.5f));
        const auto before = world().stepCount();
        engine.TickFrames(60);
        const int steps = static_cast<int>(world().stepCount() - before);
        EXPECT_NEAR(steps, c.steps, 1) << c.timeScale;
        EXPECT_NEAR(body->velocity().y, -9.81f * c.timeScale, 9.81f * c.fixedDeltaTime * 1.01f) << c.timeScale;
        Object::Destroy(body->gameObject());
    }
}

}  // namespace
}  // namespace kestrel::test
