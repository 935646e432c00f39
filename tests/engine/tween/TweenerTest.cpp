/*
 * Checks single tweens: how the value type, start and end are chosen, how eases, delays and loops
 * turn elapsed time into values, and when callbacks and controls take effect. Each test animates a
 * local variable or a transform, advances by frames whose length is known exactly, and compares
 * with a value computed by hand. Setters and callbacks refer to locals of the test, so a tween
 * must not be updated after those are gone. Settings such as loops and delay have to be made
 * before the first update, while Pause, Play, Restart and Goto work on a running tween.
 */
#include "TweenTestSupport.h"

#include <algorithm>
#include <limits>

namespace kestrel::test {
namespace {

// At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75, a value that would be cut to 0 if the tween
// worked in whole numbers.
TEST_F(TweenTest, DefaultEaseIsOutQuadAndSequencesAreLinear) {
    float value = 0.0f;
    Tweener& tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 1.0f);
    EXPECT_EQ(tween.ease(), Ease::OutQuad);
    EXPECT_EQ(Tweens::Sequence().ease(), Ease::Linear);
    Quarters(2);
    // The int end value does not make a float property an int tween.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

// The type comes from what the getter returns, so the third tween is an int tween despite its
// float end.
TEST_F(TweenTest, GenericToPicksTheTweenerFromTheValueType) {
    Vec3 point(0.0f);
    Color tint(0, 0, 0, 1);
    int count = 0;
    Tweens::To([&] { return point; }, [&](Vec3 v) { point = v; }, Vec3(4, 0, -4), 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return tint; }, [&](Color c) { tint = c; }, Color(1, 1, 1, 1), 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return count; }, [&](int v) { count = v; }, 10.4f, 1.0f).SetEase(Ease::Linear);
    Quarters(4);
    ExpectVec3Near(point, Vec3(4, 0, -4));
    EXPECT_FLOAT_EQ(tint.g, 1.0f);
    EXPECT_EQ(count, 10) << "a float end value of an int tween is rounded";
}

// Count-ups of the largest amounts: every value written stays between the ends (an overshooting
// ease saturates at the int limit), none wraps round.
TEST_F(TweenTest, WholeNumberTweensReachTheIntLimitsWithoutWrapping) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    struct Case {
        int from, to;
        Ease ease;
    };
    // OutBack passes its end before settling, which would go beyond kMax. The other two spans,
    // 4294967295 and 2147483652, do not fit in an int, so a difference taken in int would
    // overflow.
    for (const Case c : {Case{0, kMax, Ease::OutBack}, Case{kMin, kMax, Ease::Linear}, Case{kMax, -5, Ease::Linear}}) {
        int value = c.from;
        bool inRange = true;
        Tweens::To([&] { return value; },
                   [&](int v) {
                       value = v;
                       // The ends are ordered first, because the last case counts down.
                       inRange = inRange && v >= std::min(c.from, c.to) && v <= std::max(c.from, c.to);
                   },
                   c.to, 1.0f)
            .SetEase(c.ease);
        Quarters(4);
        EXPECT_EQ(value, c.to) << c.from << " to " << c.to;
        EXPECT_TRUE(inRange) << c.from << " to " << c.to;
    }
}

TEST_F(TweenTest, NothingIsWrittenBeforeTheFirstUpdate) {
    Transform* t = MakeTransform();
    Tweens::Move(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    ExpectVec3Near(t->position(), {0, 0, 0});
    Quarters(1);
    ExpectVec3Near(t->position(), {1, 0, 0});
}

// The start is read when the delay ends, not at creation, and the part of the frame beyond the
// delay already counts as running time.
TEST_F(TweenTest, DelayWritesNothingReadsTheStartAfterwardsAndCarriesTheOverflow) {
    float value = 0.0f;
    int writes = 0;
    Tweens::To([&] { return value; },
               [&](float v) {
                   value = v;
                   ++writes;
               },
               10.0f, 1.0f)
        .SetDelay(0.6f)
        .SetEase(Ease::Linear)
        .OnStart(Note("start"));
    Quarters(2);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(calls.empty());
    // Something else moves the value while the delay runs: the tween starts from there.
    value = 2.0f;
    Quarters(1);  // 0.75 s: the delay ended 0.15 s into this frame
    ASSERT_EQ(calls, std::vector<std::string>{"start"});
    // From 2 to 10 there are 8 to go, and 0.15 s of the one second have passed, which makes 3.2.
    EXPECT_NEAR(value, 2.0f + 8.0f * 0.15f, 1e-4f);
    Quarters(4);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStartReadAfterTheDelay) {
    Transform* t = MakeTransform();
    Tweens::MoveY(t, 3.0f, 0.5f).SetRelative().SetDelay(0.25f);
    // Moved after the tween was made but before its delay ends, so the end is 5 + 3 = 8. The tween
    // writes y alone and leaves x at 1.
    t->SetPosition({1, 5, 0});
    Quarters(4);
    ExpectVec3Near(t->position(), {1, 8, 0});
}

// With From the given value becomes the start and the present scale the end. The start is written
// during the call itself, so no frame shows the old scale first.
TEST_F(TweenTest, FromWritesTheFromValueAtOnce) {
    Transform* t = MakeTransform();
    t->SetLocalScale({2, 2, 2});
    Tweens::Scale(t, 0.0f, 0.5f).From().SetEase(Ease::Linear);
    ExpectVec3Near(t->localScale(), {0, 0, 0});
    Quarters(1);
    ExpectVec3Near(t->localScale(), {1, 1, 1});
    Quarters(1);
    ExpectVec3Near(t->localScale(), {2, 2, 2});
}

// Each tween changes its own axis and keeps what the others wrote. At 0.5 s x has arrived, z is
// halfway and y is just leaving its delay; at 1 s y is halfway.
TEST_F(TweenTest, SingleAxisTweensOnOnePropertyRunSideBySide) {
    Transform* t = MakeTransform();
    Tweens::MoveX(t, 2.0f, 0.5f);
    Tweens::MoveZ(t, -4.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveY(t, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Quarters(2);
    ExpectVec3Near(t->position(), {2, 0, -2});
    Quarters(2);
    ExpectVec3Near(t->position(), {2, 0.5f, -4});
}

TEST_F(TweenTest, IntegerTweensRoundHalfToEven) {
    int value = 0;
    Tweener& tween = Tweens::To([&] { return value; }, [&](int v) { value = v; }, 10, 4.0f).SetEase(Ease::Linear);
    // Ten over four seconds is 2.5 per second: position 1 gives 2.5 and rounds to 2, 3 gives 7.5
    // and rounds to 8, and 0.2 gives 0.5 and rounds to 0. Rounding halves up would give 3 and 1
    // for the first and fourth. The positions also jump backwards, and Goto writes at once without
    // a frame.
    const std::pair<float, int> cases[] = {{1.0f, 2}, {3.0f, 8}, {2.0f, 5}, {0.2f, 0}, {4.0f, 10}};
    for (const auto& [position, expected] : cases) {
        tween.Goto(position);
        EXPECT_EQ(value, expected) << position;
    }
}

// Three loops of 0.5 s take six frames. The seventh value shows that nothing is written after the
// end.
struct LoopCase {
    LoopType type;
    // Value after each quarter-second frame of a 0->4 linear tween lasting 0.5 s, 3 loops.
    std::vector<float> values;
};

TEST_F(TweenTest, LoopTypes) {
    // A frame that lands exactly on a loop boundary shows the end of the finished loop, hence 4
    // and not 0 at 0.5 s for Restart. Yoyo ends at 4 because its third loop runs forwards again,
    // and Incremental adds 4 per loop up to 12.
    const LoopCase cases[] = {
        {LoopType::Restart, {2, 4, 2, 4, 2, 4, 4}},
        {LoopType::Yoyo, {2, 4, 2, 0, 2, 4, 4}},
        {LoopType::Incremental, {2, 4, 6, 8, 10, 12, 12}},
    };
    for (const LoopCase& c : cases) {
        float value = 0.0f;
        int steps = 0, completes = 0;
        Tweens::To([&] { return value; }, [&](float v) { value = v; }, 4.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        for (float expected : c.values) {
            Quarters(1);
            EXPECT_NEAR(value, expected, 1e-4f) << static_cast<int>(c.type);
        }
        // The last loop reports its step as well as the completion.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
    }
}

// The way back replays the same curve in reverse time. An ease applied afresh from 1 down to 0
// would give 0.5625 at 1.25 s instead.
TEST_F(TweenTest, YoyoMirrorsTheEaseOnTheWayBack) {
    float value = 0.0f;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    Quarters(2);
    EXPECT_FLOAT_EQ(value, 0.75f);  // OutQuad going
    Quarters(3);
    EXPECT_FLOAT_EQ(value, 0.9375f);  // time-mirrored: 0.25 s into the way back reads OutQuad(0.75)
    Quarters(3);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTest, SeveralCyclesInOneUpdate) {
    float value = 0.0f;
    int steps = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f)
        .SetEase(Ease::Linear)
        .SetLoops(-1)
        .OnStepComplete([&] { ++steps; });
    // 0.25 s holds two whole cycles of 0.1 s and half of a third, so the step callback runs twice
    // in one update.
    engine.Tick(0.25f);
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    float value = 0.0f;
    int steps = 0, completes = 0;
    Tweener& tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f)
                         .SetLoops(-1, LoopType::Yoyo)
                         .OnStepComplete([&] { ++steps; })
                         .OnComplete([&] { ++completes; });
    const TweenHandle handle = tween;
    Quarters(40);
    EXPECT_EQ(steps, 40);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(handle.IsPlaying());
    EXPECT_TRUE(std::isinf(handle.Duration()));
    // An endless tween has no last loop, so Complete has nothing to go to and leaves it alive.
    handle.Complete();
    EXPECT_TRUE(handle.IsActive());
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroUnscaledOnesRun) {
    float scaled = 0.0f, unscaled = 0.0f;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Quarters(2);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    // At half speed two frames add 0.25 s of game time, while the unscaled tween gets its full 0.5
    // s and finishes.
    Time::SetTimeScale(0.5f);
    Quarters(2);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, DelayedCallRunsOnRealTimeByDefault) {
    Tweens::DelayedCall(0.5f, Note("real"));
    // The false puts this call on scaled time, so it waits while the time scale is 0 and needs
    // another 0.5 s after that.
    Tweens::DelayedCall(0.5f, Note("game"), false);
    Time::SetTimeScale(0.0f);
    Quarters(3);
    EXPECT_EQ(calls, std::vector<std::string>{"real"});
    Time::SetTimeScale(1.0f);
    Quarters(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"real", "game"}));
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, RepeatingDelayedCall) {
    int count = 0;
    const TweenHandle loop = Tweens::DelayedCall(0.5f, [&] { ++count; }).SetLoops(-1);
    // 2.25 s cover the calls at 0.5, 1, 1.5 and 2 s. Without the kill, the next four frames would
    // bring two more.
    Quarters(9);
    EXPECT_EQ(count, 4);
    loop.Kill();
    Quarters(4);
    EXPECT_EQ(count, 4);
}

// The tween starts and finishes within a single frame, so every callback falls into one update.
// Its kill is carried out after the loop, which is why a younger tween still gets its turn before
// "kill".
TEST_F(TweenTest, CallbackOrderAndKillAfterTheLoop) {
    float value = 0.0f;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f)
        .OnStart(Note("start"))
        .OnPlay(Note("play"))
        .OnUpdate(Note("update"))
        .OnStepComplete(Note("step"))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // Created after the first one, so processed after it in the same loop.
    Tweens::DelayedCall(0.25f, Note("later call"));
    Quarters(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "play", "update", "step", "complete", "later call", "kill"}));
}

// The new tween is not touched in the frame that creates it. It then gets the next frame in full,
// which is its whole duration.
TEST_F(TweenTest, TweensCreatedInsideTheLoopWaitForTheNextUpdate) {
    Transform* t = MakeTransform();
    Tweens::DelayedCall(0.25f, [&] { Tweens::MoveX(t, 1.0f, 0.25f).SetEase(Ease::Linear); });
    Quarters(1);
    EXPECT_EQ(t->position().x, 0.0f);
    Quarters(1);
    EXPECT_FLOAT_EQ(t->position().x, 1.0f);
}

TEST_F(TweenTest, PauseRestartAndGoto) {
    float value = 0.0f;
    int starts = 0;
    Tweener& tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0f)
                         .SetEase(Ease::Linear)
                         .SetAutoKill(false)
                         .OnStart([&] { ++starts; });
    const TweenHandle h = tween;
    Quarters(1);
    h.Pause();
    Quarters(2);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    Quarters(3);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_TRUE(h.IsComplete());
    EXPECT_TRUE(h.IsActive());  // kept by SetAutoKill(false)
    // Restart rewinds and writes the start value at once. It does not fire OnStart again, so
    // `starts` stays at 1 to the end.
    h.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    Quarters(2);
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_FLOAT_EQ(h.ElapsedPercentage(), 0.5f);
    h.Goto(0.75f);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, SettingsFreezeAfterTheFirstUpdate) {
    float value = 0.0f;
    Tweener& tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    Quarters(1);
    // These calls are ignored without an error: the tween keeps one loop and no delay and ends at
    // 0.5 s as first set up.
    tween.SetLoops(5).SetDelay(3.0f).SetRelative();
    EXPECT_EQ(tween.Loops(), 1);
    EXPECT_EQ(tween.Delay(), 0.0f);
    // Taken while the tween lives, because a handle can still be asked after it has died and a
    // plain reference cannot be relied on then.
    const TweenHandle handle = tween;
    Quarters(1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(handle.IsActive());
}

}  // namespace
}  // namespace kestrel::test
