/*
 * Opens a desktop window and a GL renderer around an engine the caller owns, then takes one of
 * three paths: a script that ends in a saved picture, a replay, or the live frame loop, which may
 * also record or save a picture. The first two build their own driver and script runner and return
 * the run's status, while the live loop boots the game itself and steps the engine once per pass.
 * Pictures are read back from the frame just drawn, so every path saves before it swaps buffers.
 * Failures are printed to stderr.
 */
#include "WindowApp.h"

#include <stb/stb_image_write.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ReplayApp.h"
#include "backends/gl/GlRenderer.h"
#include "backends/glfw/GlfwWindow.h"
#include "engine/audio/SoundCache.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/driver/Driver.h"
#include "engine/driver/PlatformCommands.h"
#include "engine/driver/ReplayRecorder.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/driver/WorldRaycaster.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/RenderSettings.h"
#include "game/commands/GameCommands.h"
#include "game/content/GameContent.h"
#ifdef KESTREL_HAS_OPENAL
#include "backends/openal/OpenALAudioBackend.h"
#endif

namespace kestrel {

namespace {

// Used when --frames is absent: 120 steps of 1/60 s make two seconds of game time before the
// picture.
constexpr int kDefaultScreenshotFrames = 120;
constexpr float kScreenshotFrameSeconds = 1.0f / 60.0f;
// Longer gaps (a dragged window, a debugger) are taken as one long frame, which the engine
// clamps anyway.
constexpr double kMaxFrameSeconds = 0.25;

// Reads framebuffer 0 as four bytes per pixel, so the caller must have drawn and not yet swapped:
// a swap leaves the back buffer's content undefined. A result of any other size counts as a failed
// read.
bool SavePng(const std::string& path, int width, int height, std::string& error) {
    const std::vector<std::uint8_t> pixels = GlRenderer::ReadPixels(0, width, height);
    if (pixels.size() != static_cast<std::size_t>(width) * height * 4) {
        error = "could not read the frame back";
        return false;
    }
    // stb returns 0 on failure; the last argument is the row stride in bytes, with no padding
    // between rows.
    if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

// The sounds this window plays are rendered through a cache in the data directory, written
// when the window closes (and by the sound backend when the app goes to the background).
class InstalledSoundCache {
public:
    InstalledSoundCache() {
        SoundCache::Install(
            std::make_shared<SoundCache>(DataDirectory::Get() / SoundCache::kFileName, Synth::kVersion));
    }
    // Saves before uninstalling, since Current() is how the cache is reached. A failed save is
    // only logged, because a destructor has no status to return.
    ~InstalledSoundCache() {
        std::string error;
        if (auto cache = SoundCache::Current(); cache != nullptr && !cache->Save(error))
            Log::Warning("sound cache: {}", error);
        SoundCache::Install(nullptr);
    }
    // A copy would save and uninstall the one shared cache a second time.
    InstalledSoundCache(const InstalledSoundCache&) = delete;
    InstalledSoundCache& operator=(const InstalledSoundCache&) = delete;
};

}  // namespace

int RunWindow(const CommandLine& options, Engine& engine) {
    const bool screenshot = !options.screenshot.empty();
    std::string error;
    GlfwWindow::Options windowOptions;
    // Both sizes must be given; one alone is ignored and the window keeps its default size.
    if (options.windowWidth && options.windowHeight) {
        windowOptions.width = *options.windowWidth;
        windowOptions.height = *options.windowHeight;
    }
    // A replay's window has the size it was recorded at, where the desktop allows.
    if (!options.replay.empty()) ReplayScreenSize(options, windowOptions.width, windowOptions.height);
    auto window = GlfwWindow::Create(engine, windowOptions, error);
    if (!window) {
        std::cerr << "kestrel: " << error << '\n';
        return 69;
    }
    // Declared after the window, so it is destroyed first, while the window it draws to still
    // exists.
    auto renderer = GlRenderer::Create(ShaderDialect::Glsl330, error);
    if (!renderer) {
        std::cerr << "kestrel: the renderer does not start on this OpenGL: " << error << '\n';
        return 69;
    }
    // A missing setting reads as 0, so the overlay starts hidden.
    renderer->SetOverlayVisible(SettingsStore::Current().GetInt(RenderSettings::kDebugOverlaySetting, 0) == 1);
    // A saved picture keeps the anti-aliasing the game asked for, whatever draws it.
    renderer->SetMultisampleOnSoftware(screenshot);
#ifdef KESTREL_HAS_OPENAL
    // Declared outside the block so that the cache lives until the function returns, whichever
    // path it takes. It is installed before the audio backend is created.
    std::optional<InstalledSoundCache> soundCache;
    if (!screenshot) {
        soundCache.emplace();
        engine.Module<OpenALAudioBackend>();
    }
#endif
    InstallWorldRaycaster(engine);
    if (screenshot && !options.script.empty()) {
        // A script plays the game at fixed steps, then its last frame is drawn and saved.
        Driver driver(engine);
        ScriptRunner runner(driver);
        RegisterPlatformCommands(runner);
        RegisterGameCommands(runner, driver);
        window->PollEvents();
        // The status is kept, not acted on: a failed script still gets its last frame drawn and
        // saved, and its status is returned afterwards. A failed save returns 1 instead.
        const int status = runner.RunFile(options.script, std::cout, std::cerr);
        renderer->RenderLetterboxed(window->gameViewport(), window->framebufferWidth(), window->framebufferHeight());
        if (!SavePng(options.screenshot, window->framebufferWidth(), window->framebufferHeight(), error)) {
            std::cerr << "kestrel: " << error << '\n';
            return 1;
        }
        std::cout << "kestrel: saved " << options.screenshot << " after the script (" << renderer->stats().drawCalls
                  << " draw calls: " << renderer->stats().shadowDrawCalls << " for shadows, "
                  << renderer->stats().outlinedDrawCalls << " with outlines; " << renderer->stats().meshRenderers
                  << " renderers)\n";
        return status;
    }
    if (!options.replay.empty()) {
        // The window's own input is not read, so nothing but the recording steers.
        Driver driver(engine);
        ScriptRunner runner(driver);
        RegisterPlatformCommands(runner);
        RegisterGameCommands(runner, driver);
        // With a screenshot the frames are played without being drawn; only the final state is
        // rendered, below.
        const int status = RunReplay(options, nullptr, driver, runner, [&] {
            if (screenshot) return;
            renderer->Render(window->framebufferWidth(), window->framebufferHeight());
            window->SwapBuffers();
        });
        if (screenshot) {
            renderer->Render(window->framebufferWidth(), window->framebufferHeight());
            if (!SavePng(options.screenshot, window->framebufferWidth(), window->framebufferHeight(), error)) {
                std::cerr << "kestrel: " << error << '\n';
                return 1;
            }
        }
        return status;
    }
    // Recording a played game: frames go through the driver, which reports them to the recorder.
    std::unique_ptr<ReplayRecorder> recorder;
    Driver recordingDriver(engine);
    if (!options.record.empty()) {
        // Started before the boot, so the recording covers the game's start as well.
        recorder = StartRecording(options, error);
        if (!recorder) {
            std::cerr << "kestrel: " << error << '\n';
            return 73;
        }
    }
    // Shared by both ways out of the loop. Without a recorder it does nothing, and a failed finish
    // is printed but leaves the exit status as it is.
    auto finishRecording = [&] {
        if (recorder && !recorder->Finish(error)) std::cerr << "kestrel: " << error << '\n';
    };
    ReplayRecorder::Note("boot");
    GameContent::Boot();

    const int screenshotFrames = options.frames.value_or(kDefaultScreenshotFrames);
    using SteadyClock = std::chrono::steady_clock;
    // Taken after the boot, so loading time does not count towards the first frame.
    auto last = SteadyClock::now();
    double smoothedMilliseconds = 16.7;
    for (int frame = 0; !window->shouldClose(); ++frame) {
        window->PollEvents();
        if (window->TakeOverlayToggle()) renderer->SetOverlayVisible(!renderer->overlayVisible());
        const auto now = SteadyClock::now();
        double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        if (seconds > kMaxFrameSeconds) seconds = kMaxFrameSeconds;
        // Each frame moves the average a tenth of the way: from 16.7 ms, a 36.7 ms frame gives
        // 18.7. It feeds the renderer's frame time only; the game steps by the unsmoothed time.
        smoothedMilliseconds += (seconds * 1000.0 - smoothedMilliseconds) * 0.1;
        renderer->SetFrameTime(smoothedMilliseconds);

        // Screenshots step a fixed 60 Hz, so the same run gives the same picture.
        const float step = screenshot ? kScreenshotFrameSeconds : static_cast<float>(seconds);
        if (recorder) {
            recordingDriver.Step(step);
        } else {
            engine.Tick(step);
        }
        // Without a screenshot, --frames limits the run: with 10, frames 0 to 9 are stepped and
        // the loop ends before the tenth is drawn.
        if (!screenshot && options.frames && frame + 1 >= *options.frames) break;

        // The game has already stepped, so it goes on while minimised. Screenshot runs are exempt,
        // as skipping the drawing would also skip the check that saves the picture and ends the
        // run.
        if (window->iconified() && !screenshot) {
            // Nothing to draw on; do not spin.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        renderer->RenderLetterboxed(window->gameViewport(), window->framebufferWidth(), window->framebufferHeight());
        // Comes before the swap, so the frame just drawn can still be read back. The recording is
        // finished first and is therefore written even when the picture fails.
        if (screenshot && frame + 1 >= screenshotFrames) {
            finishRecording();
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
    // Reached when the window is closed or the --frames limit breaks the loop.
    finishRecording();
    return 0;
}

}  // namespace kestrel
