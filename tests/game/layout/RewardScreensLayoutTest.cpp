// The reward screens laid out headless at the phone, tall-phone and tablet shapes: the VIP
// daily reward with one item and with several, the chest room while keys are left and with the
// get-keys offer, and the missions popup with a completed row.
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "LayoutCheck.h"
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

struct Shape {
    int width, height;
};
const Shape kShapes[] = {{1080, 1920}, {1080, 2340}, {1536, 2048}};

struct ScreenCase {
    const char* name;
    const char* script;
};
#define kRewardDash "joystick 0 1 0.4\nrelease\nwait 0.5\n"
#define kRewardToTheFinish                                                                                            \
    "dress\nwait 5\n" kRewardDash kRewardDash kRewardDash kRewardDash kRewardDash kRewardDash kRewardDash kRewardDash \
        kRewardDash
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

class RewardScreensLayoutTest : public ::testing::TestWithParam<std::tuple<Shape, ScreenCase>> {
protected:
    void SetUp() override {
        SettingsStore::Install(nullptr);
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), 0));
        const Shape shape = std::get<0>(GetParam());
        Screen::SetSize(shape.width, shape.height);
        GameContent::Register(engine);
        RegisterGameCommands(runner, driver);
    }
    void TearDown() override {
        Screen::SetSize(1080, 1920);
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }

    Engine engine{7};
    Driver driver{engine};
    ScriptRunner runner{driver};
};

TEST_P(RewardScreensLayoutTest, StaysInsideTheSafeAreaWithNoTextOverlappingOrCut) {
    std::istringstream in(std::get<1>(GetParam()).script);
    std::ostringstream out, err;
    ASSERT_EQ(runner.Run(in, out, err), ScriptRunner::kExitOk) << err.str();
    for (const std::string& fault : LayoutFaults()) ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(Screens, RewardScreensLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kScreens)),
                         [](const auto& info) {
                             const Shape s = std::get<0>(info.param);
                             return std::string(std::get<1>(info.param).name) + "_" + std::to_string(s.width) + "x" +
                                    std::to_string(s.height);
                         });

}  // namespace
}  // namespace kestrel::layouttest::rewards
