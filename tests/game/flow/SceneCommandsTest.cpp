/*
 * Runs short text scripts through a ScriptRunner on a live engine and checks the exit status and
 * the error text that the scene commands give back. The fixture's Run feeds one script in and
 * leaves its output in out and err, while engine, driver and runner live on between calls. A test
 * therefore runs start first, and its later scripts act on the scene that start brought up.
 */
#include <sstream>
#include <string>

#include "FlowTestSupport.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "game/commands/GameCommands.h"
#include "game/commands/SceneCommands.h"

namespace kestrel::flowtest {
namespace {

class SceneCommandsTest : public ::testing::Test {
protected:
    // The members are already constructed here, so content, the test level and the commands are
    // registered on an existing engine and runner. This has to precede the first Run, whose start
    // line depends on it.
    void SetUp() override {
        SettingsStore::Install(nullptr);
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), 0));
        Screen::SetSize(1080, 1920);
        GameContent::Register(engine);
        RegisterTestLevel(engine, 1);
        RegisterGameCommands(runner, driver);
    }
    void TearDown() override {
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }
    // Both streams are emptied first, so after a call they hold the text of that script alone;
    // copy what is needed before the next Run.
    int Run(const std::string& script) {
        out.str("");
        err.str("");
        std::istringstream in(script);
        return runner.Run(in, out, err);
    }

    // Declared in order of dependence: driver is built from engine and runner from driver, so
    // reordering them would pass on an object not yet constructed.
    Engine engine{1};
    Driver driver{engine};
    ScriptRunner runner{driver};
    std::ostringstream out, err;
};

TEST_F(SceneCommandsTest, ExpectationsFollowTheObjectsActiveState) {
    EXPECT_EQ(Run("start\n"
                  "expect active LevelController\n"
                  "expect active Lobby/MainButtons/ShopButton\n"
                  "expect active TopUI/VerticalBars/CoinsBar/Amount\n"
                  "expect inactive TopUI/HorizontalBars\n"
                  "expect inactive TopUI/KeysBar\n"
                  "expect inactive LevelController/LevelContent/Level_1\n"
                  "expect inactive Screens/GameEnd\n"),
              ScriptRunner::kExitOk)
        << err.str();

    struct Case {
        const char* line;
        int status;
        const char* message;
    };
    // The status tells a well-formed line whose expectation or target fails from a malformed one.
    // A missing object fails even under "expect inactive", so absent does not count as inactive.
    // The joystick row holds nothing but numbers, yet its DX of 2 is refused with the usage text.
    const Case cases[] = {
        {"expect active TopUI/KeysBar", ScriptRunner::kExitExpectFailed, "'TopUI/KeysBar' is inactive"},
        {"expect inactive LevelController", ScriptRunner::kExitExpectFailed, "'LevelController' is active"},
        {"expect inactive NoSuchThing", ScriptRunner::kExitExpectFailed, "there is no object 'NoSuchThing'"},
        {"expect active", ScriptRunner::kExitBadScript, "usage: expect active PATH"},
        {"tap TopUI/KeysBar", ScriptRunner::kExitExpectFailed, "tap: 'TopUI/KeysBar' is not active"},
        {"tap Nowhere", ScriptRunner::kExitExpectFailed, "there is no object 'Nowhere'"},
        {"drag Lobby x 0 1", ScriptRunner::kExitBadScript, "usage: drag PATH DX DY SECONDS"},
        {"joystick 2 0 1", ScriptRunner::kExitBadScript, "usage: joystick DX DY SECONDS"},
        {"release now", ScriptRunner::kExitBadScript, "usage: release"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(std::string(c.line) + "\n"), c.status) << c.line;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.line << ": " << err.str();
    }
}

TEST_F(SceneCommandsTest, TapPressesTheButtonAndDumpListsTheActiveTree) {
    ASSERT_EQ(Run("start\n"), ScriptRunner::kExitOk) << err.str();
    int clicks = 0;
    GameObject* shop = GameObject::Find("Lobby/MainButtons/ShopButton");
    ASSERT_NE(shop, nullptr);
    shop->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    EXPECT_EQ(Run("tap Lobby/MainButtons/ShopButton\n"), ScriptRunner::kExitOk) << err.str();
    EXPECT_EQ(clicks, 1);
    // The button opened the skins shop over the lobby; closing it brings the lobby back.
    EXPECT_EQ(Run("tap Screens/SkinsShop/Panel/CloseButton\n"), ScriptRunner::kExitOk) << err.str();

    ASSERT_EQ(Run("dump scene\n"), ScriptRunner::kExitOk) << err.str();
    const std::string tree = out.str();
    EXPECT_NE(tree.find("[Main]\n"), std::string::npos);
    // Nesting shows as two spaces per level, with root objects at two, so ShopButton, third on its
    // path, is looked for at six.
    EXPECT_NE(tree.find("\n  LevelController\n    LevelContent\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("      ShopButton\n"), std::string::npos);
    // Inactive objects are left out.
    EXPECT_EQ(tree.find("KeysBar"), std::string::npos);
    EXPECT_EQ(tree.find("Level_1"), std::string::npos);
}

TEST_F(SceneCommandsTest, TheStickCommandsNeedAShowingJoystick) {
    ASSERT_EQ(Run("start\n"), ScriptRunner::kExitOk) << err.str();
    // The pointer is kept so that the same object can be switched back on below; at(0) throws if
    // the path matches nothing.
    GameObject* stick = FindAllByPath("TopUI/Joystick").at(0);
    stick->SetActive(false);
    EXPECT_EQ(Run("joystick 0 1 0.5\n"), ScriptRunner::kExitExpectFailed);
    EXPECT_NE(err.str().find("no joystick is showing"), std::string::npos);
    stick->SetActive(true);
    // The second release finds the stick already let go and must still succeed.
    EXPECT_EQ(Run("joystick 0 1 0.5\nrelease\nrelease\n"), ScriptRunner::kExitOk) << err.str();
}

}  // namespace
}  // namespace kestrel::flowtest
