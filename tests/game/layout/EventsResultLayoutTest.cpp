// The events screens of a run laid out headless at the phone, tall-phone and tablet shapes:
// the don't-die results (a coin prize, an item prize and a lost stage), the survival result,
// the bonus choice, and the HUD of both runs (the wave bar, the don't-die notice and the
// countdown).
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "ScreenLayoutRig.h"

namespace kestrel::layouttest::events {
namespace {

// Holds only profile lines and no start command, so each case can append its own settings before
// the game starts.
#define kEventsPrelude                                                                                  \
    "profile set LastVipRewardEarnedDate 2026-03-01T09:00:00\nprofile set GemsWelcomeBonusReceived 1\n" \
    "profile set CurrentLevel 15\n"
// The stage must be a string literal, since it is pasted between two others: "5" yields the line
// "profile set EventDontDieCurrentStage 5". A bare number would not compile. The macro also sets
// FastEventsCheatEnabled, which the HUD cases at the end of the table leave out, so they spell out
// the same taps themselves.
#define kEnterDontDie(stage)                                                                                   \
    kEventsPrelude "profile set EventDontDieCurrentStage " stage                                               \
                   "\nprofile set EventDontDiePaid 1\n"                                                        \
                   "profile set FastEventsCheatEnabled 1\nstart\nwait 3\ntap Lobby/MainButtons/EventsButton\n" \
                   "wait 1\ntap Screens/EventsPopup/Panel/DontDie/EnterButton\n"                               \
                   "wait 1\ntap Screens/EventsLobby/StartForFreeButton\n"
// Reaches the reward choice through autoplay instead of the lobby taps. One case stops there to
// have the choice itself checked, and another closes it and goes on to the survival result.
#define kSurvivalChoice                                                                    \
    kEventsPrelude                                                                         \
        "profile set TotalGems 500\nprofile set FastEventsCheatEnabled 1\nstart\nwait 3\n" \
        "autoplay survival choice\nwait 2\n"

// The result cases first wait for their screen to become active, with a timeout so that a run that
// never ends fails, and then wait a little longer before the expected object is looked up. The
// lost stage is forced by raising LevelFailed after 3 s. The notice and the countdown come from
// the same stage 1 run but need separate scripts, because each must stop while its own object is
// up. Where a wait command is split over two literals, the space before the closing quote keeps
// the path and the timeout apart.
const ScreenCase kScreens[] = {
    {"DontDieWon", kEnterDontDie("1") "wait until active Screens/GameEndEvents timeout 20\nwait 2.5\n"
                                      "expect active Screens/GameEndEvents/MultiplierRewardButton\n"},
    {"DontDieItemPrize", kEnterDontDie("5") "wait until active Screens/GameEndEvents timeout 20\nwait 2.5\n"
                                            "expect active Screens/GameEndEvents/ItemContainer\n"
                                            "expect active Screens/GameEndEvents/GetButton\n"},
    {"DontDieLost",
     kEnterDontDie("2") "wait 3\nraise LevelFailed\nwait until active Screens/GameEndEvents timeout 20\nwait 1.5\n"
                        "expect active Screens/GameEndEvents/RibbonFail\n"},
    {"SurvivalResult", kSurvivalChoice "tap Screens/ChooseRewardScreen/Panel/CloseButton\n"
                                       "wait until active Screens/GameEndSurvival timeout 20\nwait 2.5\n"
                                       "expect active Screens/GameEndSurvival/MultiplierRewardButton\n"},
    {"RewardChoice", kSurvivalChoice "expect active Screens/ChooseRewardScreen/Panel/Card_2/Badge/Icon\n"},
    {"SurvivalHud", kEventsPrelude
     "profile set TotalGems 500\nstart\nwait 3\ntap Lobby/MainButtons/EventsButton\nwait 1\n"
     "tap Screens/EventsPopup/Panel/Survival/EnterButton\nwait 1\ntap Screens/EventsLobby/StartForFreeButton\nwait 4\n"
     "expect active TopUI/EventsRun/WaveBar\n"},
    {"DontDieNotice",
     kEventsPrelude "profile set EventDontDieCurrentStage 1\nprofile set EventDontDiePaid 1\nstart\nwait 3\n"
                    "tap Lobby/MainButtons/EventsButton\nwait 1\ntap Screens/EventsPopup/Panel/DontDie/EnterButton\n"
                    "wait 1\ntap Screens/EventsLobby/StartForFreeButton\nwait until active TopUI/EventsRun/TimerNotice "
                    "timeout 10\nwait 0.5\n"},
    {"DontDieCountdown",
     kEventsPrelude "profile set EventDontDieCurrentStage 1\nprofile set EventDontDiePaid 1\nstart\nwait 3\n"
                    "tap Lobby/MainButtons/EventsButton\nwait 1\ntap Screens/EventsPopup/Panel/DontDie/EnterButton\n"
                    "wait 1\ntap Screens/EventsLobby/StartForFreeButton\nwait until active TopUI/EventsRun/Timer "
                    "timeout 10\nwait 1\n"},
};

// Adds nothing to the rig; it exists so that this table is instantiated for its own suite and not
// for another one built on the same rig.
class EventsResultLayoutTest : public ScreenLayoutRig {};

TEST_P(EventsResultLayoutTest, StaysInsideTheSafeAreaWithNoTextOverlappingOrCut) {
    // The parameter is a pair of shape and screen case, in the order given to Combine below, so
    // index 1 is the case that carries the script.
    PlayAndCheck(std::get<1>(GetParam()).script);
}

// Every shape is paired with every script, and each pair runs as a separate test with a new
// fixture object, so a row added to the table is played once per shape.
INSTANTIATE_TEST_SUITE_P(Screens, EventsResultLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kScreens)),
                         ShapeCaseName);

}  // namespace
}  // namespace kestrel::layouttest::events
