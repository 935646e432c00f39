// The window's life under a virtual display: the game boots in it, the window turns landscape
// and back, is minimised and restored, and is closed while the game is still loading.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/gl/GlRenderer.h"
#include "backends/glfw/GlfwWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/RenderSettings.h"
#include "game/content/GameContent.h"

namespace kestrel {
namespace {

class WindowLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::Install(std::make_unique<MemorySettingsStore>());
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 9, 0, 0), 0));
        engine = std::make_unique<Engine>(7);
        GameContent::Register(*engine);
        std::string error;
        window = GlfwWindow::Create(*engine, GlfwWindow::Options{}, error);
        ASSERT_TRUE(window) << error;
        renderer = GlRenderer::Create(ShaderDialect::Glsl330, error);
        ASSERT_TRUE(renderer) << error;
        GameContent::Boot();
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        engine.reset();
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }

    void Frames(int n, bool draw = true) {
        for (int i = 0; i < n; ++i) {
            window->PollEvents();
            engine->Tick(1.0f / 60.0f);
            if (draw) {
                renderer->RenderLetterboxed(window->gameViewport(), window->framebufferWidth(),
                                            window->framebufferHeight());
                window->SwapBuffers();
            }
        }
    }
    // Resizing is asynchronous on X: poll until the framebuffer has the size asked for.
    bool ResizeTo(int width, int height) {
        glfwSetWindowSize(window->handle(), width, height);
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            if (window->framebufferWidth() == width && window->framebufferHeight() == height) return true;
        }
        return false;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<GlfwWindow> window;
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(WindowLifecycleTest, StartsPortraitAtTheDefaultSize) {
    Frames(2);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_GT(renderer->stats().drawCalls, 0);
}

TEST_F(WindowLifecycleTest, TurnsLandscapeAndBackWithEveryRenderPath) {
    Frames(10);
    ASSERT_TRUE(ResizeTo(960, 540));
    // Landscape letterboxes the portrait game: it sees a 9:16 column in the middle.
    EXPECT_EQ(Screen::width(), 540 * 9 / 16);
    EXPECT_EQ(Screen::height(), 540);
    EXPECT_EQ(window->gameViewport().x, (960 - 540 * 9 / 16) / 2);
    // Reduced resolution and multisampling make the renderer rebuild its targets at each size.
    RenderSettings::SetRenderScale(0.5f);
    RenderSettings::SetAntiAliasing(4);
    Frames(5);
    ASSERT_TRUE(ResizeTo(300, 1000));
    EXPECT_EQ(Screen::width(), 300);
    RenderSettings::SetRenderScale(1.0f);
    Frames(5);
    ASSERT_TRUE(ResizeTo(540, 960));
    Frames(5);
    EXPECT_GT(renderer->stats().drawCalls, 0);
}

TEST_F(WindowLifecycleTest, MinimisingPausesAndRestoringResumes) {
    Frames(10);
    glfwIconifyWindow(window->handle());
    // Without a window manager the server may ignore the request; the game must go on either way.
    for (int i = 0; i < 30; ++i) Frames(1, !window->iconified());
    if (window->iconified()) {
        EXPECT_TRUE(engine->isPaused());
    }
    glfwRestoreWindow(window->handle());
    Frames(30);
    EXPECT_FALSE(engine->isPaused());
    EXPECT_GT(Screen::width(), 0);
}

TEST_F(WindowLifecycleTest, ClosingWhileLoadingTearsDownCleanly) {
    Frames(3);
    window->RequestClose();
    EXPECT_TRUE(window->shouldClose());
    // TearDown destroys the renderer, the window and the engine mid-load.
}

}  // namespace
}  // namespace kestrel
