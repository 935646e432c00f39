#pragma once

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

namespace kestrel::layouttest {

// The phone, tall-phone and tablet shapes every screen is laid out at.
struct Shape {
    int width, height;
};
inline constexpr Shape kShapes[] = {{1080, 1920}, {1080, 2340}, {1536, 2048}};

// A screen and the script that brings it up from a fresh install.
struct ScreenCase {
    const char* name;
    const char* script;
    // The script starts the game itself (a profile the shared prelude does not give).
    bool ownStart = false;
};

// A booted game on a fresh profile at one shape, with the game's script commands, that plays a
// screen's script and then reports every layout fault on screen.
class ScreenLayoutRig : public ::testing::TestWithParam<std::tuple<Shape, ScreenCase>> {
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

    void PlayAndCheck(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out, err;
        ASSERT_EQ(runner.Run(in, out, err), ScriptRunner::kExitOk) << err.str();
        for (const std::string& fault : LayoutFaults()) ADD_FAILURE() << fault;
    }

    Engine engine{7};
    Driver driver{engine};
    ScriptRunner runner{driver};
};

// "Lobby_1080x1920": the case's name and its shape.
inline std::string ShapeCaseName(const ::testing::TestParamInfo<std::tuple<Shape, ScreenCase>>& info) {
    const Shape s = std::get<0>(info.param);
    return std::string(std::get<1>(info.param).name) + "_" + std::to_string(s.width) + "x" + std::to_string(s.height);
}

}  // namespace kestrel::layouttest
