#include <gtest/gtest.h>

#include "GameEndRig.h"

namespace kestrel::testing {
namespace {

// A screen that goes away (the main scene replaced under it) while a video it asked for, or
// the delayed end of a payment, is still pending: nothing of it runs afterwards.
TEST(ScreenLifetime, APendingVideoOrPaymentOfAReplacedScreenDoesNothing) {
    struct Case {
        const char* name;
        AdViewerMode mode;
        int tickets;
        bool suitOffer;
    };
    for (const Case c :
         {Case{"multiplier video", AdViewerMode::Watch, 0, false},
          Case{"multiplier ticket", AdViewerMode::Watch, 1, false}, Case{"suit video", AdViewerMode::Watch, 0, true}}) {
        SCOPED_TRACE(c.name);
        GameEndRig rig(c.mode);
        rig.data().SetTotalTickets(c.tickets);
        rig.data().SetCurrentLevel(4);
        if (c.suitOffer) {
            rig.screen->ShowLevelCompleted(0, 1.0f, {});
            GameEndRig::Click(rig.screen->continueButton);
            ASSERT_TRUE(GameEndRig::Active(rig.screen->newItemContainer));
            GameEndRig::Click(rig.screen->newItemUnlockButton);
        } else {
            rig.screen->ShowLevelCompleted(40, 1.0f, {});
            GameEndRig::Click(rig.multiplier()->rewardButton);
        }
        rig.Frames(1);
        ASSERT_EQ(rig.ads->overlay().showing, c.tickets == 0);
        const int coins = rig.data().TotalCoins();
        rig.NewScreen();
        GameManager::Events().RaiseRewardedVideoLoaded();
        rig.Seconds(3.0f);
        EXPECT_EQ(rig.gamesStarted(), 1);
        EXPECT_EQ(rig.data().TotalCoins(), coins);
        EXPECT_FALSE(rig.data().IsUnlocked("body_26"));
        EXPECT_TRUE(GameManager::Events().FindLeakedHandlers().empty());
    }
}

}  // namespace
}  // namespace kestrel::testing
