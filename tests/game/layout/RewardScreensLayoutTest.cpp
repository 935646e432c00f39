// The reward screens laid out headless at the phone, tall-phone and tablet shapes: the VIP
// daily reward with one item and with several, the chest room while keys are left and with the
// get-keys offer, and the missions popup with a completed row.
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "ScreenLayoutRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "game/commands/GameCommands.h"
#include "game/content/GameContent.h"

namespace kestrel::layouttest::rewards {
namespace {

// A macro and not a constant, because adjacent string literals are joined at compile time and the
// scripts below are built that way.
#define kRewardDash "joystick 0 1 0.4\nrelease\nwait 0.5\n"
// Dresses the robot, waits out the start and makes nine dashes, each a push, a release and a
// pause.
#define kRewardToTheFinish                                                                                            \
    "dress\nwait 5\n" kRewardDash kRewardDash kRewardDash kRewardDash kRewardDash kRewardDash kRewardDash kRewardDash \
        kRewardDash
// Each script sets its profile before its own start command, since the game reads a fresh install
// otherwise. Each also expects or waits for an object of its screen, so a script that ends up
// elsewhere fails instead of measuring the wrong screen. The chest cases begin with three keys,
// and ChestOffer spends them on chests 1, 5 and 9 to bring up the offer.
const ScreenCase kScreens[] = {
    {"VipRewardOneItem", "start\nwait 3\nexpect active Screens/VipRewardPopup/Panel/GetButton\n"},
    {"VipRewardFourItems",
     "profile set FirstEverSessionDate 2026-02-20T09:00:00\nprofile set LastVipRewardEarnedDate 2026-02-22T09:00:00\n"
     "start\nwait 3\nexpect active Screens/VipRewardPopup/Panel/DoubleBonus/RightArrowButton\n"},
    {"MissionsWithACompletedRow",
     "profile set LastVipRewardEarnedDate 2026-03-01T09:00:00\n"
     "profile set ActiveMissions collect_coins_500:900,complete_levels_5:2,defeat_enemies_600:0,"
     "defeat_the_boss_1:1,destroy_walls_5:0\nstart\nwait 3\ntap Lobby/MainButtons/MissionsButton\nwait 1\n"
     "expect active MissionsPopup/Popup/Panel/Mission1/GetButton\n"},
    {"ChestRoom",
     "profile set LastVipRewardEarnedDate 2026-03-01T09:00:00\nprofile set RobotAssemblyProgress 0\n"
     "profile set KeysCollected 3\nstart\nwait 3\n" kRewardToTheFinish
     "wait until active Screens/ChestScreen/Chests/Chest9 timeout 15\nwait 1\n"},
    {"ChestOffer",
     "profile set LastVipRewardEarnedDate 2026-03-01T09:00:00\nprofile set RobotAssemblyProgress 0\n"
     "profile set KeysCollected 3\nstart\nwait 3\n" kRewardToTheFinish
     "wait until active Screens/ChestScreen/Chests/Chest9 timeout 15\nwait 1\n"
     "tap Screens/ChestScreen/Chests/Chest1\ntap Screens/ChestScreen/Chests/Chest5\n"
     "tap Screens/ChestScreen/Chests/Chest9\nwait 1.5\nexpect active Screens/ChestScreen/NoThanksButton\n"},
};

// Adds nothing to the rig; it gives these cases a suite name of their own.
class RewardScreensLayoutTest : public ScreenLayoutRig {};

TEST_P(RewardScreensLayoutTest, StaysInsideTheSafeAreaWithNoTextOverlappingOrCut) {
    // The script is played as it stands, with no prelude, so ownStart isn't looked at here.
    PlayAndCheck(std::get<1>(GetParam()).script);
}

// Three shapes by five screens make fifteen tests, with names such as ChestOffer_1080x2340.
INSTANTIATE_TEST_SUITE_P(Screens, RewardScreensLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kScreens)),
                         ShapeCaseName);

}  // namespace
}  // namespace kestrel::layouttest::rewards
