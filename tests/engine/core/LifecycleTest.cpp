/*
 * Drives a real Engine by hand, tick by tick, and compares the callbacks that recorder components
 * append to a shared log with the exact order expected. Awake, OnEnable and OnDisable show up
 * right after the call that causes them, while Start, the updates and destruction need a tick.
 * Tests therefore clear the log after setup steps whose lines they don't want to compare. The
 * later tests use Ref handles, which turn null once their object is gone, to observe destruction
 * without touching dead pointers.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace kestrel::test {
namespace {

using Log = std::vector<std::string>;

// The engine is a member, so it is built before SetUp and destroyed after TearDown. Anything its
// destruction logs would outlive TearDown's clear, and the clear in SetUp keeps it out of the next
// test.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { CallLog().clear(); }
    void TearDown() override { CallLog().clear(); }
    Engine engine{1};
};

// The object has not started when the first tick reaches its fixed step, so only the module logs
// there. From the second tick on, FixedUpdate runs ahead of the module's FixedStep and Start does
// not come again.
TEST_F(LifecycleTest, FrameOrderOfOneTick) {
    engine.Module<PhaseModule>();
    GameObject* go = GameObject::Create("a");
    go->AddComponent<RecorderBehaviour>()->recordFixed = true;
    // Drops the Awake and OnEnable lines that AddComponent has just logged.
    CallLog().clear();
    // 0.02 s gives exactly one fixed step.
    engine.Tick(0.02f);
    EXPECT_EQ(CallLog(), (Log{"module:Input", "module:FixedStep", "a:Start", "a:Update", "module:AfterUpdate",
                              "a:LateUpdate", "module:EndOfFrame"}));
    CallLog().clear();
    engine.Tick(0.02f);
    EXPECT_EQ(CallLog(), (Log{"module:Input", "a:FixedUpdate", "module:FixedStep", "a:Update", "module:AfterUpdate",
                              "a:LateUpdate", "module:EndOfFrame"}));
}

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponent) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<RecorderBehaviour>();
    EXPECT_EQ(CallLog(), (Log{"a:Awake", "a:OnEnable"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsThisFrameAndUpdatesNext) {
    GameObject* spawner = GameObject::Create("spawner");
    auto* rec = spawner->AddComponent<RecorderBehaviour>();
    bool spawned = false;
    rec->onUpdate = [&](RecorderBehaviour*) {
        // Without this guard the second tick would spawn another child, whose Awake, OnEnable and
        // Start would join the filtered log.
        if (spawned) return;
        spawned = true;
        GameObject::Create("child")->AddComponent<RecorderBehaviour>();
        CallLog().push_back("spawned");
    };
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Filter("child"), (Log{"child:Awake", "child:OnEnable", "child:Start"}));
    auto it = std::find(CallLog().begin(), CallLog().end(), "spawned");
    ASSERT_NE(it, CallLog().end());
    // The marker follows child:Awake and child:OnEnable, so two entries back is Awake.
    EXPECT_EQ(*(it - 2), "child:Awake");  // synchronous, before Create returned control
    // Start comes after this frame's LateUpdate of the spawner.
    auto late = std::find(CallLog().begin(), CallLog().end(), "spawner:LateUpdate");
    auto start = std::find(CallLog().begin(), CallLog().end(), "child:Start");
    EXPECT_LT(late, start);
    CallLog().clear();
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Filter("child"), (Log{"child:Update", "child:LateUpdate"}));
}

// Waking depends on the whole parent chain: the child is active itself but sleeps under an
// inactive parent. Activating the parent wakes it at once, and Start waits for the next tick.
TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<RecorderBehaviour>();
    engine.TickFrames(2);
    EXPECT_TRUE(CallLog().empty());
    parent->SetActive(true);
    EXPECT_EQ(CallLog(), (Log{"c:Awake", "c:OnEnable"}));
    CallLog().clear();
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Filter("c")[0], "c:Start");
    CallLog().clear();
    parent->SetActive(false);
    EXPECT_EQ(CallLog(), (Log{"c:OnDisable"}));
    // Switching off the parent leaves the child's own flag alone; only the state derived from the
    // hierarchy changes.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
}

// Awake follows the object's activation, whereas OnEnable and Start also need the component
// enabled. The log is not cleared midway, so the last comparison also proves that Awake ran just
// once.
TEST_F(LifecycleTest, DisabledComponentGetsAwakeOnlyUntilEnabled) {
    GameObject* go = GameObject::Create("d");
    go->SetActive(false);
    auto* rec = go->AddComponent<RecorderBehaviour>();
    rec->SetEnabled(false);
    go->SetActive(true);
    engine.TickFrames(2);
    EXPECT_EQ(CallLog(), (Log{"d:Awake"}));
    rec->SetEnabled(true);
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(Filter("d"), (Log{"d:Awake", "d:OnEnable", "d:Start", "d:Update", "d:LateUpdate"}));
}

// Leaving the inner block ends the scope and releases the held callbacks. The hidden object was
// deactivated before that point, so it gets none, although its component was added while it was
// active.
TEST_F(LifecycleTest, ConstructionScopeDefersAwakeUntilTheTreeIsBuilt) {
    {
        Engine::ConstructionScope scope;
        GameObject* root = GameObject::Create("root");
        root->AddComponent<RecorderBehaviour>();
        GameObject* hidden = GameObject::Create("hidden", root->transform());
        hidden->AddComponent<RecorderBehaviour>();
        hidden->SetActive(false);
        EXPECT_TRUE(CallLog().empty());
    }
    EXPECT_EQ(CallLog(), (Log{"root:Awake", "root:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* parent = GameObject::Create("p");
    parent->AddComponent<RecorderBehaviour>();
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<RecorderBehaviour>();
    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef = child;
    // Gets Start out of the way, so that the log compared below holds one ordinary frame plus the
    // destruction.
    engine.Tick(1.0f / 60.0f);
    CallLog().clear();

    auto* rec = parent->GetComponent<RecorderBehaviour>();
    rec->onUpdate = [&](RecorderBehaviour* self) {
        Object::Destroy(self->gameObject());
        EXPECT_TRUE(parentRef);  // still alive for the rest of the frame
        EXPECT_TRUE(self->gameObject()->IsDestroyPending());
    };
    engine.Tick(1.0f / 60.0f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // LateUpdate still ran; OnDisable parent first, OnDestroy children first.
    EXPECT_EQ(CallLog(), (Log{"p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate", "p:OnDisable", "c:OnDisable",
                              "c:OnDestroy", "p:OnDestroy"}));
}

// OnDestroy is paired with Awake: a component that never woke is removed silently.
TEST_F(LifecycleTest, NeverActiveObjectGetsNoOnDestroy) {
    GameObject* go = GameObject::Create("never");
    go->SetActive(false);
    go->AddComponent<RecorderBehaviour>();
    Object::Destroy(go);
    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(CallLog().empty());
}

// The delay adds up as 0.45 s, then 2 s at scale zero that count for nothing, then 0.1 s. That
// makes 0.55 s of game time, just past the 0.5 s asked for.
TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
    GameObject* go = GameObject::Create("late");
    Ref<GameObject> ref = go;
    Object::Destroy(go, 0.5f);
    engine.TickSeconds(0.45f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.0f);
    engine.TickSeconds(2.0f);
    EXPECT_TRUE(ref);  // frozen game time never reaches the delay
    Time::SetTimeScale(1.0f);
    engine.TickSeconds(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("o");
    auto* rec = go->AddComponent<RecorderBehaviour>();
    Ref<RecorderBehaviour> ref = rec;
    Object::Destroy(rec);
    engine.Tick(1.0f / 60.0f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<RecorderBehaviour>(), nullptr);
    EXPECT_EQ(Filter("o").back(), "o:OnDestroy");
}

TEST_F(LifecycleTest, RefToAReusedSlotStaysNull) {
    GameObject* a = GameObject::Create("a");
    Ref<GameObject> stale = a;
    Object::Destroy(a);
    engine.Tick(1.0f / 60.0f);
    // Eight new objects give the freed slot a chance to be taken again; the old handle must not
    // resolve to a filler.
    for (int i = 0; i < 8; ++i) GameObject::Create("filler");
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.Get(), nullptr);
}

// Searches skip inactive objects unless passed true. With mid off, leaf is inactive too, so a
// plain upward search from leaf passes over its own component and finds the one on root. With true
// it stops at leaf itself, which shows that the search begins at the object it is called on.
TEST_F(LifecycleTest, ComponentLookupAcrossTheHierarchy) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    auto* deep = leaf->AddComponent<RecorderBehaviour>();
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<RecorderBehaviour>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<RecorderBehaviour>(true), deep);
    auto* top = root->AddComponent<RecorderBehaviour>();
    EXPECT_EQ(leaf->GetComponentInParent<RecorderBehaviour>(), top);
    EXPECT_EQ(leaf->GetComponentInParent<RecorderBehaviour>(true), deep);
    EXPECT_EQ(GameObject::Find("leaf"), nullptr);  // inactive
    mid->SetActive(true);
    EXPECT_EQ(GameObject::Find("root/mid/leaf"), leaf);
    EXPECT_EQ(GameObject::Find("leaf"), leaf);
}

}  // namespace
}  // namespace kestrel::test
