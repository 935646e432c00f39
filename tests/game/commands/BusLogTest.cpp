/*
 * Raises events on a bare EventsManager and checks its log through the counters, the bounded
 * window and the text dump.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/managers/EventsManager.h"

namespace kestrel {
namespace {

// The bus log keeps the last 1,000 raises with their arguments, and counts every raise.
TEST(BusLogTest, KeepsAWindowAndCountsEveryRaise) {
    EventsManager bus;
    // 1,200 coins plus the three raises below make 1,203, so the window has dropped its oldest
    // entries while the counts keep them.
    for (int i = 0; i < 1200; ++i) bus.RaiseCoinCollected();
    bus.RaiseItemCollected("body_7");
    bus.RaiseMissionRewardReceived(RewardType::Gems, 20);
    bus.RaiseMultiplierEarned(2.5f);
    const BusLog& log = bus.log();
    EXPECT_EQ(log.Count("CoinCollected"), 1200u);
    EXPECT_EQ(log.Count("ItemCollected"), 1u);
    EXPECT_EQ(log.Count("ChestOpened"), 0u);
    EXPECT_EQ(log.total(), 1203u);
    ASSERT_EQ(log.window().size(), BusLog::kWindow);
    EXPECT_EQ(log.window()[log.window().size() - 3].arguments, "body_7");
    // Arguments are joined with a comma, and the enum is written as its number: Gems is 1.
    EXPECT_EQ(log.window()[log.window().size() - 2].arguments, "1,20");
    EXPECT_EQ(log.window().back().arguments, "2.5");
    const std::string dump = log.Dump();
    // The frame is 0 because the test runs no frames.
    EXPECT_NE(dump.find("{\"frame\":0,\"event\":\"MultiplierEarned\",\"args\":\"2.5\"}\n"), std::string::npos)
        << dump.substr(dump.size() - 200);
}

}  // namespace
}  // namespace kestrel
