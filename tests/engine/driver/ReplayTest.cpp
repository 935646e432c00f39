/*
 * Records a short scripted game to a temporary file, plays it back in a fresh engine and checks
 * that inputs, checksums and the final state agree. Record and Play must set up the same world:
 * same seed, clock, empty settings, joystick object and digest functions, since any difference
 * would count as divergence. The score passed to Play is the deliberate variable: 5 repeats the
 * recording and another value departs from it. The remaining cases damage the file and check which
 * line or format the error names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ReplayPlayer.h"
#include "engine/driver/ReplayRecorder.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"

namespace kestrel {
namespace {

// Logs the inputs the event system routes, with the frame they are routed in.
class InputLog final : public EventSystem::InputObserver {
public:
    void OnPointer(const PointerEvent& e) override {
        lines.push_back(std::to_string(Time::frameCount()) + " pointer " + std::to_string(static_cast<int>(e.phase)) +
                        " " + std::to_string(e.position.x) + "," + std::to_string(e.position.y));
    }
    void OnText(const std::string& utf8) override {
        lines.push_back(std::to_string(Time::frameCount()) + " text " + utf8);
    }
    void OnKey(UIKey key) override {
        lines.push_back(std::to_string(Time::frameCount()) + " key " + std::to_string(static_cast<int>(key)));
    }
    void OnJoystickDirection(Vec2 d) override {
        lines.push_back(std::to_string(Time::frameCount()) + " stick " + std::to_string(d.x) + "," +
                        std::to_string(d.y));
    }
    std::vector<std::string> lines;
};

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::Install(std::make_unique<MemorySettingsStore>());
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), 0));
        // The test name is part of the file name, so tests of this fixture running at the same
        // time don't share a recording.
        path = (std::filesystem::temp_directory_path() /
                ("kestrel_replay_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl"))
                   .string();
    }
    void TearDown() override {
        // The observer is a raw pointer to a log local to a test, so it must not stay registered
        // after the test.
        EventSystem::SetInputObserver(nullptr);
        std::filesystem::remove(path);
        Clock::Reset();
        SettingsStore::Install(nullptr);
    }

    // A short game: frames, a finger in steps, typed text, a stored value set by a script line.
    void Record(const std::string& version) {
        Engine engine{3};
        Driver driver{engine};
        GameObject::Create("Stick")->AddComponent<Joystick>();
        ReplayRecorder recorder;
        ReplayHeader header;
        header.version = version;
        header.seed = 3;
        std::string error;
        ASSERT_TRUE(recorder.Open(path, header, error)) << error;
        // The digest includes the frame count, so a playback that has the right score in the wrong
        // frame differs as well.
        recorder.SetStateDigest([] {
            return std::to_string(SettingsStore::Current().GetInt("score")) + "@" + std::to_string(Time::frameCount());
        });
        recorder.SetEndState([] {
            return nlohmann::json{{"score", std::to_string(SettingsStore::Current().GetInt("score"))}};
        });
        ScriptRunner runner{driver};
        ASSERT_EQ(runner.Execute("frames 10").status, ScriptStatus::Ok);
        // Ten frames have passed. The press takes one, the move of 0.05 s takes three at 60 frames
        // a second and the lift takes one, which makes 15.
        driver.Press(Vec2(100.0f, 200.0f));
        driver.Move(Vec2(0.0f, 54.0f), 0.05);
        driver.Lift();
        EventSystem::QueueText("hi");
        EventSystem::QueueKey(UIKey::Enter);
        // Carries the count from 15 to 65. The queued text and key are routed at the start of this
        // stretch.
        driver.AdvanceFrames(50);
        // The arrow keys steer every joystick, before a frame as the window does.
        for (int frame = 0; frame < 3; ++frame) {
            for (Joystick* stick : FindObjectsOfType<Joystick>(true)) stick->SetExternalDirection(Vec2(0.0f, 1.0f));
            driver.AdvanceFrames(1);
        }
        // Three stick frames brought the count to 68, so this ends at 115, where the score
        // changes.
        driver.AdvanceFrames(47);
        recorder.Action("line", {{"line", "score 5"}});
        // The recorder only notes the action, so the effect is applied here by hand. In playback
        // the handler registered for "line" does the same.
        SettingsStore::Current().SetInt("score", 5);
        // Ends at frame 145, leaving the checksum at frame 120 to see the new score.
        driver.AdvanceFrames(30);
        ASSERT_TRUE(recorder.Finish(error)) << error;
    }

    // Plays the file back; `score` is what the script line sets this time.
    int Play(int score, const std::string& version, InputLog* log = nullptr) {
        // Starts from empty settings and the original time again; otherwise the score left by the
        // recording, or by an earlier playback, would show in the digests before the action sets
        // it.
        SettingsStore::Install(std::make_unique<MemorySettingsStore>());
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), 0));
        Engine engine{3};
        Driver driver{engine};
        GameObject::Create("Stick")->AddComponent<Joystick>();
        if (log != nullptr) EventSystem::SetInputObserver(log);
        ReplayPlayer player(driver, version);
        player.SetStateDigest([] {
            return std::to_string(SettingsStore::Current().GetInt("score")) + "@" + std::to_string(Time::frameCount());
        });
        player.SetEndState([] {
            return nlohmann::json{{"score", std::to_string(SettingsStore::Current().GetInt("score"))}};
        });
        // Stands in for running the script line: it ignores the recorded arguments and stores the
        // score given to Play, which is how a test makes a playback diverge.
        player.OnAction("line", [score](const nlohmann::json&, std::string&) {
            SettingsStore::Current().SetInt("score", score);
            return true;
        });
        out.str("");
        err.str("");
        const int status = player.Play(path, out, err);
        // Detaches the log before returning, since it belongs to the caller and may be destroyed
        // before the next playback.
        EventSystem::SetInputObserver(nullptr);
        return status;
    }

    std::string path;
    std::ostringstream out, err;
};

TEST_F(ReplayTest, InputsArriveInTheFramesTheyWereRoutedIn) {
    // The same observer slot is the recorder's while it records: log what a replay routes, and
    // compare it with a second replay and with the file's own frame numbers.
    Record("1.0");
    InputLog first, second;
    ASSERT_EQ(Play(5, "1.0", &first), ReplayPlayer::kExitMatched) << err.str();
    ASSERT_EQ(Play(5, "1.0", &second), ReplayPlayer::kExitMatched) << err.str();
    EXPECT_EQ(first.lines, second.lines);
    ASSERT_EQ(first.lines.size(), 10u);  // down, 3 moves, up, text, key, the stick thrice
    EXPECT_EQ(first.lines.front(), "11 pointer 0 100.000000,200.000000");
    // Stick directions are set between frames, when 65 frames are complete, so the three entries
    // carry 65, 66 and 67. Pointer events are routed inside a frame and carry that frame's number.
    EXPECT_EQ(first.lines[7], "65 stick 0.000000,1.000000");
    EXPECT_EQ(first.lines[9], "67 stick 0.000000,1.000000");
    EXPECT_NE(out.str().find("145 frames, 2 checksums and the final state match"), std::string::npos) << out.str();

    std::ifstream in(path);
    std::string line;
    int pointers = 0;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line);
        if (j.contains("pointer")) {
            ++pointers;
            if (pointers == 1) {
                // The file notes the 10 frames completed before the press, while the observer sees
                // it during the 11th; both mean the same moment.
                EXPECT_EQ(j["f"], 10);
            }
        }
    }
    EXPECT_EQ(pointers, 5);
}

TEST_F(ReplayTest, ADivergentBuildSaysWhereItLeftTheRecording) {
    Record("1.0");
    // This build's script line sets another value at frame 115; the checksum at frame 120 is the
    // first to see it.
    EXPECT_EQ(Play(6, "1.1"), ReplayPlayer::kExitDiverged);
    EXPECT_NE(err.str().find("diverges at frame 120 (recorded by build 1.0, this is build 1.1)"), std::string::npos)
        << err.str();
}

TEST_F(ReplayTest, ADamagedFileIsNamedByItsLine) {
    Record("1.0");
    {
        std::ofstream append(path, std::ios::app);
        // Frame 145 is the recording's last, so the entry is in order and only its phase is wrong.
        append << "{\"f\":145,\"pointer\":\"sideways\",\"id\":0,\"x\":1,\"y\":1}\n";
    }
    // The end record comes first and the player stops there, so damage after it is never read;
    // damage before it is.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    in.close();
    // Puts the damaged line ahead of the end record. With N lines it is now number N - 1 counting
    // from one, which is the number the error must give.
    std::swap(lines[lines.size() - 1], lines[lines.size() - 2]);
    {
        std::ofstream rewrite(path, std::ios::trunc);
        for (const std::string& l : lines) rewrite << l << '\n';
    }
    EXPECT_EQ(Play(5, "1.0"), ReplayPlayer::kExitBadReplay);
    EXPECT_NE(err.str().find(":" + std::to_string(lines.size() - 1) + ": a pointer line needs a phase"),
              std::string::npos)
        << err.str();

    // The temporary stream closes at the end of this statement, so the text is on disk before Play
    // opens the file.
    std::ofstream(path, std::ios::trunc) << "{\"kestrel_replay\":9}\n";
    EXPECT_EQ(Play(5, "1.0"), ReplayPlayer::kExitBadReplay);
    EXPECT_NE(err.str().find("replay format 9 is not the one this build reads"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace kestrel
