/*
 * Checks how sequences place their items in time, loop, delay and own the tweens put into them.
 * Each test builds a sequence, steps the engine and compares values or recorded calls with a
 * timeline worked out by hand. Marker tweens animate nothing and serve to record when an item
 * starts. A sequence has to be filled before its first update, because later additions are
 * refused.
 */
#include "TweenTestSupport.h"

namespace kestrel::test {
namespace {

// A linear float tween that notes "name@start" when it starts, with the time it started.
class SequenceTest : public TweenTest {
protected:
    // The time is noted in quarters of a second, rounded to the nearest whole, so a start at 0.75
    // s reads "@3". The name is captured by value because the callback runs long after this call
    // has returned.
    Tweener& Marker(const std::string& name, float duration) {
        return Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, duration).OnStart([this, name] {
            calls.push_back(name + "@" + std::to_string(static_cast<int>(std::lround(Time::time() * 4.0f))));
        });
    }
};

TEST_F(SequenceTest, PlacementOfAppendJoinInsertAndIntervals) {
    kestrel::Sequence& s = Tweens::Sequence();
    s.Append(Marker("a", 0.5f))         // 0 .. 0.5
        .AppendInterval(0.5f)           // 0.5 .. 1.0
        .Join(Marker("joined", 0.25f))  // at the start of the interval: 0.5
        .Append(Marker("b", 0.25f))     // 1.0
        .Insert(0.25f, Marker("c", 1.0f))
        .AppendCallback(Note("callback"))  // at the end so far: 1.25
        .PrependInterval(0.25f);           // shifts everything by a quarter
    // Before the shift both "b" (1.0 + 0.25) and "c" (0.25 + 1.0) end at 1.25; the prepended
    // quarter makes it 1.5.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Quarters(8);
    // Start times in quarters of a second, in the order they fired.
    EXPECT_EQ(calls, (std::vector<std::string>{"a@1", "c@2", "joined@3", "b@5", "callback"}));
}

// Each item reads its start when its turn comes, not when it is appended. At 0.75 s the second is
// halfway, z = 2. The relative third adds 1 to the x of 2 it finds and ends at 3.
TEST_F(SequenceTest, ChainedAppendsOnOnePropertyContinueFromEachOther) {
    Transform* t = MakeTransform();
    Tweens::Sequence()
        .Append(Tweens::MoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::Move(t, {2, 0, 4}, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(t, 1.0f, 0.5f).SetRelative().SetEase(Ease::Linear));
    Quarters(3);
    ExpectVec3Near(t->position(), {2, 0, 2});
    Quarters(3);
    ExpectVec3Near(t->position(), {3, 0, 4});
}

// A prepended delay becomes part of the loop, so the second pass rewinds to 0 and waits again.
// Otherwise the wait happens once, and the second pass starts moving right after the first.
TEST_F(SequenceTest, SetDelayRepeatsOnEveryLoopUnlessOneTime) {
    for (bool prepended : {true, false}) {
        float value = 0.0f;
        Tweens::Sequence()
            .Append(Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
            .SetDelay(0.5f, prepended)
            .SetLoops(2);
        std::vector<float> seen;
        for (int i = 0; i < 6; ++i) {
            Quarters(1);
            seen.push_back(value);
        }
        if (prepended) {
            EXPECT_EQ(seen, (std::vector<float>{0, 0, 0.5f, 1, 0, 0}));
        } else {
            EXPECT_EQ(seen, (std::vector<float>{0, 0, 0.5f, 1, 0.5f, 1}));
        }
        // In the prepended case the sequence is still running at 1.5 s of 2 s. It must go before
        // `value` leaves scope, since its setter writes there.
        Tweens::KillAll();
    }
}

TEST_F(SequenceTest, CallbacksFireOncePerLoop) {
    int atStart = 0, inMiddle = 0, steps = 0;
    Tweens::Sequence()
        .AppendCallback([&] { ++atStart; })
        .AppendInterval(0.5f)
        .InsertCallback(0.25f, [&] { ++inMiddle; })
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; });
    // Exactly 0.5 s is the end of the first loop. The callback at the start of the second has not
    // fired yet.
    Quarters(2);
    EXPECT_EQ(atStart, 1);
    EXPECT_EQ(inMiddle, 1);
    // Uneven steps cross the loop boundaries in the middle of frames.
    for (int i = 0; i < 4; ++i) engine.Tick(0.3f);
    EXPECT_EQ(atStart, 3);
    EXPECT_EQ(inMiddle, 3);
    EXPECT_EQ(steps, 3);

    // Several whole loops inside one update each fire their callback.
    int quick = 0;
    Tweens::Sequence().AppendInterval(0.1f).InsertCallback(0.02f, [&] { ++quick; }).SetLoops(-1);
    engine.Tick(0.25f);
    // The callback is passed at 0.02, 0.12 and 0.22 s.
    EXPECT_EQ(quick, 3);
}

TEST_F(SequenceTest, EndlessPulseWithRestartGoesBackToTheStart) {
    Transform* t = MakeTransform();
    const TweenHandle pulse = Tweens::Sequence()
                                  .Append(Tweens::Scale(t, 1.2f, 0.5f).SetEase(Ease::InOutQuad))
                                  .Append(Tweens::Scale(t, 1.0f, 0.5f).SetEase(Ease::InOutQuad))
                                  .SetLoops(-1);
    Quarters(2);
    EXPECT_NEAR(t->localScale().x, 1.2f, 1e-5f);
    Quarters(3);  // 1.25 s: a quarter into the second loop
    // The second loop starts from scale 1 again, and InOutQuad is at 0.5 halfway through its 0.5
    // s, which gives 1.1.
    EXPECT_NEAR(t->localScale().x, 1.0f + 0.2f * 0.5f, 1e-5f);
    Quarters(40);
    EXPECT_TRUE(pulse.IsPlaying());
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
    float value = 0.0f;
    int marks = 0;
    Tweens::Sequence()
        .Append(Tweens::To([&] { return value; }, [&](float v) { value = v; }, 4.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] { ++marks; })
        .SetLoops(2, LoopType::Yoyo);
    // At 1.25 s the way back has reached position 0.75, so the value is 3 and the callback at 0.5
    // has not been crossed a second time.
    Quarters(5);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(marks, 1);
    Quarters(3);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(marks, 2);  // crossed again on the way back
}

// Once appended, a tween can no longer be found or killed by its target. Its handle stays active,
// but only the end of the sequence ends it.
TEST_F(SequenceTest, NestedTweensLeaveTheRegistry) {
    Transform* t = MakeTransform();
    Tweener& nested = Tweens::MoveX(t, 1.0f, 1.0f);
    const TweenHandle inner = nested;
    const TweenHandle outer = Tweens::Sequence().Append(nested);
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_EQ(Tweens::Kill(t), 0);
    inner.Kill();  // ignored: nested tweens die with their sequence
    Quarters(1);
    EXPECT_GT(t->position().x, 0.0f);
    EXPECT_TRUE(inner.IsActive());
    outer.Kill();
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, LateAdditionsAndEmptySequencesAreRefused) {
    Transform* t = MakeTransform();
    kestrel::Sequence& s = Tweens::Sequence().Append(Tweens::MoveX(t, 1.0f, 1.0f));
    Quarters(1);
    Tweener& late = Tweens::MoveY(t, 1.0f, 0.5f);
    s.Append(late);
    // The refused tween is not swallowed; it remains a tween of its own.
    EXPECT_FALSE(late.IsSequenced());
    EXPECT_EQ(s.itemCount(), 1u);

    // An interval adds time but nothing to play, so this sequence is gone after the first frame,
    // long before its one second is over.
    const TweenHandle empty = Tweens::Sequence().AppendInterval(1.0f);
    Quarters(1);
    EXPECT_FALSE(empty.IsActive());
}

// Each loop builds on the end of the one before: at 0.75 s that is 1 + 0.5, and after three loops
// 3.
TEST_F(SequenceTest, IncrementalSequenceAccumulates) {
    float value = 0.0f;
    Tweens::Sequence()
        .Append(Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(3, LoopType::Incremental);
    Quarters(3);
    EXPECT_FLOAT_EQ(value, 1.5f);
    Quarters(3);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

}  // namespace
}  // namespace kestrel::test
