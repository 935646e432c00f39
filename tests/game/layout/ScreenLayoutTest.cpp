// Every screen laid out headless at the phone, tall-phone and tablet shapes: no button outside
// the safe area, no two labels on top of each other, no text cut by its box.
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenLayoutRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Canvas.h"
#include "game/commands/GameCommands.h"
#include "game/content/GameContent.h"
#include "game/utils/UiFactory.h"

namespace kestrel::layouttest {
namespace {

// Nine dashes take the first level to its finish.
#define kDashes                                                                                              \
    "joystick 0 1 0.4\nrelease\nwait 0.5\njoystick 0 1 0.4\nrelease\nwait 0.5\njoystick 0 1 0.4\nrelease\n"  \
    "wait 0.5\njoystick 0 1 0.4\nrelease\nwait 0.5\njoystick 0 1 0.4\nrelease\nwait 0.5\njoystick 0 1 0.4\n" \
    "release\nwait 0.5\njoystick 0 1 0.4\nrelease\nwait 0.5\njoystick 0 1 0.4\nrelease\nwait 0.5\n"          \
    "joystick 0 1 0.4\nrelease\nwait 0.5\n"
// The shared prelude, put in front of a script at run time. Its reward date falls on the same day
// as the rig's fake clock, and the profile lines stand before start so that the game boots with
// them.
const char* const kLobby =
    "profile set LastVipRewardEarnedDate 2026-03-01T09:00:00\nprofile set RobotAssemblyProgress 1\nstart\nwait 3\n";
// These two are macros so that they can be pasted between string literals.
#define kOpenDevPanel "tap CheatConfig/OpenButton\n"
// Ends in a slash: kDevPanel followed by "LevelInput" makes the path
// CheatConfig/CheatPanel/Panel/LevelInput.
#define kDevPanel "CheatConfig/CheatPanel/Panel/"
// Names become part of the test names, so they must be unique and use only letters, digits and
// underscores. By default a script continues from the lobby that kLobby leaves on screen, which is
// why the Lobby case can be empty. The cases ending in true need other profile values before the
// game boots, so they carry their own start command; adding start to a case without the flag would
// run it twice.
const ScreenCase kScreens[] = {
    {"Lobby", ""},
    {"MissionsPopup", "tap Lobby/MainButtons/MissionsButton\nwait 1\n"},
    {"SkinsShop", "tap Lobby/MainButtons/ShopButton\nwait 1\n"},
    {"IapShop", "tap Lobby/MainButtons/IapShopButton\nwait 1\n"},
    {"SkinsShopEpics",
     "tap Lobby/MainButtons/ShopButton\nwait 1\ndrag Screens/SkinsShop/Panel/PagesViewport -400 0 0.3\nwait 1\n"
     "expect active Screens/SkinsShop/Panel/UnlockEpicButton\n"},
    {"IapShopTaken",
     "tap Lobby/MainButtons/IapShopButton\nwait 1\nprofile set TotalTickets 1\n"
     "tap Screens/IapShop/Panel/Viewport/Content/CoinsOffer/Button\nwait 0.5\n"
     "tap Screens/IapShop/Panel/Viewport/Content/CoinsOffer/Button\nwait 0.2\n"
     "expect active Screens/IapShop/Panel/Viewport/Content/CoinsOffer/Timer\n"},
    {"WelcomeBonus",
     "profile set LastVipRewardEarnedDate 2026-03-01T09:00:00\nprofile set CurrentLevel 15\nstart\nwait 3\n"
     "expect active Screens/GemsWelcomeBonus\n",
     true},
    {"SettingsPopup", "tap TopUI/SettingsButton\nwait 1\n"},
    {"Dressed", "dress\nwait 1\n"},
    {"RunHud", "dress\nwait 5\njoystick 0 1 1.5\n"},
    {"Finish", "dress\nwait 5\n" kDashes "wait 1.2\n"},
    {"BossFight", "dress\nwait 5\n" kDashes "tapfight 2\nwait 0.3\nexpect active TopUI/HealthBars\n"},
    {"ResultWin",
     "dress\nwait 5\n" kDashes "tapfight 20\nwait until active Screens/GameEnd/Results timeout 20\nwait 1\n"},
    // The settings, the rating popup (the developer panel takes the game to level 2, whose lobby
    // offers it) and the developer panel, with and without a message.
    {"SettingsSoundOff",
     "tap TopUI/SettingsButton\ntap Screens/SettingsPopup/Popup/Panel/SoundButton\n"
     "tap Screens/SettingsPopup/Popup/Panel/VibrationButton\nwait 0.5\n"},
    {"RateUsFourStars", kOpenDevPanel "tap " kDevPanel "LevelInput\ntype \"2\"\ntap " kDevPanel
                                      "ApplyButton\nwait until active Screens/RateUsPopup timeout 20\n"
                                      "tap Screens/RateUsPopup/Panel/Star4\nwait 0.5\n"},
    {"DevPanel", kOpenDevPanel "wait 0.5\n"},
    {"EventsSelection",
     "profile set LastVipRewardEarnedDate 2026-03-01T09:00:00\nprofile set CurrentLevel 15\n"
     "profile set EventDontDieCurrentStage 3\nprofile set EventDontDiePaid 1\n"
     "profile set EventEndlessSurvivalCompletedDate 2026-03-01T09:55:00Z\nprofile set GemsWelcomeBonusReceived 1\n"
     "start\nwait 3\n"
     "tap Lobby/MainButtons/EventsButton\nwait 1\nexpect active Screens/EventsPopup/Panel/Survival/Timer\n",
     true},
    {"RewardChoice",
     "profile set LastVipRewardEarnedDate 2026-03-01T09:00:00\nprofile set CurrentLevel 15\n"
     "profile set TotalGems 500\nprofile set GemsWelcomeBonusReceived 1\nstart\nwait 3\n"
     "autoplay survival choice\nwait 2\nexpect active Screens/ChooseRewardScreen/Panel/Card_2\n",
     true},
    {"DevPanelBadInput", kOpenDevPanel "tap " kDevPanel "TicketsInput\ntype \"99999999999\"\ntap " kDevPanel
                                       "ApplyButton\nwait 0.5\nexpect active " kDevPanel "MessageLabel\n"},
};

// Keeps the rig as it is; a separate type gives the suite its own name and its own parameter list.
class ScreenLayoutTest : public ScreenLayoutRig {};

TEST_P(ScreenLayoutTest, StaysInsideTheSafeAreaWithNoTextOverlappingOrCut) {
    const ScreenCase& screen = std::get<1>(GetParam());
    // The std::string around the first part is needed, as two plain character pointers can't be
    // added. With ownStart set the prelude is an empty string, so only the case's script runs.
    PlayAndCheck(std::string(screen.ownStart ? "" : kLobby) + screen.script);
}

// The check itself: a button in the notch, two labels on one spot and a line too tall for
// its box are each reported; a clean layout is not.
TEST(LayoutCheckTest, FindsEachKindOfFault) {
    // Built without the rig, so the scene holds nothing but what is created below, and the number
    // of faults can be checked exactly.
    Engine engine{1};
    Screen::SetSize(1080, 1920);
    // An empty scene must give no line at all, which also proves that a font was found; otherwise
    // every later count would be one too high.
    EXPECT_TRUE(LayoutFaults().empty());
    Canvas* canvas = UiFactory::CreateCanvas("Check", 0);
    Transform* root = canvas->transform();
    // Stays in place to the end, so the final count also shows that a well-placed button adds
    // nothing beside faulty ones.
    UiFactory::CreateButton("Clean", root, "Go", UiFactory::kGo, Anchors::Center(), Vec2(0.0f), Vec2(400.0f, 150.0f));
    engine.TickFrames(1);
    EXPECT_TRUE(LayoutFaults().empty());
    // Placed 40 units below the top edge, less than the inset of 90, so its upper edge crosses the
    // limit.
    UiFactory::CreateButton("InTheNotch", root, "Up", UiFactory::kGo, Anchors::Top(), Vec2(0.0f, -40.0f),
                            Vec2(300.0f, 140.0f));
    // The two labels are the same size and their positions differ by only 20 across and 10 down,
    // so their glyphs collide. Each is 40 high in a box of 60, so neither should be reported as
    // cut.
    UiFactory::CreateLabel("First", root, "Coins", 40, Colors::White, Anchors::Center(), Vec2(0.0f, -400.0f),
                           Vec2(400.0f, 60.0f));
    UiFactory::CreateLabel("Second", root, "Gems", 40, Colors::White, Anchors::Center(), Vec2(20.0f, -410.0f),
                           Vec2(400.0f, 60.0f));
    // Text of size 80 in a box 40 high must spill out. At 600 above the centre it is far from the
    // other labels, so it adds the cut fault alone.
    UiFactory::CreateLabel("Squeezed", root, "Tall", 80, Colors::White, Anchors::Center(), Vec2(0.0f, 600.0f),
                           Vec2(400.0f, 40.0f));
    engine.TickFrames(1);
    const std::vector<std::string> faults = LayoutFaults();
    // Looks for a part of a line, so the expectations don't depend on the pixel coordinates in the
    // messages.
    auto has = [&](const std::string& part) {
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& f) { return f.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("Check/InTheNotch at")) << ::testing::PrintToString(faults);
    // Expects Coins to be named first, which relies on the labels being found in the order they
    // were created.
    EXPECT_TRUE(has("'Coins' (Check/First) overlaps 'Gems' (Check/Second)")) << ::testing::PrintToString(faults);
    EXPECT_TRUE(has("Check/Squeezed ('Tall') is cut")) << ::testing::PrintToString(faults);
    // An exact count catches false alarms as well, such as one from the captions inside the two
    // buttons.
    EXPECT_EQ(faults.size(), 3u) << ::testing::PrintToString(faults);
}

// Three shapes by nineteen screens make 57 tests, each booting its own game in the rig's SetUp.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(kScreens)),
                         ShapeCaseName);

}  // namespace
}  // namespace kestrel::layouttest
