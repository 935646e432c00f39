/*
 * Checks how the optimizer trades picture quality for speed. It first picks anti-aliasing and
 * shadows by screen size, then smooths the frame time and, at fixed frame numbers, moves the
 * render scale down or up in steps of 0.05. The tests feed it frames of a chosen length through
 * the engine and read the result from RenderSettings, which is shared state, so the order of the
 * runs within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Label.h"
#include "game/behaviours/PerformanceOptimizerBehaviour.h"

namespace kestrel {
namespace {

class OptimizerTest : public ::testing::Test {
protected:
    // The screen size must be set before the component is added: the choice it leads to is read
    // right after this returns, with no frame run. The label is attached before the first tick.
    PerformanceOptimizerBehaviour* Create(int width, int height) {
        Screen::SetSize(width, height);
        GameObject* go = GameObject::Create("PerformanceOptimizer");
        GameObject* label = GameObject::Create("FpsLabel", go->transform());
        auto* optimizer = go->AddComponent<PerformanceOptimizerBehaviour>();
        optimizer->fpsLabel = label->AddComponent<Label>();
        return optimizer;
    }
    // Frames of `seconds` each until the frame counter reaches `frame`.
    void RunTo(int frame, float seconds) {
        while (Time::frameCount() < frame) engine.Tick(seconds);
    }

    Engine engine{1};
};

TEST_F(OptimizerTest, OnlyLargeScreensGetAntiAliasingAndShadows) {
    struct Case {
        int width, height;
        bool on;
    };
    // Both sides must exceed their limits, 850 across and 1900 down. 1080x1900 and 850x2400 each
    // miss by a single pixel, and 851x1901 just passes.
    const Case cases[] = {
        {1080, 1920, true}, {720, 1600, false}, {1080, 1900, false}, {850, 2400, false}, {851, 1901, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        // The engine starts with shadows on and anti-aliasing off; both follow the screen.
        RenderSettings::ResetToDefaults();
        PerformanceOptimizerBehaviour* optimizer = Create(c.width, c.height);
        EXPECT_EQ(optimizer->enableShadowsAndAAOptimization(), c.on);
        EXPECT_EQ(RenderSettings::antiAliasing(), c.on ? 2 : 0);
        EXPECT_EQ(RenderSettings::mainLightShadows(), c.on);
        Object::Destroy(optimizer->gameObject());
        engine.TickFrames(1);
    }
}

TEST_F(OptimizerTest, SlowFramesLowerTheScaleEveryThirtiethFrameFromFrameOneHundred) {
    PerformanceOptimizerBehaviour* optimizer = Create(1080, 1920);
    // RunTo takes an absolute frame number, not a count. Frames 30, 60 and 90 are slow as well,
    // yet the scale must not move before frame 100.
    RunTo(99, 0.1f);  // 10 fps
    EXPECT_FLOAT_EQ(RenderSettings::renderScale(), 1.0f);
    EXPECT_NEAR(optimizer->currentFps(), 10.0f, 0.01f);
    RunTo(119, 0.1f);
    EXPECT_FLOAT_EQ(RenderSettings::renderScale(), 1.0f);
    // 120 is the first multiple of 30 after 100, so the first step falls here and the next at 150.
    RunTo(120, 0.1f);
    EXPECT_FLOAT_EQ(RenderSettings::renderScale(), 0.95f);
    RunTo(149, 0.1f);
    EXPECT_FLOAT_EQ(RenderSettings::renderScale(), 0.95f);
    // Down to the minimum, where anti-aliasing and shadows go too.
    RunTo(120 + 30 * 8, 0.1f);
    // Frames 120 to 360 hold nine steps, which would lead to 0.55; the minimum stops the scale at
    // 0.6.
    EXPECT_NEAR(RenderSettings::renderScale(), 0.6f, 1e-5f);
    EXPECT_EQ(RenderSettings::antiAliasing(), 0);
    EXPECT_FALSE(RenderSettings::mainLightShadows());

    // Fast frames bring the quality back; near the top the effects return.
    RunTo(120 + 30 * 9 - 1, 0.01f);
    // Frame 389 is the last before the next step. The 29 fast frames were also needed to pull the
    // smoothed frame time from 0.1 s down to about 0.014 s, so that frame 390 sees a high rate.
    const float before = RenderSettings::renderScale();
    RunTo(120 + 30 * 9, 0.01f);
    EXPECT_NEAR(RenderSettings::renderScale(), before + 0.05f, 1e-5f);
    // Eight steps from 0.6 reach 1.0 at frame 600; those up to frame 720 must not go beyond it.
    RunTo(120 + 30 * 20, 0.01f);
    EXPECT_FLOAT_EQ(RenderSettings::renderScale(), 1.0f);
    EXPECT_EQ(RenderSettings::antiAliasing(), 2);
    EXPECT_TRUE(RenderSettings::mainLightShadows());
}

TEST_F(OptimizerTest, FrameTimeIsSmoothedAndTheSwitchCanBeOff) {
    PerformanceOptimizerBehaviour* optimizer = Create(720, 1600);
    optimizer->enableOptimization = false;
    engine.Tick(0.1f);
    // Each frame closes a tenth of the gap, starting from 0: 0.1 * 0.1 = 0.01, then 0.01 + 0.1 *
    // 0.09 = 0.019.
    EXPECT_NEAR(optimizer->smoothedDeltaTime(), 0.01f, 1e-6f);
    engine.Tick(0.1f);
    EXPECT_NEAR(optimizer->smoothedDeltaTime(), 0.019f, 1e-6f);
    // The smoothing works with the switch off, but 400 frames at 10 fps leave the scale alone.
    RunTo(400, 0.1f);
    EXPECT_FLOAT_EQ(RenderSettings::renderScale(), 1.0f);
}

TEST_F(OptimizerTest, TheLabelShowsOnlyWhileShowFpsIsOn) {
    PerformanceOptimizerBehaviour* optimizer = Create(1080, 1920);
    // The average starts at 0 and needs these frames to settle near 0.025 s, which is 40 fps;
    // after ten it would still give about 61. Frame 60 also comes before the first scale step,
    // hence 100%.
    RunTo(60, 0.025f);
    Label* label = optimizer->fpsLabel.Get();
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->text(), "FPS: 40 Q:100%");
    EXPECT_EQ(label->fontSize(), 1920 / 50);
    optimizer->showFps = false;
    engine.Tick(0.025f);
    EXPECT_FALSE(label->gameObject()->activeSelf());

    // The rate is rounded to a whole number: 39.5 goes up to 40 and 0.4 down to 0.
    EXPECT_EQ(PerformanceOptimizerBehaviour::FpsText(39.5f, 0.85f), "FPS: 40 Q:85%");
    EXPECT_EQ(PerformanceOptimizerBehaviour::FpsText(0.4f, 0.6f), "FPS: 0 Q:60%");
}

}  // namespace
}  // namespace kestrel
