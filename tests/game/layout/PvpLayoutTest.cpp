// The PvP screens laid out headless at the phone, tall-phone and tablet shapes: the arena's HUD
// while it counts down and in the fight, the welcome popup, the enter-now popup of the
// cooldown, and the result won (the leaderboard after its climb) and lost.
#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenLayoutRig.h"
#include "engine/core/Screen.h"

namespace kestrel::layouttest::pvp {
namespace {

#define kPvpLobby                                                                            \
    "profile set LastVipRewardEarnedDate 2026-03-01T09:00:00\nprofile set CurrentLevel 10\n" \
    "profile set GemsWelcomeBonusReceived 1\n"
#define kSeenWelcome "profile set PvpModeWelcomePopupShown true\n"
#define kIntoTheArena "start\nwait 3\ntap Lobby/MainButtons/PvpModeButton\nwait 1\ndress\n"
const ScreenCase kScreens[] = {
    {"PvpWelcome", kPvpLobby "start\nwait 3\ntap Lobby/MainButtons/PvpModeButton\nwait 1\n"
                             "expect active Screens/PvpWelcomePopup/Panel/CloseButton\n"},
    {"PvpEnterNow", kPvpLobby kSeenWelcome "profile set PvPTimerStart 2026-03-01T09:50:00Z\nstart\nwait 3\n"
                                           "tap Lobby/MainButtons/PvpModeButton\nwait 1\n"
                                           "expect active Screens/PvpRewardedPopup/Panel/EnterNowButton\n"},
    {"PvpCountdown", kPvpLobby kSeenWelcome kIntoTheArena "wait 2.6\n"},
    {"PvpFight", kPvpLobby kSeenWelcome kIntoTheArena "wait 10.5\njoystick 0.3 1 1.2\n"},
    {"PvpResultWon",
     kPvpLobby "start\nwait 3\nautoplay pvp\nwait until active Screens/GameEndPvp timeout 30\nwait 6\n"},
    {"PvpResultLost", kPvpLobby kSeenWelcome kIntoTheArena
     "wait 8\nraise LevelFailed\nwait until active Screens/GameEndPvp timeout 10\nwait 2\n"},
};

// The player's row is fixed over the middle of the board while the rivals scroll under it, so
// it lies on the row of its place by design; that one overlap is no fault.
bool PlayerRowOverRivalRow(const std::string& fault) {
    constexpr const char* kPlayerRow = "GameEndPvp/Leaderboard/Viewport/PlayerRow/";
    constexpr const char* kRivalRows = "GameEndPvp/Leaderboard/Viewport/Rows/Row_";
    const std::size_t first = fault.find(kPlayerRow);
    const std::size_t second = fault.find(kRivalRows);
    return fault.find(") overlaps '") != std::string::npos && first != std::string::npos && second != std::string::npos;
}

class PvpLayoutTest : public ScreenLayoutRig {
protected:
    void PlayAndCheckBoard(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out, err;
        ASSERT_EQ(runner.Run(in, out, err), ScriptRunner::kExitOk) << err.str();
        for (const std::string& fault : LayoutFaults()) {
            if (!PlayerRowOverRivalRow(fault)) ADD_FAILURE() << fault;
        }
    }
};

TEST_P(PvpLayoutTest, StaysInsideTheSafeAreaWithNoTextOverlappingOrCut) {
    PlayAndCheckBoard(std::get<1>(GetParam()).script);
}

INSTANTIATE_TEST_SUITE_P(Screens, PvpLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kScreens)),
                         ShapeCaseName);

// The exception is only the player's row over a rival's row of the board.
TEST(PvpLayoutExceptionTest, OnlyThePlayerRowOverARivalRowIsForgiven) {
    EXPECT_TRUE(
        PlayerRowOverRivalRow("'#7618' (Screens/GameEndPvp/Leaderboard/Viewport/PlayerRow/Place) overlaps '#7618' "
                              "(Screens/GameEndPvp/Leaderboard/Viewport/Rows/Row_19/Place)"));
    EXPECT_FALSE(
        PlayerRowOverRivalRow("'#7617' (Screens/GameEndPvp/Leaderboard/Viewport/Rows/Row_18/Place) overlaps '#7618' "
                              "(Screens/GameEndPvp/Leaderboard/Viewport/Rows/Row_19/Place)"));
    EXPECT_FALSE(PlayerRowOverRivalRow(
        "'You' (Screens/GameEndPvp/Leaderboard/Viewport/PlayerRow/PlayerName) overlaps 'YOU WON!' "
        "(Screens/GameEndPvp/RibbonSuccess/Label)"));
    EXPECT_FALSE(
        PlayerRowOverRivalRow("Screens/GameEndPvp/Leaderboard/Viewport/PlayerRow at (0, 0)-(1, 1) leaves "
                              "the safe area; Screens/GameEndPvp/Leaderboard/Viewport/Rows/Row_1"));
}

}  // namespace
}  // namespace kestrel::layouttest::pvp
