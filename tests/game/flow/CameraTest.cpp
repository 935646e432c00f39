/*
 * Checks how CameraBehaviour adapts the camera to the screen's aspect ratio. The first test puts
 * the behaviour on a posed camera object for several screen sizes and reads back angle, height and
 * tilt. The second calls the static FitFor directly with an iOS flag, so the iOS tilt can be
 * tested on another platform.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/behaviours/CameraBehaviour.h"

namespace kestrel {
namespace {

// Vertical angle that keeps a 32 degree horizontal one. At aspect 0.5, tan(16) = 0.2867 becomes
// 0.5735, whose arctangent doubled is about 59.7 degrees.
float NarrowFov(float aspect) { return glm::degrees(2.0f * std::atan(std::tan(glm::radians(16.0f)) / aspect)); }

TEST(CameraFitTest, WideScreensUseAFixedFieldOfViewAndNarrowOnesKeepTheHorizontalOne) {
    struct Case {
        int width, height;
        float fov;
        float height_offset;
    };
    const Case cases[] = {
        {1080, 1800, 55.0f, -0.1f},                 // 0.6: wide
        {1200, 1600, 55.0f, -0.1f},                 // 0.75
        {1080, 1920, NarrowFov(0.5625f), -0.125f},  // between 1:2 and 0.6: a little lower
        {1080, 2160, NarrowFov(0.5f), 0.0f},        // exactly 1:2 keeps the height
        {900, 2000, NarrowFov(0.45f), 0.1f},        // narrower: up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        Engine engine(1);
        // No frame is ticked before the checks, so the fit must be done when AddComponent returns.
        // Screen size, pose and Camera therefore have to be in place first.
        Screen::SetSize(c.width, c.height);
        GameObject* go = GameObject::Create("Main Camera");
        go->transform()->SetPosition(Vec3(0.0f, 10.0f, -5.0f));
        go->transform()->SetEulerAngles(Vec3(40.0f, 0.0f, 0.0f));
        Camera* camera = go->AddComponent<Camera>();
        auto* fit = go->AddComponent<CameraBehaviour>();
        EXPECT_NEAR(camera->fieldOfView(), c.fov, 1e-3f);
        EXPECT_NEAR(go->transform()->position().y, 10.0f + c.height_offset, 1e-4f);
        EXPECT_FLOAT_EQ(go->transform()->position().z, -5.0f);
        EXPECT_NEAR(go->transform()->eulerAngles().x, 40.0f, 1e-3f);  // no tilt off iOS
        // The default is the pose before the height offset: y is 10 here even when the camera
        // moved to 10.1.
        EXPECT_EQ(fit->defaultPosition(), Vec3(0.0f, 10.0f, -5.0f));
    }
}

TEST(CameraFitTest, OnlyNarrowIosScreensTiltDown) {
    EXPECT_FLOAT_EQ(CameraBehaviour::FitFor(0.45f, 32.0f, true).tilt, CameraBehaviour::kIosTilt);
    EXPECT_FLOAT_EQ(CameraBehaviour::FitFor(0.5f, 32.0f, true).tilt, 0.0f);
    EXPECT_FLOAT_EQ(CameraBehaviour::FitFor(0.45f, 32.0f, false).tilt, 0.0f);
    // The horizontal field of view is what stays on narrow screens.
    const float vertical = CameraBehaviour::FitFor(0.45f, 32.0f, false).verticalFieldOfView;
    // The inverse of NarrowFov: multiplying the half angle's tangent by the aspect leads back from
    // vertical to horizontal.
    const float horizontal = glm::degrees(2.0f * std::atan(std::tan(glm::radians(vertical / 2.0f)) * 0.45f));
    EXPECT_NEAR(horizontal, 32.0f, 1e-3f);
}

}  // namespace
}  // namespace kestrel
