// The events lobby laid out headless at the phone, tall-phone and tablet shapes: the don't-die
// lobby with its prize row, the survival lobby, and the coin and video suits after a turn of
// the carousel.
#include <tuple>

#include <gtest/gtest.h>

#include "ScreenLayoutRig.h"

namespace kestrel::layouttest::eventslobby {
namespace {

// Adjacent string literals are joined into one script, so every command ends in its own newline.
// This part stops short of starting the game, which leaves room for a case to add profile lines.
#define kToTheEvents                                                                                    \
    "profile set LastVipRewardEarnedDate 2026-03-01T09:00:00\nprofile set GemsWelcomeBonusReceived 1\n" \
    "profile set CurrentLevel 15\nprofile set TotalGems 800\nprofile set TotalCoins 650\n"
// Goes after all the profile lines: the first case sets its stage and paid flag between the two
// macros, so both are in place when the game starts.
#define kOpenEvents "start\nwait 3\ntap Lobby/MainButtons/EventsButton\nwait 1\n"
// Each script ends by expecting an object particular to its state, so a tap that led elsewhere
// fails there and the wrong screen is not measured in its place. The suits are one carousel step
// from the don't-die lobby, left for coins and right for video.
const ScreenCase kScreens[] = {
    {"DontDieLobbyAtStage3",
     kToTheEvents "profile set EventDontDieCurrentStage 3\nprofile set EventDontDiePaid 1\n" kOpenEvents
                  "tap Screens/EventsPopup/Panel/DontDie/EnterButton\nwait 1\n"
                  "expect active Screens/EventsLobby/Prizes/Prize_5\n",
     true},
    {"SurvivalLobby",
     kToTheEvents kOpenEvents "tap Screens/EventsPopup/Panel/Survival/EnterButton\nwait 1\n"
                              "expect active Screens/EventsLobby/SurvivalPrizes\n",
     true},
    {"CoinSuit",
     kToTheEvents kOpenEvents "tap Screens/EventsPopup/Panel/DontDie/EnterButton\nwait 1\n"
                              "tap Screens/EventsLobby/LeftArrowButton\nwait 1\n"
                              "expect active Screens/EventsLobby/StartForCoinsButton\n",
     true},
    {"VideoSuit",
     kToTheEvents kOpenEvents "tap Screens/EventsPopup/Panel/DontDie/EnterButton\nwait 1\n"
                              "tap Screens/EventsLobby/RightArrowButton\nwait 1\n"
                              "expect active Screens/EventsLobby/StartForRewardButton\n",
     true},
};
#undef kOpenEvents
#undef kToTheEvents

// An empty subclass gives these tests a suite name of their own, to which the instantiation below
// is bound.
class EventsLobbyLayoutTest : public ScreenLayoutRig {};

TEST_P(EventsLobbyLayoutTest, StaysInsideTheSafeAreaWithNoTextOverlappingOrCut) {
    PlayAndCheck(std::get<1>(GetParam()).script);
}

INSTANTIATE_TEST_SUITE_P(Screens, EventsLobbyLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kScreens)),
                         ShapeCaseName);

}  // namespace
}  // namespace kestrel::layouttest::eventslobby
