/*
 * Tests the animator's state machine by stepping an engine frame by frame and checking state
 * names, clip times, parameters and fired events. Most tests share a fixture with a robot object,
 * a model child and an animator running the Fighter controller; some swap in a small controller of
 * their own to single out one rule. Expected times are worked out from frames of 1/60 s, and a few
 * tests call Advance to step the animator directly by a chosen time. The last test needs no
 * engine: it feeds faulty descriptions to the builder and checks the error text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kestrel {
namespace {

// The step that one frame of TickFrames is expected to take; the frame counts in these tests rest
// on it.
constexpr float kFrame = 1.0f / 60.0f;

// Notes the name before calling the handler, so an event is on record even when its handler
// restarts the animator.
class EventRecorder : public Behaviour {
public:
    void OnAnimationEvent(const std::string& eventName) override {
        events.push_back(eventName);
        if (onEvent) onEvent(eventName);
    }
    std::vector<std::string> events;
    std::function<void(const std::string&)> onEvent;
};

// A fighter much like the game's robots: idle and run loops, a punch that plays once and
// lands a hit halfway, a fall reachable from anywhere.
std::shared_ptr<const AnimatorController> Fighter() {
    // Events belong to the state named before them, and conditions, durations and exit times to
    // the transition before them, so the order of the calls matters. Idle is declared first and is
    // the state the animator starts in. A `false` after the length makes a clip that does not
    // loop.
    return AnimatorControllerBuilder("Fighter")
        .Bool("Running")
        .Bool("Falling")
        .Trigger("Punch")
        .Trigger("Kick")
        .Float("Speed")
        .State("Idle", 1.0f)
        .Event(0.0f, "IdleStart")
        .State("Run", 0.5f)
        .Event(0.5f, "Step")
        .State("Punch", 0.5f, false)
        .Event(0.5f, "Hit")
        .Event(1.0f, "PunchEnd")
        .State("Kick", 0.5f, false)
        .State("Fall", 1.0f, false)
        .State("Sprint", 0.5f)
        .Transition("Idle", "Run")
        .If("Running")
        .Transition("Run", "Idle")
        .IfNot("Running")
        .Transition("Run", "Sprint")
        .Greater("Speed", 5.0f)
        .Transition("Sprint", "Run")
        .Less("Speed", 5.0f)
        .Transition("Idle", "Kick")
        .If("Kick")
        .Transition("Kick", "Idle")
        .ExitTime(1.0f)
        .AnyState("Punch")
        .If("Punch")
        .Duration(0.1f)
        .Transition("Punch", "Idle")
        .ExitTime(1.0f)
        .AnyState("Fall")
        .If("Falling")
        .Build();
}

// The animator sits on a child of the root, so tests can check both what reaches a parent and what
// happens when a parent is deactivated.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        Log::SetSink([this](LogLevel level, const std::string& message) {
            if (level != LogLevel::Info) messages.push_back(message);
        });
        root = GameObject::Create("Robot");
        model = GameObject::Create("Model", root->transform());
        animator = model->AddComponent<Animator>(Fighter());
        ASSERT_TRUE(animator->controller());
    }
    void TearDown() override { Log::SetSink(nullptr); }

    Engine engine{1};
    GameObject* root = nullptr;
    GameObject* model = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> messages;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndFollowsBoolsAndFloats) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    engine.TickFrames(30);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);

    animator->SetBool("Running", true);
    engine.TickFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_EQ(animator->previousStateName(), "Idle");
    // The frame that takes a transition also plays in the new state, so one frame is already on
    // its clock.
    EXPECT_NEAR(animator->timeInState(), kFrame, 1e-6f);

    struct Step {
        float speed;
        const char* state;
    };
    // Both speed tests are strict, so exactly 5.0 satisfies neither and the current state holds:
    // Run stays Run on the first step and Sprint stays Sprint on the third.
    for (const Step& s : {Step{5.0f, "Run"}, Step{5.5f, "Sprint"}, Step{5.0f, "Sprint"}, Step{4.9f, "Run"}}) {
        animator->SetFloat("Speed", s.speed);
        engine.TickFrames(1);
        EXPECT_EQ(animator->currentStateName(), s.state) << "speed " << s.speed;
    }

    animator->SetBool("Running", false);
    engine.TickFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Running"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 4.9f);
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionAndTheClipReturnsAtItsExitTime) {
    animator->SetTrigger("Punch");
    // Setting a trigger just arms it; the state changes on the next tick, and GetBool reads
    // whether it is still pending.
    EXPECT_TRUE(animator->GetBool("Punch"));
    engine.TickFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Punch");
    EXPECT_FALSE(animator->GetBool("Punch"));
    EXPECT_FLOAT_EQ(animator->transitionDuration(), 0.1f);

    // 0.5 s clip: still punching after 29 frames, back to idle on the 30th, and it stays there.
    engine.TickFrames(28);
    EXPECT_EQ(animator->currentStateName(), "Punch");
    engine.TickFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // Another full second in idle shows that the used trigger does not start a second punch.
    engine.TickFrames(60);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, UnconsumedTriggerWaitsForATransitionThatTestsIt) {
    animator->SetBool("Running", true);
    engine.TickFrames(1);
    // Only idle kicks; the trigger waits through the run.
    animator->SetTrigger("Kick");
    engine.TickFrames(20);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_TRUE(animator->GetBool("Kick"));
    // One frame goes from Run through Idle to Kick, so the animator can take more than one
    // transition in a tick. The waiting trigger is used up by the second of them.
    animator->SetBool("Running", false);
    engine.TickFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Kick");
    EXPECT_FALSE(animator->GetBool("Kick"));

    // The kick ends after its 0.5 s and returns to idle, which lets the run start again. This time
    // the trigger is withdrawn before the run ends, so the same way back stops at idle.
    engine.TickFrames(30);
    animator->SetBool("Running", true);
    engine.TickFrames(1);
    animator->SetTrigger("Kick");
    animator->ResetTrigger("Kick");
    animator->SetBool("Running", false);
    engine.TickFrames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnDestinationUnlessAllowed) {
    animator->SetBool("Falling", true);
    engine.TickFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Fall");
    // "Falling" stays true, so the any-state condition holds on each of these frames. Were the
    // fall allowed to enter itself, its clock would keep going back to the start.
    engine.TickFrames(30);
    EXPECT_EQ(animator->currentStateName(), "Fall");
    // The frame that switched played in the new state too.
    EXPECT_NEAR(animator->normalizedTime(), 31.0f / 60.0f, 1e-4f);

    auto restarting = AnimatorControllerBuilder("Restart")
                          .Trigger("Hit")
                          .State("Idle", 1.0f)
                          .State("Flinch", 1.0f, false)
                          .AnyState("Flinch")
                          .If("Hit")
                          .ToSelf()
                          .Build();
    ASSERT_TRUE(restarting);
    animator->SetController(restarting);
    animator->SetTrigger("Hit");
    engine.TickFrames(30);
    EXPECT_EQ(animator->currentStateName(), "Flinch");
    EXPECT_NEAR(animator->normalizedTime(), 30.0f / 60.0f, 1e-4f);
    // With ToSelf the same state is entered again: the clock drops from 30 frames to the single
    // frame just played.
    animator->SetTrigger("Hit");
    engine.TickFrames(1);
    EXPECT_NEAR(animator->normalizedTime(), 1.0f / 60.0f, 1e-4f);
}

// The transition needs both its bool and its exit point, and the exit point counts at the moment
// it is crossed. Setting the bool at 0.6 is too late for the crossing at 0.5, so the wave waits
// for the one at 1.5.
TEST_F(AnimatorTest, ExitTimeOfALoopComesRoundOncePerLoop) {
    auto waving = AnimatorControllerBuilder("Wave")
                      .Bool("Wave")
                      .State("Idle", 1.0f)
                      .State("Wave", 1.0f)
                      .Transition("Idle", "Wave")
                      .If("Wave")
                      .ExitTime(0.5f)
                      .Build();
    ASSERT_TRUE(waving);
    animator->SetController(waving);
    engine.TickFrames(36);  // 0.6 of the loop: this loop's exit point has passed
    animator->SetBool("Wave", true);
    engine.TickFrames(53);  // 1.483
    EXPECT_EQ(animator->currentStateName(), "Idle");
    engine.TickFrames(1);  // crosses 1.5 mid-frame; the rest of the frame plays in the new state
    EXPECT_EQ(animator->currentStateName(), "Wave");
    // Ninety frames are exactly 1.5 loops, so no time is left over and the new state is expected
    // at 0.
    EXPECT_NEAR(animator->normalizedTime(), 90.0f / 60.0f - 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, EventsFireOncePerCrossingToTheObjectAndItsParents) {
    auto* onModel = model->AddComponent<EventRecorder>();
    auto* onRoot = root->AddComponent<EventRecorder>();
    auto* disabled = model->AddComponent<EventRecorder>();
    // A disabled component still receives events, as the check on it below shows; what counts is
    // its place, on the animator's object or above it.
    disabled->SetEnabled(false);
    auto* onChild = GameObject::Create("Child", model->transform())->AddComponent<EventRecorder>();
    auto* onSibling = GameObject::Create("Other", root->transform())->AddComponent<EventRecorder>();

    // An event at 0.0 fires on the first frame after the state is entered.
    engine.TickFrames(1);
    EXPECT_EQ(onModel->events, (std::vector<std::string>{"IdleStart"}));
    EXPECT_EQ(onRoot->events, onModel->events);
    EXPECT_EQ(disabled->events, onModel->events);
    EXPECT_TRUE(onChild->events.empty());
    EXPECT_TRUE(onSibling->events.empty());

    // A loop a second: one more "IdleStart" as each loop wraps, none in between.
    engine.TickFrames(58);
    EXPECT_EQ(onModel->events.size(), 1u);
    engine.TickFrames(1);
    EXPECT_EQ(onModel->events.size(), 2u);

    // A punch: the hit halfway and the end mark just before it leaves at its exit time, then
    // idle starts afresh.
    onModel->events.clear();
    animator->SetTrigger("Punch");
    // The frame that starts the punch counts toward its 0.5 s, so the 30th frame reaches the end.
    // That one frame fires the end mark, takes the exit and fires the start event of idle, though
    // idle has had no time of its own yet.
    engine.TickFrames(30);
    EXPECT_EQ(onModel->events, (std::vector<std::string>{"Hit", "PunchEnd", "IdleStart"}));
    EXPECT_EQ(animator->currentStateName(), "Idle");

    // One long step over several run loops fires each crossing.
    onModel->events.clear();
    // The bool must be set before the long step, or the run would leave for idle at once through
    // its IfNot transition. The next step event would come at 2.5 loops, just past the 2.4
    // reached.
    animator->SetBool("Running", true);
    animator->Play("Run");
    animator->Advance(1.2f);  // 2.4 loops of the run: steps at 0.5 and 1.5
    EXPECT_EQ(onModel->events, (std::vector<std::string>{"Step", "Step"}));
}

TEST_F(AnimatorTest, EventsAreNotSkippedByLargeFramesOrRepeatedByTinyOnes) {
    auto* rec = model->AddComponent<EventRecorder>();
    animator->SetTrigger("Punch");
    engine.TickFrames(1);
    // Drops whatever the first frame fired, so that the list holds events of the small steps
    // alone.
    rec->events.clear();
    // Tiny steps straddling the hit fire it exactly once.
    for (int i = 0; i < 300; ++i) animator->Advance(0.001f);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"Hit"}));
    rec->events.clear();
    // Playing the state that is already current starts it again from 0, which lets the hit fire a
    // second time.
    animator->Play("Punch");
    engine.Tick(0.3f);  // one frame jumps over the hit
    EXPECT_EQ(rec->events, (std::vector<std::string>{"Hit"}));
}

TEST_F(AnimatorTest, HandlerThatRestartsTheAnimatorStopsTheStepInProgress) {
    auto* rec = model->AddComponent<EventRecorder>();
    rec->onEvent = [this](const std::string& name) {
        if (name == "Hit") animator->Play("Fall");
    };
    animator->Play("Punch");
    // The hit comes at 0.25 s of this 0.4 s step. The handler's Play takes effect at once and the
    // remaining 0.15 s is dropped, not played in the fall, which is why its time is expected to be
    // 0.
    animator->Advance(0.4f);
    EXPECT_EQ(animator->currentStateName(), "Fall");
    EXPECT_NEAR(animator->normalizedTime(), 0.0f, 1e-6f);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"Hit"}));
}

TEST_F(AnimatorTest, SpeedTimeScaleAndUpdateMode) {
    animator->SetSpeed(2.0f);
    // Fifteen frames are 0.25 s, played at double speed as 0.5 s of the one second clip.
    engine.TickFrames(15);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);

    animator->SetSpeed(1.0f);
    Time::SetTimeScale(0.0f);
    animator->SetTrigger("Punch");
    // With time stopped, neither the clip nor the state machine moves, even with a trigger
    // pending. The trigger is kept, and the first frame on unscaled time takes it.
    engine.TickFrames(10);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-4f);

    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    engine.TickFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Punch");
    // The time scale is set through a static call and is not part of the animator, so it is put
    // back here.
    Time::SetTimeScale(1.0f);

    // Negative, infinite and NaN speeds are expected to hold the clip still: nothing plays
    // backwards, and no bad value gets into the clock.
    for (float bad : {-1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        animator->SetSpeed(bad);
        const float before = animator->normalizedTime();
        engine.TickFrames(5);
        EXPECT_FLOAT_EQ(animator->normalizedTime(), before) << bad;
    }
    // An absurd speed still finishes the frame, with events and transitions bounded.
    auto* rec = model->AddComponent<EventRecorder>();
    animator->SetSpeed(1e30f);
    engine.TickFrames(1);
    EXPECT_LE(rec->events.size(), 64u);
}

TEST_F(AnimatorTest, DisablingFreezesAndDeactivatingResets) {
    animator->SetBool("Running", true);
    engine.TickFrames(10);
    animator->SetEnabled(false);
    // Disabling the component keeps its state, and playback goes on from the same point once it is
    // enabled again.
    const float frozen = animator->normalizedTime();
    engine.TickFrames(10);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), frozen);
    animator->SetEnabled(true);
    engine.TickFrames(1);
    EXPECT_GT(animator->normalizedTime(), frozen);

    // Deactivating an object, here a parent of the model, resets both state and parameters. The
    // checks follow without a tick, so the reset must be complete by the time the object is active
    // again.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool("Running"));

    animator->SetKeepStateOnDisable(true);
    // The reset above cleared this bool, so it is set again before the run can be entered.
    animator->SetBool("Running", true);
    engine.TickFrames(1);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "Run");
    EXPECT_TRUE(animator->GetBool("Running"));
}

TEST_F(AnimatorTest, PlayAndBadNamesAreHandledWithoutSideEffects) {
    // Play acts at once, with no tick needed, and the second argument is a fraction of the clip:
    // 0.25 is a quarter of the way in. It also switches without a blend, so no transition is
    // reported.
    animator->Play("Fall", 0.25f);
    EXPECT_EQ(animator->currentStateName(), "Fall");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    EXPECT_TRUE(animator->HasState("Run"));
    EXPECT_FALSE(animator->HasState("Swim"));
    EXPECT_FALSE(animator->IsInTransition());

    // An unknown state name leaves the current state alone.
    animator->Play("Swim");
    EXPECT_EQ(animator->currentStateName(), "Fall");
    messages.clear();
    for (int i = 0; i < 3; ++i) {
        animator->SetBool("Flying", true);
        animator->SetTrigger("Running");  // a bool, not a trigger
    }
    // Six bad calls give two messages, one for each misused name, so a mistake made every frame
    // does not flood the log.
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("'Flying' does not exist"), std::string::npos) << messages[0];
    EXPECT_FALSE(animator->GetBool("Running"));

    // An animator without a controller accepts the same calls and ticks, and reports an empty name
    // and the index -1.
    GameObject* bare = GameObject::Create("Bare");
    auto* empty = bare->AddComponent<Animator>();
    empty->SetBool("Running", true);
    empty->Play("Idle");
    engine.TickFrames(1);
    EXPECT_EQ(empty->currentStateName(), "");
    EXPECT_EQ(empty->currentState(), -1);
}

TEST(AnimatorControllerBuilderTest, InconsistentDescriptionsAreRejectedWithAClearMessage) {
    // The faults below are deliberate, so their log output is swallowed. This test has no fixture
    // and must remove the sink itself at the end.
    Log::SetSink([](LogLevel, const std::string&) {});
    struct Case {
        const char* expected;
        std::function<void(AnimatorControllerBuilder&)> describe;
    };
    // Each case pairs a fragment of the expected message with a description that contains that
    // fault. The fragment quotes the wrong name where there is one, so the test also checks that
    // the message points to it.
    const std::vector<Case> cases = {
        {"has no state", [](auto& b) { b.Bool("A"); }},
        {"unknown state 'Rnu'", [](auto& b) { b.Bool("A").State("Idle", 1).Transition("Idle", "Rnu").If("A"); }},
        {"unknown parameter 'B'",
         [](auto& b) { b.Bool("A").State("Idle", 1).State("Run", 1).Transition("Idle", "Run").If("B"); }},
        {"tests float 'S' with If",
         [](auto& b) { b.Float("S").State("I", 1).State("R", 1).Transition("I", "R").If("S"); }},
        {"tests trigger 'T' with IfNot",
         [](auto& b) { b.Trigger("T").State("I", 1).State("R", 1).Transition("I", "R").IfNot("T"); }},
        {"tests bool 'A' with Greater",
         [](auto& b) { b.Bool("A").State("I", 1).State("R", 1).Transition("I", "R").Greater("A", 1); }},
        {"cannot have an exit time", [](auto& b) { b.State("I", 1).AnyState("I").ExitTime(0.5f); }},
        {"neither a condition nor an exit time", [](auto& b) { b.State("I", 1).State("R", 1).Transition("I", "R"); }},
        {"clip length above 0", [](auto& b) { b.State("I", 0.0f); }},
        {"declared twice", [](auto& b) { b.State("I", 1).State("I", 2); }},
        {"outside 0..1", [](auto& b) { b.State("I", 1).Event(1.5f, "Late"); }},
        {"before any transition", [](auto& b) { b.Bool("A").If("A").State("I", 1); }},
        {"default state 'Z'", [](auto& b) { b.State("I", 1).DefaultState("Z"); }},
    };
    for (const Case& c : cases) {
        AnimatorControllerBuilder builder("Bad");
        // Faults do not interrupt the chain: the case with a condition before any transition goes
        // on to add a state. The result is read afterwards, from Build returning null and from the
        // error text.
        c.describe(builder);
        EXPECT_EQ(builder.Build(), nullptr) << c.expected;
        EXPECT_NE(builder.error().find(c.expected), std::string::npos) << builder.error();
        // The message must also carry the controller's name, so that the faulty one can be found
        // among several.
        EXPECT_NE(builder.error().find("'Bad'"), std::string::npos) << builder.error();
    }
    Log::SetSink(nullptr);
}

}  // namespace
}  // namespace kestrel
