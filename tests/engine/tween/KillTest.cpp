/*
 * Checks the ways a tween can end: killed, completed, taken down with its target or its engine,
 * and what callbacks and old handles do then. Fixture tests create tweens, step the engine in
 * quarter-second frames and compare the recorded calls and the animated values. The allocation
 * operators are replaced for the whole test program and count into a shared counter while a flag
 * is set. The last test uses them to show that running tweens settle into updates without heap
 * use; it resets the counter, sets the flag, and clears it again before comparing.
 */
#include <cstdlib>
#include <new>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"

namespace {
// Counts heap allocations while a test asks for it.
bool g_countAllocations = false;
// Both globals have constant initialisers, so they are ready even if a static constructor
// elsewhere allocates before main.
std::size_t g_allocations = 0;
}  // namespace

namespace {
void* CountedAlloc(std::size_t size) noexcept {
    if (g_countAllocations) ++g_allocations;
    // malloc(0) may return null, which CountedAllocOrThrow would take for exhausted memory and
    // turn into bad_alloc, so a request for zero bytes asks for one.
    return std::malloc(size == 0 ? 1 : size);
}
void* CountedAllocOrThrow(std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Every plain form is replaced, so that allocation and release always pair up.
void* operator new(std::size_t size) { return CountedAllocOrThrow(size); }
void* operator new[](std::size_t size) { return CountedAllocOrThrow(size); }
// The nothrow forms pass a null on to the caller. Through the throwing helper a failure would end
// the program, since no exception may leave a noexcept function.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The sized forms can ignore the size, because free finds the extent of a malloc block itself.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace kestrel::test {
namespace {

// One quarter into the first of two loops, OutQuad has x at 5 * 0.4375 = 2.1875. Kill(true) jumps
// to 5 and notes "complete" but no "step", although loops were skipped; Kill(false) leaves x where
// it was. The extra frame afterwards would reveal a tween that still writes.
TEST_F(TweenTest, KillCompleteWritesTheEndAndFiresOnCompleteOnly) {
    for (bool complete : {false, true}) {
        calls.clear();
        Transform* t = MakeTransform();
        Tweener& tween = Tweens::MoveX(t, 5.0f, 1.0f)
                             .SetLoops(2)
                             .OnStepComplete(Note("step"))
                             .OnComplete(Note("complete"))
                             .OnKill(Note("kill"));
        Quarters(1);
        tween.Kill(complete);
        Quarters(1);
        if (complete) {
            EXPECT_EQ(t->position().x, 5.0f);
            EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
        } else {
            EXPECT_LT(t->position().x, 5.0f);
            EXPECT_EQ(calls, std::vector<std::string>{"kill"});
        }
    }
}

// Eight quarters are two seconds, twice the delay, so a call that was still pending would have
// fired by the time of the check.
TEST_F(TweenTest, KilledDelayedCallNeverCallsBackButCompleteWithCallbacksDoes) {
    Tweens::DelayedCall(1.0f, Note("killed")).Kill(true);
    Tweens::DelayedCall(1.0f, Note("completed")).Complete();
    Tweens::DelayedCall(1.0f, Note("completed with callbacks")).Complete(true);
    Quarters(8);
    EXPECT_EQ(calls, std::vector<std::string>{"completed with callbacks"});
}

TEST_F(TweenTest, KillCompleteOnAnEndlessTweenJustKillsIt) {
    Transform* t = MakeTransform();
    Tweener& spin = Tweens::MoveX(t, 5.0f, 1.0f).SetLoops(-1).OnComplete(Note("complete"));
    Quarters(1);
    const float x = t->position().x;
    // With endless loops there is no end value to jump to, so asking for completion changes
    // nothing: x keeps its exact value and OnComplete stays silent.
    spin.Kill(true);
    EXPECT_EQ(t->position().x, x);
    EXPECT_TRUE(calls.empty());
}

// The first tween is older and runs first, so its kill reaches the second before that one has had
// its turn in the same loop. The second is then skipped, which leaves b at 0, and its OnKill runs
// after the loop, when its own handle already reports it as inactive.
TEST_F(TweenTest, KillsInsideTheLoopAreDeferredToItsEnd) {
    float a = 0.0f, b = 0.0f;
    TweenHandle second;
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).OnUpdate([&] {
        calls.push_back("first update");
        second.Kill();
        Tweens::Kill(42);  // already dying: not matched again
    });
    second = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f)
                 .SetId(42)
                 .OnUpdate(Note("second update"))
                 .OnKill([&] { calls.push_back(second.IsActive() ? "second killed, active" : "second killed"); });
    Quarters(1);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first update", "second killed"}));
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, KillAndIsTweeningByTargetAndId) {
    Transform* t = MakeTransform();
    FakeGraphic* image = GameObject::Create("image")->AddComponent<FakeGraphic>();
    Tweens::MoveX(t, 1.0f, 1.0f);
    Tweens::Scale(t, 2.0f, 1.0f).SetId("pop");
    Tweens::Fade(image, 0.0f, 1.0f).SetId(7);
    Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(image);
    Quarters(1);
    // A shortcut's target is the component it animates, not its game object.
    EXPECT_FALSE(Tweens::IsTweening(t->gameObject()));
    EXPECT_EQ(Tweens::Kill(t->gameObject()), 0);
    EXPECT_TRUE(Tweens::IsTweening(t));
    EXPECT_TRUE(Tweens::IsTweening("pop"));
    EXPECT_EQ(Tweens::Kill("pop"), 1);
    // Completing the fade also ends it, which is why the following Kill(image) finds just the
    // generic tween that was given the image as its target. What KillAll still finds is the MoveX.
    EXPECT_EQ(Tweens::Complete(7), 1);
    EXPECT_EQ(image->color().a, 0.0f);
    EXPECT_EQ(Tweens::Kill(image), 1);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheTweenDies) {
    Transform* t = MakeTransform();
    const TweenHandle h = Tweens::MoveX(t, 1.0f, 0.25f);
    TweenHandle copy = h;
    Quarters(2);
    EXPECT_FALSE(h.IsActive());
    // Calls through a dead handle do nothing and queries give neutral values. A Restart or Goto
    // that got through would move x away from 1.
    h.Kill(true);
    h.Restart();
    h.Goto(0.1f);
    EXPECT_EQ(h.Elapsed(), 0.0f);
    EXPECT_EQ(t->position().x, 1.0f);
    // A new tween reusing the slot is not reachable through the old handle.
    const TweenHandle fresh = Tweens::MoveY(t, 1.0f, 1.0f);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(copy.IsActive());
    EXPECT_FALSE(copy == fresh);
    copy.Reset();
    EXPECT_FALSE(copy.IsActive());
}

// A plain TEST, since the fixture would hold an engine of its own for the whole test, and here the
// first engine has to be gone before the second is made.
TEST(TweenHandleTest, HandlesDoNotReachIntoALaterEngine) {
    TweenHandle old;
    {
        Engine engine(1);
        old = Tweens::DelayedCall(1.0f, [] {});
        EXPECT_TRUE(old.IsActive());
    }
    EXPECT_FALSE(old.IsActive());
    Engine engine(2);
    const TweenHandle now = Tweens::DelayedCall(1.0f, [] {});
    EXPECT_TRUE(now.IsActive());
    EXPECT_FALSE(old.IsActive());
}

// The destroy takes effect at the end of the second frame, at 0.5 s, so both calls due at 0.75 s
// are dropped: one through its target, the other through its link alone. A sequence goes down with
// the target of its nested tween. OnKill still runs, in order of creation, while OnComplete of the
// move does not.
TEST_F(TweenTest, DestroyedTargetsKillTheirTweensSilently) {
    GameObject* go = GameObject::Create("doomed");
    Transform* t = go->transform();
    FakeGraphic* image = go->AddComponent<FakeGraphic>();
    float closure = 0.0f;
    Tweens::MoveX(t, 4.0f, 1.0f).OnComplete(Note("move complete")).OnKill(Note("move killed"));
    Tweens::Fade(image, 0.0f, 1.0f).OnKill(Note("fade killed"));
    Tweens::DelayedCall(go->transform(), 0.75f, Note("owned call"));
    Tweens::DelayedCall(t, 0.75f, Note("linked call")).SetTarget(nullptr).SetLink(image);
    Tweens::Sequence().Append(Tweens::ScaleX(t, 3.0f, 1.0f)).OnKill(Note("sequence killed"));
    // Touches no target, so it keeps running.
    Tweens::To([&] { return closure; }, [&](float v) { closure = v; }, 1.0f, 1.0f).OnComplete(Note("closure complete"));
    Quarters(1);
    Object::Destroy(go);
    Quarters(1);  // destroyed at the end of this frame, after the tweens ran
    EXPECT_TRUE(calls.empty());
    Quarters(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"move killed", "fade killed", "sequence killed", "closure complete"}));
    EXPECT_EQ(closure, 1.0f);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, ShortcutOnAMissingTargetDiesAtItsFirstUpdate) {
    Tweens::Move(nullptr, {1, 1, 1}, 1.0f).OnKill(Note("killed")).OnStart(Note("started"));
    // The cast tells Fade which component type the null stands for.
    Tweens::Fade(static_cast<FakeGraphic*>(nullptr), 0.0f, 1.0f).OnKill(Note("fade killed"));
    Quarters(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"killed", "fade killed"}));
}

TEST_F(TweenTest, CallbackExceptionsAreLoggedAndTheTweenGoesOn) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error) errors.push_back(message);
    });
    int updates = 0;
    Tweens::DelayedCall(0.25f, [] { throw std::runtime_error("boom"); }).OnComplete(Note("complete"));
    Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.5f).OnUpdate([&] {
        ++updates;
        throw std::runtime_error("again");
    });
    Quarters(2);
    // The sink refers to the local `errors`, so it is removed before the checks; a failing ASSERT
    // returns early and would otherwise leave it installed.
    Log::SetSink(nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});
    EXPECT_EQ(updates, 2);
    // One "boom" from the delayed call plus one "again" for each of the two frames of the 0.5 s
    // tween. The delayed call is older, so its message comes first.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(TweenTest, SteadyStateUpdatesAllocateNothing) {
    std::vector<Transform*> transforms;
    for (int i = 0; i < 500; ++i) transforms.push_back(MakeTransform());
    for (int i = 0; i < 2000; ++i) {
        // 500 is a multiple of 5, so a transform gets the same kind of tween all four times it
        // comes up, and there are 400 tweens of each kind.
        Transform* t = transforms[static_cast<std::size_t>(i % 500)];
        switch (i % 5) {
            case 0: Tweens::MoveX(t, 3.0f, 2.0f).SetLoops(-1, LoopType::Yoyo); break;
            case 1:
                Tweens::LocalRotate(t, {0, 360, 0}, 4.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear).SetLoops(-1);
                break;
            case 2:
                Tweens::Sequence()
                    .Append(Tweens::Scale(t, 1.2f, 0.6f).SetEase(Ease::InOutQuad))
                    .Append(Tweens::Scale(t, 1.0f, 0.6f))
                    .SetLoops(-1);
                break;
            case 3: Tweens::ShakePosition(t, 3.0f, 0.5f).SetLoops(-1); break;
            default: Tweens::DelayedCall(0.3f, [] {}).SetLoops(-1); break;
        }
    }
    // Three uncounted frames let the tweens start, so that what they set up on their first updates
    // stays out of the count.
    engine.TickFrames(3);
    g_allocations = 0;
    g_countAllocations = true;
    engine.TickFrames(120);
    // Counting stops before the checks, as a failing expectation allocates its message.
    g_countAllocations = false;
    EXPECT_EQ(g_allocations, 0u);
    // Each sequence counts once and its two nested scales not at all, so the total is the 2000
    // loop passes.
    EXPECT_EQ(Tweens::TotalPlayingTweens(), 2000);
}

}  // namespace
}  // namespace kestrel::test
