/*
 * Runs tester commands as text lines against a real engine with the game's content, and checks the
 * status and message each line gives back. A line goes from the ScriptRunner through the
 * registered platform or game command to the Driver and the engine. Most tests send single lines
 * through Execute; the last one feeds a whole script to Run and checks its exit code. Lines that
 * look at the lobby or let frames pass need an earlier start command.
 */
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/driver/Driver.h"
#include "engine/driver/PlatformCommands.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/StorePage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UI.h"
#include "game/commands/GameCommands.h"
#include "game/content/GameContent.h"

namespace kestrel {
namespace {

// Gives each test its own engine, driver and runner with both command sets registered, but does
// not start the game: a test sends start itself, so it can first set the profile or the consent.
class QaCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings store and the clock are installed globally, outside the engine, so they are
        // set before each test and put back in TearDown; otherwise one test's settings or date
        // would reach the next.
        SettingsStore::Install(nullptr);
        // A fixed date, 1 March 2026 at 10:00, keeps anything that depends on the day the same on
        // every run.
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), 0));
        GameContent::Register(engine);
        RegisterPlatformCommands(runner);
        RegisterGameCommands(runner, driver);
    }
    // Runs before the members below are destroyed, so the engine still exists while the fake clock
    // is taken out.
    void TearDown() override {
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }

    // The order of these three members matters: the driver is built from the engine and the runner
    // from the driver, and destruction goes the other way round.
    Engine engine{1};
    Driver driver{engine};
    ScriptRunner runner{driver};
};

// Every command says what is wrong with its line, in words a tester can act on: a malformed
// line is a bad script, an object or state that is not there fails the expectation.
TEST_F(QaCommandsTest, BadArgumentsAndMissingObjectsAreNamed) {
    // The stored date is one hour before the fixture's clock, on the same day, and it is set
    // before start so that the game comes up with it.
    ASSERT_EQ(runner.Execute("profile set LastVipRewardEarnedDate 2026-03-01T09:00:00").status, ScriptStatus::Ok);
    ASSERT_EQ(runner.Execute("start").status, ScriptStatus::Ok);
    // The message is a fragment that must occur somewhere in the result, so a case pins the
    // telling part of the wording and not the whole sentence.
    struct Case {
        const char* line;
        ScriptStatus status;
        const char* message;
    };
    // The lines run in this order against one running game, so a line must not leave behind a
    // state that a later one relies on. The presses fail before a finger goes down, for example,
    // which is why move and lift further on still find none. Likewise time.scale has to stay 1 for
    // both lines that expect 2 to fail.
    const Case cases[] = {
        {"expect text Lobby/Nope == \"x\"", ScriptStatus::ExpectFailed, "there is no object 'Lobby/Nope'"},
        {"expect text Lobby/MainButtons/MissionsButton ~= x", ScriptStatus::BadScript, "is not ==, != or contains"},
        {"expect text Lobby/MainButtons == x", ScriptStatus::ExpectFailed, "expected the text of"},
        {"expect interactable Lobby", ScriptStatus::ExpectFailed, "'Lobby' is no button"},
        {"expect noninteractable Lobby/MainButtons/MissionsButton", ScriptStatus::ExpectFailed, "is interactable"},
        {"expect missing Lobby", ScriptStatus::ExpectFailed, "'Lobby' exists (active)"},
        {"expect count Lobby/MainButtons == many", ScriptStatus::BadScript, "usage: expect count"},
        {"expect count Lobby/MainButtons == 0", ScriptStatus::ExpectFailed, "active children, but it has"},
        {"expect Lobby.Nope.field == 1", ScriptStatus::ExpectFailed, "'Lobby' has no component Nope"},
        {"expect Lobby/MainButtons/MissionsButton.Button.nope == 1", ScriptStatus::BadScript,
         "Button shows no field 'nope'"},
        {"expect Lobby.Transform.position == 1", ScriptStatus::BadScript, "is a vector"},
        {"expect Nowhere/At/All.Transform.position.x == 1", ScriptStatus::ExpectFailed, "no object 'Nowhere/At/All'"},
        {"dump object Nowhere", ScriptStatus::ExpectFailed, "dump object: there is no object 'Nowhere'"},
        {"dump object", ScriptStatus::BadScript, "usage: dump object PATH"},
        {"expect time.scale == 2", ScriptStatus::ExpectFailed, "expected time.scale == 2, but it is 1"},
        {"expect bus NoSuchEvent count 1", ScriptStatus::BadScript, "the bus has no event 'NoSuchEvent'"},
        {"expect bus ChestOpened count x", ScriptStatus::BadScript, "usage: expect bus"},
        {"expect bus ChestOpened", ScriptStatus::ExpectFailed, "but there was none"},
        {"expect sound Kazoo", ScriptStatus::BadScript, "there is no sound 'Kazoo'"},
        {"expect sound CoinPickup count 3", ScriptStatus::ExpectFailed, "expected 3 play(s)"},
        {"expect haptic buzz", ScriptStatus::BadScript, "'buzz' is no vibration"},
        {"expect analytics level_finish result == win", ScriptStatus::ExpectFailed, "none was sent"},
        {"expect analytics level_start level_name ~ 1", ScriptStatus::BadScript, "'~' is not one of"},
        {"expect analytics level_start level_name == 1 all", ScriptStatus::BadScript, "[any]"},
        {"press 99999 5", ScriptStatus::BadScript, "is off the 1080 x 1920 screen"},
        {"press Lobby/Nope", ScriptStatus::ExpectFailed, "press: there is no object 'Lobby/Nope'"},
        {"move 0 10 0.1", ScriptStatus::BadScript, "no finger is down"},
        {"lift", ScriptStatus::BadScript, "no finger is down"},
        {"type \"abc\"", ScriptStatus::ExpectFailed, "no input field has the focus"},
        {"device language \"de DE\"", ScriptStatus::BadScript, "is not a language tag"},
        {"device region DEU", ScriptStatus::BadScript, "is not a two-letter country code"},
        {"device speed 3", ScriptStatus::BadScript, "usage: device"},
        {"screen 1080x", ScriptStatus::BadScript, "usage: screen WxH"},
        {"screen 0x100", ScriptStatus::BadScript, "usage: screen WxH"},
        {"consent maybe", ScriptStatus::BadScript, "usage: consent"},
        {"expect storepage opened", ScriptStatus::ExpectFailed, "no store page was asked for"},
        {"expect storepage shut", ScriptStatus::BadScript, "usage: expect storepage"},
        {"raise NoSuchEvent", ScriptStatus::BadScript, "the bus has no event 'NoSuchEvent'"},
        {"raise ChestOpened now", ScriptStatus::BadScript, "takes no arguments"},
        {"raise GameModeChanged Chess", ScriptStatus::BadScript, "takes a game mode (Battle, PvP"},
        {"raise MissionRewardReceived Gems -3", ScriptStatus::BadScript, "a whole amount"},
        {"wait until", ScriptStatus::BadScript, "usage: wait until"},
        {"wait until time.scale == 1 timeout soon", ScriptStatus::BadScript, "timeout takes seconds"},
        {"wait until time.scale == 2 timeout 0.1", ScriptStatus::ExpectFailed, "not so within 0.1 s"},
        {"wait until teleported", ScriptStatus::BadScript, "unknown expectation 'teleported'"},
    };
    // Uses EXPECT and not ASSERT, so one wrong message does not hide the results of the lines
    // after it; the line itself is printed to tell the cases apart.
    for (const Case& c : cases) {
        const ScriptResult r = runner.Execute(c.line);
        EXPECT_EQ(r.status, c.status) << c.line << ": " << r.message;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.line << ": " << r.message;
    }
}

// The frame count is compared exactly: a wait that checked its condition too late, or ran one more
// frame after it held, would end past the target.
TEST_F(QaCommandsTest, WaitUntilStopsAtTheFirstFrameTheConditionHolds) {
    ASSERT_EQ(runner.Execute("start").status, ScriptStatus::Ok);
    const int before = Time::frameCount();
    // If the count stands at 12 here, the wait must end at 42.
    ASSERT_EQ(runner.Execute("wait until time.frame >= " + std::to_string(before + 30)).status, ScriptStatus::Ok);
    EXPECT_EQ(Time::frameCount(), before + 30);
    // Already true: no frame passes.
    ASSERT_EQ(runner.Execute("wait until time.scale == 1").status, ScriptStatus::Ok);
    EXPECT_EQ(Time::frameCount(), before + 30);
}

// Nothing in the game takes typed text yet, so the field is added beside the game's own UI; the
// store page is asked for directly, as the rate-us popup will.
TEST_F(QaCommandsTest, TypeAndStorePageReachTheirServices) {
    ASSERT_EQ(runner.Execute("start").status, ScriptStatus::Ok);
    Canvas* canvas = UI::CreateCanvas("TestCanvas", 100);
    InputField* field = UI::CreateInputField(canvas, "Name", InputField::ContentType::Standard, Anchors::Center(),
                                             {400, 90});
    // The field exists but has no focus yet, so typing has to fail and leave its text empty;
    // otherwise the later comparison with Ada would not hold.
    EXPECT_EQ(runner.Execute("type \"Ada\"").status, ScriptStatus::ExpectFailed);
    // Typed text goes to the focused field, so the field is both selected in the event system and
    // activated before the same line is tried again.
    EventSystem::Current().SetSelected(field->gameObject());
    field->ActivateInputField();
    ASSERT_EQ(runner.Execute("type \"Ada\"").status, ScriptStatus::Ok);
    EXPECT_EQ(field->text(), "Ada");
    // Reads the same text through the script's own path of object, component and field, which
    // shows that a script can check what it typed.
    EXPECT_EQ(runner.Execute("expect Name.InputField.text == Ada").status, ScriptStatus::Ok);

    ASSERT_TRUE(StorePage::Open("https://example.com/kestrel"));
    // Without an address, any opened page satisfies the expectation; with one, the address has to
    // match the page that was asked for.
    EXPECT_EQ(runner.Execute("expect storepage opened").status, ScriptStatus::Ok);
    EXPECT_EQ(runner.Execute("expect storepage opened https://example.com/kestrel").status, ScriptStatus::Ok);
    const ScriptResult other = runner.Execute("expect storepage opened https://example.com/other");
    EXPECT_EQ(other.status, ScriptStatus::ExpectFailed);
    // On a mismatch the message names the page that was really opened, so the tester sees both
    // addresses.
    EXPECT_NE(other.message.find("but it was https://example.com/kestrel"), std::string::npos) << other.message;
}

// A declined consent is what the game starts with; a reset forgets the stored answer.
TEST_F(QaCommandsTest, ConsentAnswersAndResets) {
    ASSERT_EQ(runner.Execute("consent decline").status, ScriptStatus::Ok);
    ASSERT_EQ(runner.Execute("start").status, ScriptStatus::Ok);
    EXPECT_EQ(runner.Execute("expect consent.consented == false").status, ScriptStatus::Ok);
    // A declined answer and no answer both leave consent false; the answered field tells them
    // apart.
    EXPECT_EQ(runner.Execute("expect consent.answered == true").status, ScriptStatus::Ok);
    // Writes a stored answer directly, so that the reset has a key to remove whatever the commands
    // before it have saved.
    SettingsStore::Current().SetInt(LocalConsent::kSettingsKey, 1);
    ASSERT_EQ(runner.Execute("consent reset").status, ScriptStatus::Ok);
    EXPECT_FALSE(SettingsStore::Current().HasKey(LocalConsent::kSettingsKey));
    // An answer can be given again after a reset while the game is running, without another start.
    ASSERT_EQ(runner.Execute("consent accept").status, ScriptStatus::Ok);
    EXPECT_EQ(runner.Execute("expect consent.consented == true").status, ScriptStatus::Ok);
}

// Execute only returns a status for one line; Run reads a whole stream, turns a bad line into the
// exit code and writes where it happened.
TEST_F(QaCommandsTest, ABadLineStopsTheScriptNamingItsLine) {
    std::istringstream in("start\nexpect count Lobby == lots\n");
    std::ostringstream out, err;
    EXPECT_EQ(runner.Run(in, out, err), ScriptRunner::kExitBadScript);
    EXPECT_NE(err.str().find("script:2: usage: expect count"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace kestrel
