#include "WindowApp.h"

#include <stb/stb_image_write.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "backends/gl/GlRenderer.h"
#include "backends/glfw/GlfwWindow.h"
#include "engine/core/Engine.h"
#include "engine/driver/Driver.h"
#include "engine/driver/PlatformCommands.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/driver/WorldRaycaster.h"
#include "game/commands/GameCommands.h"
#include "game/content/GameContent.h"
#ifdef KESTREL_HAS_OPENAL
#include "backends/openal/OpenALAudioBackend.h"
#endif

namespace kestrel {

namespace {

constexpr int kDefaultScreenshotFrames = 120;
constexpr float kScreenshotFrameSeconds = 1.0f / 60.0f;
// Longer gaps (a dragged window, a debugger) are taken as one long frame, which the engine
// clamps anyway.
constexpr double kMaxFrameSeconds = 0.25;

bool SavePng(const std::string& path, int width, int height, std::string& error) {
    const std::vector<std::uint8_t> pixels = GlRenderer::ReadPixels(0, width, height);
    if (pixels.size() != static_cast<std::size_t>(width) * height * 4) {
        error = "could not read the frame back";
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace

int RunWindow(const CommandLine& options, Engine& engine) {
    const bool screenshot = !options.screenshot.empty();
    std::string error;
    GlfwWindow::Options windowOptions;
    auto window = GlfwWindow::Create(engine, windowOptions, error);
    if (!window) {
        std::cerr << "kestrel: " << error << '\n';
        return 69;
    }
    auto renderer = GlRenderer::Create(ShaderDialect::Glsl330, error);
    if (!renderer) {
        std::cerr << "kestrel: the renderer does not start on this OpenGL: " << error << '\n';
        return 69;
    }
#ifdef KESTREL_HAS_OPENAL
    if (!screenshot) engine.Module<OpenALAudioBackend>();
#endif
    InstallWorldRaycaster(engine);
    if (screenshot && !options.script.empty()) {
        // A script plays the game at fixed steps, then its last frame is drawn and saved.
        Driver driver(engine);
        ScriptRunner runner(driver);
        RegisterPlatformCommands(runner);
        RegisterGameCommands(runner, driver);
        window->PollEvents();
        const int status = runner.RunFile(options.script, std::cout, std::cerr);
        renderer->Render(window->framebufferWidth(), window->framebufferHeight());
        if (!SavePng(options.screenshot, window->framebufferWidth(), window->framebufferHeight(), error)) {
            std::cerr << "kestrel: " << error << '\n';
            return 1;
        }
        std::cout << "kestrel: saved " << options.screenshot << " after the script\n";
        return status;
    }
    GameContent::Boot();

    const int screenshotFrames = options.frames.value_or(kDefaultScreenshotFrames);
    using SteadyClock = std::chrono::steady_clock;
    auto last = SteadyClock::now();
    double smoothedMilliseconds = 16.7;
    for (int frame = 0; !window->shouldClose(); ++frame) {
        window->PollEvents();
        if (window->TakeOverlayToggle()) renderer->SetOverlayVisible(!renderer->overlayVisible());
        const auto now = SteadyClock::now();
        double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        if (seconds > kMaxFrameSeconds) seconds = kMaxFrameSeconds;
        smoothedMilliseconds += (seconds * 1000.0 - smoothedMilliseconds) * 0.1;
        renderer->SetFrameTime(smoothedMilliseconds);

        // Screenshots step a fixed 60 Hz, so the same run gives the same picture.
        engine.Tick(screenshot ? kScreenshotFrameSeconds : static_cast<float>(seconds));
        if (!screenshot && options.frames && frame + 1 >= *options.frames) break;

        if (window->iconified() && !screenshot) {
            // Nothing to draw on; do not spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        renderer->Render(window->framebufferWidth(), window->framebufferHeight());
        if (screenshot && frame + 1 >= screenshotFrames) {
            if (!SavePng(options.screenshot, window->framebufferWidth(), window->framebufferHeight(), error)) {
                std::cerr << "kestrel: " << error << '\n';
                return 1;
            }
            std::cout << "kestrel: saved " << options.screenshot << " (" << window->framebufferWidth() << " x "
                      << window->framebufferHeight() << ", frame " << frame + 1 << ")\n";
            return 0;
        }
        window->SwapBuffers();
    }
    return 0;
}

}  // namespace kestrel
