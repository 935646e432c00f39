/*
 * Checks how a player gets into PvP while the cooldown is still running: by spending a ticket, or
 * by watching a rewarded video when there is none. OpenOffer stores the cooldown start and the
 * tickets, boots the lobby and opens the popup through the real button; the tests then press the
 * enter button and count entries by listening for the change of mode.
 */
#include <string>

#include "../lobby/LobbyTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/screens/PvPModeRewardedPopupUIBehaviour.h"
#include "game/managers/AdsManager.h"

namespace kestrel::lobbytest {
namespace {

constexpr const char* kPvpButton = "Lobby/MainButtons/PvpModeButton";
constexpr const char* kEnterNow = "Screens/PvpRewardedPopup/Panel/EnterNowButton";

class PvpEntryTest : public LobbyGame {
protected:
    // The lobby at level 10, three minutes into the cooldown, with the enter-now offer open.
    void OpenOffer(int tickets) {
        SetInt("CurrentLevel", 10);
        SetInt("TotalTickets", tickets);
        SetDate("PvPTimerStart", Clock::Current().UtcNow() - TimeSpan::FromMinutes(3));
        Launch(10);
        // Added after Launch, so a change of mode during the start of the lobby is not counted as
        // an entry.
        Bus().GameModeChanged.Add(game, "test", [this](GameMode mode) {
            if (mode == GameMode::PvP) ++entries;
        });
        popup = ScreenOf<PvPModeRewardedPopupUIBehaviour>();
        ASSERT_TRUE(Tap(kPvpButton));
        ASSERT_TRUE(popup->isOpen());
    }
    // A missing icon counts as not shown.
    bool Shown(const Ref<Image>& icon) const { return icon != nullptr && icon->gameObject()->activeSelf(); }

    PvPModeRewardedPopupUIBehaviour* popup = nullptr;
    int entries = 0;
};

TEST_F(PvpEntryTest, WithTwoTicketsOneIsSpentAndThePlayerEntersWithoutAVideo) {
    OpenOffer(2);
    EXPECT_TRUE(Shown(popup->enterNowRewardButtonTicketIcon));
    EXPECT_FALSE(Shown(popup->enterNowRewardButtonPlayerIcon));
    EXPECT_FALSE(Shown(popup->enterNowRewardButtonLoaderIcon));
    // Taken before the press, so the check at the end sees only videos watched because of it.
    const int videos = static_cast<int>(Sent("video_ads_watch").size());
    ASSERT_TRUE(Tap(kEnterNow));
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(Profile().TotalTickets(), 1);
    engine->TickSeconds(1.0f);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(game->currentGameMode(), GameMode::PvP);
    EXPECT_EQ(static_cast<int>(Sent("video_ads_watch").size()), videos);
}

TEST_F(PvpEntryTest, WithoutTicketsAWatchedVideoLetsThePlayerIn) {
    OpenOffer(0);
    // Waits up to ten seconds at 60 frames a second for a video to load. CheckLoading then makes
    // the popup look again, so its icons match the loaded state.
    for (int i = 0; i < 600 && !GameManager::Ads().IsRewardedVideoReady(); ++i) engine->TickFrames(1);
    ASSERT_TRUE(GameManager::Ads().IsRewardedVideoReady());
    popup->CheckLoading();
    EXPECT_TRUE(Shown(popup->enterNowRewardButtonPlayerIcon));
    EXPECT_FALSE(Shown(popup->enterNowRewardButtonTicketIcon));
    ASSERT_TRUE(Tap(kEnterNow));
    EXPECT_TRUE(popup->rewardedVideoInProgress());
    // The popup closes once the video has been watched; a minute of frames is the limit, so a
    // video that never ends fails the test instead of hanging it.
    for (int i = 0; i < 60 * 60 && popup->isOpen(); ++i) engine->TickFrames(1);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(popup->rewardedVideoInProgress());
    engine->TickSeconds(1.0f);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(Profile().TotalTickets(), 0);
}

TEST_F(PvpEntryTest, ThePopupsTimerReadsTheLobbysLabel) {
    OpenOffer(0);
    for (int step = 0; step < 5; ++step) {
        // Steps of 37 s land on a different second of the minute each time. The expected text
        // comes from the lobby itself, so the test holds whatever the format is.
        WallClock().Advance(TimeSpan::FromSeconds(37));
        engine->TickFrames(31);
        EXPECT_EQ(popup->pvpModeCooldownTimerLabel->text(), Lobby()->CooldownTimerFormatted());
    }
}

}  // namespace
}  // namespace kestrel::lobbytest
