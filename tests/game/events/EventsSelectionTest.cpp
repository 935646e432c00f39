// The event selection screen in the booted game: its buttons, icons and lock timers.
#include <gtest/gtest.h>

#include "engine/core/FindObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/behaviours/game/level/EventsRunBehaviour.h"
#include "game/behaviours/ui/screens/EventsPopupBehaviour.h"
#include "game/lobby/LobbyTestSupport.h"

namespace kestrel::lobbytest {
namespace {

class EventsSelectionTest : public LobbyGame {
protected:
    // Launches the game itself, so a test stores its starting gems and dates before calling this.
    // Later changes to the profile need a Refresh.
    EventsPopupBehaviour* OpenSelection() {
        Launch(15);
        auto* screen = ScreenOf<EventsPopupBehaviour>();
        screen->Open(false);
        engine->TickFrames(1);
        return screen;
    }
};

TEST_F(EventsSelectionTest, FiveHundredGemsEnableTheButtonsAndAPaidCycleNeedsNone) {
    // One gem short of the entry price, so both modes have to be locked.
    SetInt("TotalGems", 499);
    EventsPopupBehaviour* screen = OpenSelection();
    EXPECT_FALSE(screen->enterEndlessSurvivalModeButton->IsInteractable());
    EXPECT_FALSE(screen->enterJustDontDieModeButton->IsInteractable());
    EXPECT_FLOAT_EQ(screen->enterJustDontDieModeButton->GetComponent<Image>()->color().a, 0.5f);
    // The tap's result is not checked, since only its effect counts: no gems spent and no run
    // started.
    Tap("Screens/EventsPopup/Panel/Survival/EnterButton");
    engine->TickFrames(2);
    EXPECT_EQ(Profile().TotalGems(), 499);
    EXPECT_EQ(FindObjectOfType<EventsRunBehaviour>(), nullptr);

    Profile().SetEventDontDieCurrentStage(3);
    Profile().SetEventDontDiePaid(true);
    // Rereads the profile changed after the screen was opened. The gems are still 499, so the paid
    // cycle alone enables the button.
    screen->Refresh();
    EXPECT_TRUE(screen->enterJustDontDieModeButton->IsInteractable());
    EXPECT_EQ(screen->dontDieCaption->text(), "Continue");
    // At stage 3 two stages are won: icons 0 and 1 take the won colour, icons 2 to 4 the open one.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(screen->justDontDieProgressIcons[static_cast<std::size_t>(i)]->color(),
                  i < 2 ? EventsPopupBehaviour::kStageWon : EventsPopupBehaviour::kStageOpen);
    EXPECT_TRUE(Active("Screens/EventsPopup/Panel/DontDie/EnterButton/PaidState"));
    EXPECT_FALSE(Active("Screens/EventsPopup/Panel/DontDie/EnterButton/NotPaidState"));
    EXPECT_TRUE(Active("Screens/EventsPopup/Panel/Survival/EnterButton/NotPaidState"));
    ASSERT_TRUE(Tap("Screens/EventsPopup/Panel/DontDie/EnterButton"));
    engine->TickFrames(2);
    EXPECT_EQ(Profile().TotalGems(), 499);
    // The event's lobby opens: the game starts from there.
    EXPECT_TRUE(Active("Screens/EventsLobby"));
    EXPECT_EQ(FindObjectOfType<EventsRunBehaviour>(), nullptr);
    EXPECT_FALSE(screen->IsOpened());
}

TEST_F(EventsSelectionTest, TheLockTimerShowsWhileTheEventIsLocked) {
    SetInt("TotalGems", 500);
    // Completed 5m 30s ago with 14m 29s left adds up to 19m 59s, just under a lock of twenty
    // minutes.
    SetDate("EventEndlessSurvivalCompletedDate", Clock::Current().UtcNow() - TimeSpan::FromSeconds(330));
    EventsPopupBehaviour* screen = OpenSelection();
    EXPECT_TRUE(Active("Screens/EventsPopup/Panel/Survival/Timer"));
    EXPECT_EQ(screen->timerSurvivalModeLabel->text(), "Available in 14m 29s");
    EXPECT_FALSE(Active("Screens/EventsPopup/Panel/DontDie/Timer"));
    // Fifteen minutes exceed the time left, so the lock has run out. The frames after it let the
    // screen read the new time.
    WallClock().Advance(TimeSpan::FromMinutes(15));
    engine->TickFrames(31);
    EXPECT_FALSE(Active("Screens/EventsPopup/Panel/Survival/Timer"));
}

}  // namespace
}  // namespace kestrel::lobbytest
