// One 1080 x 1920 frame drawn by the OpenGL renderer (under Xvfb, Mesa's software renderer): a
// synthetic level (300 meshes, 200 particles and 60 UI elements) and level 82, the classic level
// with the most to draw, as the game loads and plays it. Goal: 8 ms a frame with shadows. The
// draw calls of the frame are reported as a counter. Without a display or a GL renderer in the
// build the benchmark says so and skips.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include "BenchGame.h"
#include "engine/core/Screen.h"
#include "game/autopilot/LevelPilot.h"

#ifdef KESTREL_HAS_GL_RENDERER
#include "backends/gl/GlApi.h"
#include "backends/gl/GlRenderer.h"
#include "backends/glfw/GlfwWindow.h"
#endif

namespace kestrel {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// A classic level as the game frames it: the camera above and behind the character at the
// start of a 200 m track of ground pieces and side borders, with coins, wall blocks, enemies and
// props along it (300 meshes in all, most of them far down the track or outside the view).
void BuildLevel() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition(Vec3(0, 10.5f, -6.0f));
    cameraObject->transform()->SetEulerAngles(Vec3(40, 0, 0));
    cameraObject->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles(Vec3(50, -30, 0));
    sun->AddComponent<Light>()->SetShadows(true);

    std::shared_ptr<Material> materials[8];
    for (int i = 0; i < 8; ++i) {
        materials[i] = Material::Create(fmt::format("m{}", i), Color(0.2f + 0.1f * i, 0.8f - 0.07f * i, 0.5f, 1));
    }
    auto place = [](const char* name, const Vec3& at, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> m) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<MeshRenderer>(std::move(mesh), std::move(m));
        return go;
    };
    int meshes = 0;
    // Ground pieces and side borders: 30.
    for (int i = 0; i < 10; ++i, ++meshes)
        place("ground", Vec3(0, -0.5f, 20.0f * i), Mesh::Box(Vec3(8, 1, 20)), materials[0]);
    for (int i = 0; i < 10; ++i, meshes += 2) {
        place("border", Vec3(-4.25f, 0.5f, 20.0f * i), Mesh::Box(Vec3(0.5f, 1, 20)), materials[1]);
        place("border", Vec3(4.25f, 0.5f, 20.0f * i), Mesh::Box(Vec3(0.5f, 1, 20)), materials[1]);
    }
    const std::shared_ptr<const Mesh> props[] = {Mesh::Cylinder(0.4f, 0.1f),
                                                 Mesh::Box(Vec3(1.2f, 1, 0.6f)),
                                                 Mesh::Capsule(0.4f, 1.8f),
                                                 Mesh::Sphere(0.5f),
                                                 Mesh::Cone(),
                                                 Mesh::Torus()};
    Rng rng(11);
    for (int i = 0; meshes < 300; ++i, ++meshes) {
        const float z = rng.Range(-2.0f, 190.0f);
        GameObject* go = place("prop", Vec3(rng.Range(-3.5f, 3.5f), 0.6f, z), props[i % 6], materials[2 + i % 6]);
        go->transform()->SetEulerAngles(Vec3(0, rng.Range(0.0f, 360.0f), 0));
    }
    for (int i = 0; i < 4; ++i) {
        GameObject* go = GameObject::Create("sparks");
        go->transform()->SetPosition(Vec3(-3.0f + 2.0f * i, 1, 6));
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main().maxParticles = 50;
        ps->main().startLifetime = RandomRange(10.0f);
        ps->main().startSpeed = RandomRange(0.5f);
        ps->main().startSize = RandomRange(0.3f);
        ps->emission().rateOverTime = 100.0f;
        ps->Play();
        ps->Simulate(2.0f);
    }
    Canvas* canvas = UI::CreateCanvas("HUD", 0);
    for (int i = 0; i < 40; ++i) {
        UI::CreateImage(canvas, "icon", "", Anchors::Center(), Vec2(90, 90),
                        Vec2(-450.0f + 100.0f * (i % 10), 700.0f - 100.0f * (i / 10)));
    }
    for (int i = 0; i < 20; ++i) {
        UI::CreateLabel(canvas, "label", "<color=#1B87DD>Coins</color> " + std::to_string(1000 + i * 37), 40,
                        Anchors::Center(), Vec2(400, 60), Vec2(-250.0f + 500.0f * (i % 2), -100.0f - 60.0f * (i / 2)));
    }
}

#ifdef KESTREL_HAS_GL_RENDERER
// Draws the current scene into a 1080 x 1920 target over and over: the mean wall time of a frame,
// the CPU time of all the rasteriser's threads and what the frame drew.
void MeasureFrames(benchmark::State& state, GlRenderer& renderer) {
    unsigned fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    for (int i = 0; i < 3; ++i) renderer.Render(kWidth, kHeight, fbo);  // uploads and caches
    glFinish();
    // The software rasteriser works on threads of its own: the process's CPU time counts them.
    const auto processSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    };
    const double cpuBefore = processSeconds();
    for (auto _ : state) {
        renderer.Render(kWidth, kHeight, fbo);
        glFinish();
    }
    state.counters["cpu_ms_all_threads"] = (processSeconds() - cpuBefore) * 1e3 /
                                           static_cast<double>(
                                               std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["meshes_drawn"] = renderer.stats().meshRenderers;
    state.counters["particles"] = renderer.stats().particles;
    state.counters["ui_quads"] = renderer.stats().uiQuads;
    state.counters["triangles"] = renderer.stats().triangles;
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &color);
    glDeleteFramebuffers(1, &fbo);
}

void BM_RenderLevelFrame(benchmark::State& state) {
    Engine engine(1);
    std::string error;
    GlfwWindow::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.visible = false;
    auto window = GlfwWindow::Create(engine, options, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    auto renderer = GlRenderer::Create(ShaderDialect::Glsl330, error);
    if (!renderer) {
        state.SkipWithError(("no renderer: " + error).c_str());
        return;
    }
    {
        Engine::ConstructionScope scope;
        BuildLevel();
    }
    RenderSettings::SetMainLightShadows(state.range(0) != 0);
    engine.TickFrames(2);
    MeasureFrames(state, *renderer);
}
// Argument: main-light shadows off (0) or on (1).
BENCHMARK(BM_RenderLevelFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A level of the game itself as a player sees it: the content loaded by the game, the suit
// dressed by the autopilot, three seconds into the run with a finger on the joystick (the HUD
// around it), with the render settings the game chose for a 1080 x 1920 screen (shadows on).
void BM_RenderGameLevelFrame(benchmark::State& state) {
    bench::Game game(static_cast<int>(state.range(0)));
    if (!game.StartLevel() || game.character() == nullptr) {
        state.SkipWithError("the level did not load or start");
        return;
    }
    LevelPilot pilot;
    pilot.Survey(*game.game);
    for (int i = 0; i < 180; ++i) {
        game.Steer(pilot.Decide(*game.character()));
        game.engine->Tick(bench::kFrame);
    }
    std::string error;
    GlfwWindow::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.visible = false;
    auto window = GlfwWindow::Create(*game.engine, options, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    auto renderer = GlRenderer::Create(ShaderDialect::Glsl330, error);
    if (!renderer) {
        state.SkipWithError(("no renderer: " + error).c_str());
        return;
    }
    Screen::SetSize(kWidth, kHeight);
    game.engine->Tick(bench::kFrame);
    MeasureFrames(state, *renderer);
    state.counters["shadows"] = RenderSettings::mainLightShadows() ? 1.0 : 0.0;
    state.counters["msaa"] = RenderSettings::antiAliasing();
}
// Argument: the level (82 has the most props and blocks of the classic levels).
BENCHMARK(BM_RenderGameLevelFrame)->Arg(82)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#else
void BM_RenderLevelFrame(benchmark::State& state) {
    state.SkipWithError("this build has no OpenGL renderer");
    for (auto _ : state) {}
}
BENCHMARK(BM_RenderLevelFrame);
#endif

}  // namespace
}  // namespace kestrel

BENCHMARK_MAIN();
