#include <cmath>

#include "TweenTestSupport.h"

namespace kestrel::test {
namespace {

// The end for frame i of a target that keeps moving.
Vec3 Moving(int i) { return Vec3(std::sin(i * 0.7f) * 3.0f, i * 0.05f, std::cos(i * 0.3f)); }

TEST_F(TweenTest, RetargetedTweensMatchOnesMadeAnewEveryFrame) {
    Vec3 made(0.0f), retargeted(0.0f);
    Transform* turnedAnew = MakeTransform("anew");
    Transform* turnedInPlace = MakeTransform("in place");
    TweenHandle anew, inPlace, turnAnew, turnInPlace;
    int retargets = 0;
    for (int i = 0; i < 90; ++i) {
        const Vec3 end = Moving(i);
        // Two frames in three: a target that pauses now and then lets the tweens run on.
        if (i % 3 != 2) {
            anew.Kill();
            anew = Tweens::ToVec3([&] { return made; }, [&](Vec3 v) { made = v; }, end, 1.0f).SetEase(Ease::OutSine);
            if (inPlace.Retarget(end)) {
                ++retargets;
            } else {
                inPlace = Tweens::ToVec3([&] { return retargeted; }, [&](Vec3 v) { retargeted = v; }, end, 1.0f)
                              .SetEase(Ease::OutSine);
            }
            const Vec3 towards = Vec3(end.x, 0.0f, end.z + 0.5f) * 10000.0f;
            turnAnew.Kill();
            turnAnew = Tweens::LookAt(turnedAnew, towards, 0.3f, AxisConstraint::Y);
            if (!turnInPlace.Retarget(towards))
                turnInPlace = Tweens::LookAt(turnedInPlace, towards, 0.3f, AxisConstraint::Y);
        }
        engine.Tick(1.0f / 60.0f);
        ASSERT_EQ(made, retargeted) << "frame " << i;
        ASSERT_EQ(turnedAnew->rotation(), turnedInPlace->rotation()) << "frame " << i;
    }
    EXPECT_GT(retargets, 50);
    // One live tween each instead of a new one per frame.
    EXPECT_EQ(manager().ActiveCount(), 4u);
}

TEST_F(TweenTest, RetargetRefusesWhatCannotStartOver) {
    float value = 0.0f;
    TweenHandle dead;
    EXPECT_FALSE(dead.Retarget(1.0f));
    TweenHandle vec = Tweens::ToFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    EXPECT_FALSE(vec.Retarget(Vec3(1.0f)));  // a float tween takes a float
    TweenHandle from = Tweens::ToFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).From();
    EXPECT_FALSE(from.Retarget(2.0f));
    TweenHandle call = Tweens::DelayedCall(1.0f, [] {});
    EXPECT_FALSE(call.Retarget(2.0f));
    // From a callback of the tween loop the caller makes a new tween instead.
    bool insideLoop = true;
    TweenHandle self;
    self = Tweens::ToFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).OnUpdate([&] {
        insideLoop = self.Retarget(3.0f);
    });
    engine.Tick(0.1f);
    EXPECT_FALSE(insideLoop);
    EXPECT_TRUE(self.Retarget(3.0f));
}

}  // namespace
}  // namespace kestrel::test
