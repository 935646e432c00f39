// The frames of a level change, one by one: from the result screen through the loading screen
// to the next lobby, every frame shows either the loading screen or a built scene, and the
// loading screen fades out over many frames even when the new scene's first frames are long.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/commands/GameCommands.h"
#include "game/content/GameContent.h"
#include "game/managers/GameManager.h"

namespace kestrel {
namespace {

// What one frame would draw.
struct FrameShown {
    float loadingAlpha;  // the loading screen's backdrop; 0 while it is off
    bool sceneBuilt;     // a camera on and the lobby in place
};

struct Pacing {
    const char* name;
    // Frames this long come every third frame while the new scene is young.
    float longFrame;
};

class LevelChangeFramesTest : public ::testing::TestWithParam<Pacing> {
protected:
    void SetUp() override {
        SettingsStore::Install(nullptr);
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), 0));
        Screen::SetSize(1080, 1920);
        GameContent::Register(engine);
        RegisterGameCommands(runner, driver);
    }
    void TearDown() override {
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }

    static FrameShown Shown() {
        FrameShown shown{0.0f, false};
        if (const GameManager* manager = GameManager::Instance()) {
            const Canvas* screen = manager->loadingScreen.Get();
            if (screen != nullptr && screen->gameObject()->activeInHierarchy()) {
                shown.loadingAlpha =
                    screen->transform()->Find("Background")->gameObject()->GetComponent<Image>()->color().a;
            }
        }
        const Camera* camera = Camera::main();
        shown.sceneBuilt = camera != nullptr && camera->isActiveAndEnabled() && GameObject::Find("Lobby") != nullptr;
        return shown;
    }

    Engine engine{7};
    Driver driver{engine};
    ScriptRunner runner{driver};
};

TEST_P(LevelChangeFramesTest, EveryFrameShowsTheLoadingScreenOrABuiltSceneAndTheScreenFadesOut) {
    std::istringstream in(
        "profile set LastVipRewardEarnedDate 2026-03-01T09:00:00\nstart\nautoplay\n"
        "wait until interactable Screens/GameEnd/Results/MultiplierRewardButton/NoThanksButton timeout 5\n");
    std::ostringstream out, err;
    ASSERT_EQ(runner.Run(in, out, err), ScriptRunner::kExitOk) << err.str();
    const float longFrame = GetParam().longFrame;

    GameManager::StartNewGame();
    std::vector<FrameShown> frames;
    int sinceBuilt = -1;
    for (int f = 0; f < 240 && !GameManager::IsGameStarted(); ++f) {
        frames.push_back(Shown());
        if (frames.back().sceneBuilt && sinceBuilt < 0) sinceBuilt = 0;
        const bool slow = sinceBuilt >= 0 && sinceBuilt < 40 && sinceBuilt % 3 == 0;
        engine.Tick(slow ? longFrame : 1.0f / 60.0f);
        if (sinceBuilt >= 0) ++sinceBuilt;
    }
    frames.push_back(Shown());
    ASSERT_TRUE(GameManager::IsGameStarted());

    int fadeFrames = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameShown& shown = frames[i];
        EXPECT_TRUE(shown.loadingAlpha >= 0.999f || shown.sceneBuilt)
            << "frame " << i << " shows neither the loading screen nor a scene (alpha " << shown.loadingAlpha << ")";
        if (i > 0 && frames[i - 1].loadingAlpha > 0.0f) {
            EXPECT_LE(shown.loadingAlpha, frames[i - 1].loadingAlpha) << "frame " << i;
            if (shown.loadingAlpha < 0.999f) ++fadeFrames;
        }
    }
    // From opaque to gone over the fade's 0.3 s at 30 frames a second at the least, however long
    // the frames.
    EXPECT_GE(fadeFrames, 8);
    EXPECT_EQ(frames.front().loadingAlpha, 1.0f);
    EXPECT_EQ(frames.back().loadingAlpha, 0.0f);
}

const Pacing kPacings[] = {{"Steady60Hz", 1.0f / 60.0f}, {"LongFirstFrames", 1.0f / 3.0f}};

INSTANTIATE_TEST_SUITE_P(Pacings, LevelChangeFramesTest, ::testing::ValuesIn(kPacings),
                         [](const ::testing::TestParamInfo<Pacing>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrel
