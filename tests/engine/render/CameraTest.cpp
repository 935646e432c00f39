/*
 * Checks the camera's conversions between world, viewport and screen, its rays and matrices, and
 * the choice of the main camera. The tests place a camera through a shared helper, project known
 * points, and compare the result with plain trigonometry or with the inverse conversion. Screen
 * points have their origin at the bottom left in pixels, with the distance along the view axis as
 * z. Aspect follows the current screen size, so tests that depend on another size set it before
 * they project.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

namespace kestrel {
namespace {

// Compares each component on its own, so the tolerance bounds the error per axis and not the
// distance.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class CameraTest : public ::testing::Test {
protected:
    // The default name does not make this the main camera; selection goes by tag, as the last test
    // shows.
    Camera* MakeCamera(const Vec3& position, const Vec3& euler, const char* name = "Main Camera") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    // gtest builds a new fixture for each test, so each one starts with its own engine.
    Engine engine{1};
};

// The game's track camera: a point straight down the view axis is the screen centre, a
// point farther down the track is above it, and the screen edges sit at half the field of
// view.
TEST_F(CameraTest, TrackCameraProjectsInBottomLeftPixelSpace) {
    Camera* cam = MakeCamera({0, 10.5f, 2.2f}, {40, 0, 0});
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);

    const float pitch = glm::radians(40.0f);
    // The view axis drops 10.5 at a 40 degree pitch, so it meets the ground after 10.5 / sin 40,
    // about 16.34 units. That is about 12.51 along z, which puts the point near z = 14.71.
    const float along = 10.5f / std::sin(pitch);
    const Vec3 ground(0, 0, 2.2f + along * std::cos(pitch));
    ExpectNear(cam->WorldToScreenPoint(ground), Vec3(540, 960, along), 1e-2f, "view axis on the ground");

    const Vec3 ahead = cam->WorldToScreenPoint(Vec3(0, 0, 40));
    EXPECT_NEAR(ahead.x, 540.0f, 1e-2f);
    EXPECT_GT(ahead.y, 960.0f);
    const Vec3 left = cam->WorldToScreenPoint(ground + Vec3(-2, 0, 0));
    EXPECT_LT(left.x, 540.0f);

    const Transform* t = cam->transform();
    const float d = 10.0f;
    // The field of view is vertical: at 60 degrees and distance 10 the half height is 10 x tan 30,
    // about 5.77. Multiplied by the aspect 0.5625, this gives the half width, about 3.25.
    const float halfHeight = d * std::tan(glm::radians(cam->fieldOfView()) * 0.5f);
    const Vec3 centre = t->position() + t->forward() * d;
    ExpectNear(cam->WorldToScreenPoint(centre + t->up() * halfHeight), Vec3(540, 1920, d), 1e-2f, "top edge");
    ExpectNear(cam->WorldToScreenPoint(centre - t->right() * halfHeight * cam->aspect()), Vec3(0, 960, d), 1e-2f,
               "left edge");
    // Points behind the camera get a negative z, and callers can use that to reject them.
    EXPECT_LT(cam->WorldToScreenPoint(t->position() - t->forward() * 3.0f).z, 0.0f);
    // A point in the camera's own plane stays finite.
    EXPECT_TRUE(Mathf::IsFinite(cam->WorldToScreenPoint(t->position())));
}

struct RoundTripCase {
    int width, height;
    Vec3 position, euler;
    bool orthographic;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CameraRoundTrip, ScreenPointsAndRaysComeBackToTheWorldPoint) {
    const RoundTripCase& c = GetParam();
    // The size is set before any projection because it determines the aspect.
    Screen::SetSize(c.width, c.height);
    Camera* cam = MakeCamera(c.position, c.euler);
    cam->SetOrthographic(c.orthographic);
    cam->SetOrthographicSize(8.0f);
    cam->SetFarClipPlane(250.0f);
    const Transform* t = cam->transform();
    const Vec3 points[] = {t->position() + t->forward() * 12.0f, Vec3(3, 0, 20), Vec3(-4, 1.5f, 9), Vec3(0.5f, -1, 30)};
    for (const Vec3& p : points) {
        const Vec3 s = cam->WorldToScreenPoint(p);
        ASSERT_GT(s.z, 0.0f);
        ExpectNear(cam->ScreenToWorldPoint(s), p, 2e-3f, "screen round trip");
        const Vec3 v = cam->WorldToViewportPoint(p);
        EXPECT_NEAR(v.x * c.width, s.x, 1e-2f);
        ExpectNear(cam->ViewportToWorldPoint(v), p, 2e-3f, "viewport round trip");

        // Only the pixel position goes in, so the ray must recover the point without its depth.
        const Ray ray = cam->ScreenPointToRay(Vec2(s));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Rays start on the near plane, not at the camera position.
        EXPECT_NEAR(glm::dot(ray.origin - t->position(), t->forward()), cam->nearClipPlane(), 1e-4f);
        // The direction has unit length, so this dot product is the distance along the ray to the
        // spot nearest p.
        const float along = glm::dot(p - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.GetPoint(along), p, 2e-3f, "ray passes through the point");

        // The matrices a GL backend uses agree with the point conversions, depth in -1..1.
        const Vec4 clip = cam->projectionMatrix() * cam->viewMatrix() * Vec4(p, 1.0f);
        // Normalised coordinates run from -1 to 1 and viewport ones from 0 to 1, hence the shift
        // and halving.
        EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, v.x, 1e-4f);
        EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f, v.y, 1e-4f);
        EXPECT_GT(clip.z / clip.w, -1.0f);
        EXPECT_LT(clip.z / clip.w, 1.0f);
    }
    // A point exactly on the near plane must land at depth -1, the near end of the GL range.
    const Vec4 nearPoint = cam->projectionMatrix() * cam->viewMatrix() *
                           Vec4(t->position() + t->forward() * cam->nearClipPlane(), 1.0f);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-3f);
}

// Mixes portrait and landscape sizes with turned and rolled cameras; the last case repeats the
// first in orthographic mode.
INSTANTIATE_TEST_SUITE_P(Screens, CameraRoundTrip,
                         ::testing::Values(RoundTripCase{1080, 1920, {0, 10.5f, 2.2f}, {40, 0, 0}, false},
                                           RoundTripCase{720, 1600, {1, 4, -6}, {25, -12, 3}, false},
                                           RoundTripCase{1920, 1080, {-2, 3, -5}, {10, 20, 0}, false},
                                           RoundTripCase{1080, 1920, {0, 10.5f, 2.2f}, {40, 0, 0}, true}));

// The contract with the GL backend: through projection x view, a face turned towards the
// camera winds clockwise in normalised device coordinates (glFrontFace(GL_CW)).
TEST_F(CameraTest, FacesTowardsTheCameraWindClockwiseOnScreen) {
    // With no rotation the camera looks along +z, so from z = -5 it faces the quad. The small x
    // and y offset keeps the quad off the view axis.
    Camera* cam = MakeCamera({0.3f, 0.2f, -5}, {0, 0, 0});
    const auto quad = Mesh::Quad();
    const Mat4 pv = cam->projectionMatrix() * cam->viewMatrix();
    const auto ndc = [&](const Vec3& p) {
        const Vec4 c = pv * Vec4(p, 1.0f);
        return Vec2(c) / c.w;
    };
    const auto& idx = quad->indices();
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        const Vec2 a = ndc(quad->positions()[idx[i]]);
        const Vec2 b = ndc(quad->positions()[idx[i + 1]]);
        const Vec2 c = ndc(quad->positions()[idx[i + 2]]);
        // This is twice the signed area, negative for clockwise order with y pointing up. For
        // (0,0), (0,1), (1,0) it is 0 x 0 - 1 x 1 = -1.
        const float signedArea = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        EXPECT_LT(signedArea, 0.0f);
    }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSetAndBadValuesAreIgnored) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    Screen::SetSize(720, 1600);
    // 720 / 1600 is 0.45.
    EXPECT_FLOAT_EQ(cam->aspect(), 0.45f);
    cam->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 0.45f);

    cam->SetFarClipPlane(250.0f);
    EXPECT_FLOAT_EQ(cam->farClipPlane(), 250.0f);
    const float nan = std::nanf("");
    // NaN and non-positive values are dropped, so the earlier settings remain: 60 degrees and the
    // aspect from the screen.
    cam->SetFieldOfView(nan);
    cam->SetAspect(-1.0f);
    cam->SetNearClipPlane(nan);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.45f);
    // A finite but excessive angle is clamped instead of dropped. At 180 degrees the tangent of
    // the half angle would have no finite value.
    cam->SetFieldOfView(500.0f);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 179.0f);
    // A far plane before the near one still gives a usable projection.
    cam->SetFarClipPlane(0.0f);
    // glm stores columns first, so these two entries are the depth scale and offset, the terms
    // that divide by the distance between the planes.
    const Mat4 p = cam->projectionMatrix();
    EXPECT_TRUE(std::isfinite(p[2][2]) && std::isfinite(p[3][2]));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = MakeCamera({0, 0, 0}, {0, 0, 0}, "UI Camera");
    Camera* world = MakeCamera({0, 0, 0}, {0, 0, 0});
    // Neither camera is tagged yet, so the one created first wins.
    EXPECT_EQ(Camera::main(), ui);
    world->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), world);
    world->SetEnabled(false);
    EXPECT_EQ(Camera::main(), ui);
    // Enabled again first, so that the fallback to ui below results from the destruction and not
    // from the disabled state.
    world->SetEnabled(true);
    Object::Destroy(world->gameObject());
    // A frame is run so that the destruction has taken effect before the lookup.
    engine.TickFrames(1);
    EXPECT_EQ(Camera::main(), ui);
    // The camera component itself stays enabled; an inactive object is enough to exclude it.
    ui->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace kestrel
