/*
 * Pins down the contract of the event bus: who is called, in what order, and what remains when an
 * owner goes away. Tests raise events on a bus and read the effect from a shared log or from the
 * vectors of a Listener. Entries made with Add stay until a matching Remove, while Subscribe
 * returns a handle that takes its own entry away. Where an object is destroyed, one frame is run
 * before the bus is checked again.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/managers/EventsManager.h"
#include "game/managers/Subscriptions.h"

namespace kestrel {
namespace {

// Records what reaches it, one vector for each kind of argument. OnLevelStarted writes through
// log, so that pointer must be set before the event is raised; MakeListener does this, and tests
// that create a listener directly must do it themselves.
class Listener : public Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnLevelStarted() { log->push_back(tag); }
    void OnMultiplier(float m) { multipliers.push_back(m); }
    void OnMissionReward(RewardType type, int amount) { rewards.emplace_back(type, amount); }
    void OnModeChanged(GameMode mode) { modes.push_back(mode); }
    void OnItem(const std::string& id) { items.push_back(id); }
    std::vector<float> multipliers;
    std::vector<std::pair<RewardType, int>> rewards;
    std::vector<GameMode> modes;
    std::vector<std::string> items;
};

// A subscriber that holds its handles as members, as the game's components do.
class HeldListener : public Listener {
public:
    Subscriptions subscriptions;
};

// The engine has to stay declared above the bus: members are initialised in order of declaration,
// and the bus is created as a component of a game object.
class EventsManagerTest : public ::testing::Test {
protected:
    Engine engine{1};
    EventsManager* bus = GameObject::Create("Bus")->AddComponent<EventsManager>();
    std::vector<std::string> log;

    Listener* MakeListener(const std::string& tag) {
        auto* l = GameObject::Create(tag)->AddComponent<Listener>();
        l->log = &log;
        l->tag = tag;
        return l;
    }
};

TEST_F(EventsManagerTest, RaiseWithoutSubscribersDoesNothing) {
    bus->RaiseLevelStarted();
    bus->RaiseMultiplierEarned(2.0f);
    bus->RaiseGameModeChanged(GameMode::PvP);
    EXPECT_EQ(bus->SubscriberCount(), 0u);
}

TEST_F(EventsManagerTest, HandlersRunInAdditionOrderAndDoubleAddRunsTwice) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    bus->LevelStarted.Add(a, &Listener::OnLevelStarted);
    bus->LevelStarted.Add(b, &Listener::OnLevelStarted);
    // Equal entries are not merged, so a appears twice and is called once for each, in its place
    // in the order.
    bus->LevelStarted.Add(a, &Listener::OnLevelStarted);
    bus->RaiseLevelStarted();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));

    // One remove takes the most recent equal entry and leaves the other subscription.
    log.clear();
    // The order that remains shows which entry went: taking the last one from a, b, a leaves a, b,
    // while taking the first would leave b, a.
    bus->LevelStarted.Remove(a, &Listener::OnLevelStarted);
    bus->RaiseLevelStarted();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(bus->SubscriberCount("LevelStarted"), 2u);

    // Removing what is not there (another owner, another method) does nothing.
    Listener* c = MakeListener("c");
    bus->LevelStarted.Remove(c, &Listener::OnLevelStarted);
    bus->LevelCompleted.Remove(a, &Listener::OnLevelStarted);
    EXPECT_EQ(bus->SubscriberCount(), 2u);
}

TEST_F(EventsManagerTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    Listener* late = MakeListener("late");
    // A lambda cannot be compared with another, so it is added under a text token, and the later
    // Remove finds it by owner and token.
    bus->LevelStarted.Add(a, "unsubscribe b", [&] {
        log.push_back("a");
        bus->LevelStarted.Remove(b, &Listener::OnLevelStarted);
        bus->LevelStarted.Add(late, &Listener::OnLevelStarted);
    });
    bus->LevelStarted.Add(b, &Listener::OnLevelStarted);

    bus->RaiseLevelStarted();
    // The raise in progress keeps to the list it began with: b still runs although it was just
    // removed, and late has to wait.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    log.clear();
    bus->LevelStarted.Remove(a, "unsubscribe b");
    bus->RaiseLevelStarted();
    // Only late is left, since b went during the first raise and the lambda was removed by its
    // token. It is logged once because the lambda ran once.
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

TEST_F(EventsManagerTest, ArgumentsReachTheHandlers) {
    Listener* l = MakeListener("l");
    bus->MultiplierEarned.Add(l, &Listener::OnMultiplier);
    bus->MissionRewardReceived.Add(l, &Listener::OnMissionReward);
    bus->GameModeChanged.Add(l, &Listener::OnModeChanged);
    bus->ItemCollected.Add(l, &Listener::OnItem);
    bus->RaiseMultiplierEarned(1.5f);
    bus->RaiseMissionRewardReceived(RewardType::Gems, 40);
    bus->RaiseGameModeChanged(GameMode::EventsDontDie);
    bus->RaiseItemCollected("body_7");
    EXPECT_EQ(l->multipliers, std::vector<float>{1.5f});
    ASSERT_EQ(l->rewards.size(), 1u);
    EXPECT_EQ(l->rewards[0].first, RewardType::Gems);
    EXPECT_EQ(l->rewards[0].second, 40);
    EXPECT_EQ(l->modes, std::vector<GameMode>{GameMode::EventsDontDie});
    EXPECT_EQ(l->items, std::vector<std::string>{"body_7"});
}

TEST_F(EventsManagerTest, AThrowingHandlerEndsTheRaise) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    bus->ChestOpened.Add(a, "throws", [] { throw std::runtime_error("boom"); });
    bus->ChestOpened.Add(b, "after", [&] { log.push_back("b"); });
    // The exception travels through the raise to its caller, and the handlers after the throwing
    // one are not run, which the empty log confirms.
    EXPECT_THROW(bus->RaiseChestOpened(), std::runtime_error);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventsManagerTest, LambdaTokensAreIdentifiedPerOwner) {
    Listener* a = MakeListener("a");
    Listener* b = MakeListener("b");
    bus->TicketsPurchased.Add(a, "refresh", [&] { log.push_back("a"); });
    bus->TicketsPurchased.Add(b, "refresh", [&] { log.push_back("b"); });
    // Both entries use the same token, so the owner decides which is meant; matching by token
    // alone could remove the one that belongs to b.
    bus->TicketsPurchased.Remove(a, "refresh");
    bus->RaiseTicketsPurchased();
    EXPECT_EQ(log, std::vector<std::string>{"b"});
}

TEST_F(EventsManagerTest, HandlersOfDestroyedOwnersAreSkippedAndReported) {
    Listener* kept = MakeListener("Kept");
    Listener* leaky = MakeListener("Leaky");
    Listener* tidy = MakeListener("Tidy");
    bus->LevelStarted.Add(kept, &Listener::OnLevelStarted);
    bus->LevelStarted.Add(leaky, &Listener::OnLevelStarted);
    // Tidy removes its handler before it is destroyed, unlike Leaky. It is the counterexample that
    // must not turn up in the leak report.
    bus->SuitEngaged.Add(tidy, &Listener::OnLevelStarted);
    bus->SuitEngaged.Remove(tidy, &Listener::OnLevelStarted);
    Object::Destroy(leaky->gameObject());
    Object::Destroy(tidy->gameObject());
    engine.TickFrames(1);

    bus->RaiseLevelStarted();
    EXPECT_EQ(log, std::vector<std::string>{"Kept"});
    // The raise skips the dead owner's handler but the entry can still be reported, with the event
    // and the name of its game object, after that object is gone.
    const std::vector<LeakedHandler> leaks = bus->FindLeakedHandlers();
    ASSERT_EQ(leaks.size(), 1u);
    EXPECT_EQ(leaks[0].event, "LevelStarted");
    EXPECT_EQ(leaks[0].owner, "Leaky");
}

TEST_F(EventsManagerTest, HeldSubscriptionsLeaveWithTheirOwner) {
    auto* held = GameObject::Create("Held")->AddComponent<HeldListener>();
    held->log = &log;
    held->tag = "held";
    held->subscriptions += bus->LevelStarted.Subscribe(held, &Listener::OnLevelStarted);
    // One owner may hold several entries on the same event, here a method and a token, each with
    // its own handle.
    held->subscriptions += bus->LevelStarted.Subscribe(held, "twice", [&] { log.push_back("token"); });
    held->subscriptions += bus->MultiplierEarned.Subscribe(held, &Listener::OnMultiplier);
    bus->RaiseLevelStarted();
    EXPECT_EQ(log, (std::vector<std::string>{"held", "token"}));
    EXPECT_EQ(bus->SubscriberCount(), 3u);

    // Nothing is removed by hand: destroying the component destroys its subscriptions member, and
    // with it the three handles that take their entries off the bus.
    Object::Destroy(held->gameObject());
    engine.TickFrames(1);
    EXPECT_EQ(bus->SubscriberCount(), 0u);
    EXPECT_TRUE(bus->FindLeakedHandlers().empty());
}

TEST_F(EventsManagerTest, ASubscriptionHandleRemovesItsOwnEntryOnce) {
    Listener* a = MakeListener("a");
    bus->LevelStarted.Add(a, &Listener::OnLevelStarted);
    // Makes a second entry equal to the one from Add. The handle may take away only one of the
    // two, however often it is reset.
    Subscription handle = bus->LevelStarted.Subscribe(a, &Listener::OnLevelStarted);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_EQ(bus->SubscriberCount("LevelStarted"), 2u);

    // Moving hands the removal over; the moved-from handle removes nothing.
    Subscription moved = std::move(handle);
    handle.Reset();
    EXPECT_EQ(bus->SubscriberCount("LevelStarted"), 2u);
    moved.Reset();
    moved.Reset();
    EXPECT_EQ(bus->SubscriberCount("LevelStarted"), 1u);

    // A null owner or handler subscribes nothing and gives an empty handle.
    EXPECT_FALSE(bus->LevelStarted.Subscribe(static_cast<Listener*>(nullptr), &Listener::OnLevelStarted).IsActive());
    EXPECT_FALSE(bus->LevelStarted.Subscribe(a, "none", nullptr).IsActive());
}

// The handle is declared outside the block, so the engine is destroyed first. Reset must then
// notice that the bus is gone instead of reaching into it, and still leave the handle inactive.
TEST(EventsManagerLifetimeTest, AHandleThatOutlivesTheBusDoesNothing) {
    Subscription handle;
    {
        Engine engine{1};
        auto* bus = GameObject::Create("Bus")->AddComponent<EventsManager>();
        auto* listener = GameObject::Create("L")->AddComponent<Listener>();
        handle = bus->ChestOpened.Subscribe(listener, "open", [] {});
    }
    handle.Reset();
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(EventsManagerTest, CountsCoverEveryEventOfTheTable) {
    const auto counts = bus->SubscriberCounts();
    // Fixes the size of the event table and its two ends, so adding an event or moving the first
    // or last one means updating this test. An unknown name counts as zero subscribers and is no
    // error.
    EXPECT_EQ(counts.size(), 24u);
    EXPECT_EQ(counts.front().first, "LevelStarted");
    EXPECT_EQ(counts.back().first, "ChestOpened");
    EXPECT_EQ(bus->SubscriberCount("NoSuchEvent"), 0u);
}

}  // namespace
}  // namespace kestrel
