/*
 * Sends synthetic taps, drags and joystick holds through the Driver and checks what the UI and the
 * scene objects receive. The driver acts on a live engine, so each test builds its objects, ticks
 * once and then gives input. Its calls return false when there is nothing to act on, which the
 * tests check beside the effects on click counters and on the stick.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/driver/Driver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UI.h"

namespace kestrel {
namespace {

// Counts the clicks that reach its object, which shows who took a touch when several objects lie
// under it.
class ClickCounter final : public Behaviour, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

class DriverInputTest : public ::testing::Test {
protected:
    Engine engine{1};
    // Built from the engine, so it must be declared after it; members are destroyed in reverse,
    // and the driver goes first.
    Driver driver{engine};
};

TEST_F(DriverInputTest, TapsAndDragsReachTheUI) {
    Canvas* canvas = UI::CreateCanvas("Canvas", 1);
    Button* play = UI::CreateButton(canvas, "PlayButton", "button", "Play", {}, {300, 120}, {0, -300});
    int clicks = 0;
    play->onClick.AddListener([&] { ++clicks; });
    engine.TickFrames(1);
    EXPECT_TRUE(driver.Tap(driver.Find("Canvas/PlayButton")));
    EXPECT_EQ(clicks, 1);
    // A drag far beyond the threshold is no click.
    EXPECT_TRUE(driver.Drag(driver.Find("PlayButton"), {0, 400}, 0.3));
    EXPECT_EQ(clicks, 1);
    // A deactivated button can't be tapped, and a null target is refused in the same way instead
    // of being dereferenced.
    play->gameObject()->SetActive(false);
    EXPECT_FALSE(driver.Tap(driver.Find("PlayButton")));
    EXPECT_FALSE(driver.Tap(nullptr));
}

// The camera sits at z = -10 and the crate at the origin. The sphere, centred at z = -3 with
// radius 2, spans -5 to -1, so a ray towards the crate meets it first.
TEST_F(DriverInputTest, TapsReachObjectsThroughTheCameraButNotThroughIgnoredVolumes) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition(Vec3(0, 0, -10));
    cameraObject->AddComponent<Camera>();
    GameObject* crate = GameObject::Create("Crate");
    crate->AddComponent<BoxCollider>();
    auto* counter = crate->AddComponent<ClickCounter>();
    // A large trigger between the camera and the crate, as a reach volume would be.
    GameObject* reach = GameObject::Create("Reach");
    reach->transform()->SetPosition(Vec3(0, 0, -3));
    auto* sphere = reach->AddComponent<SphereCollider>();
    sphere->SetRadius(2.0f);
    sphere->SetIsTrigger(true);
    auto* reachCounter = reach->AddComponent<ClickCounter>();
    engine.TickFrames(1);
    // True even though the sphere takes this touch: the result tells that a tap was made, not that
    // the crate received it. The counters tell who did.
    EXPECT_TRUE(driver.Tap(crate));
    EXPECT_EQ(reachCounter->clicks, 1) << "a trigger on the default layer takes the touch";
    EXPECT_EQ(counter->clicks, 0);
    reach->layer = Layers::IgnoreRaycast;
    EXPECT_TRUE(driver.Tap(crate));
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(reachCounter->clicks, 1);
}

// A hold leaves the finger down when it returns, so the stick stays active and a second hold only
// changes its direction. ReleaseJoystick is what lifts the finger and brings the direction back to
// zero.
TEST_F(DriverInputTest, JoystickHoldAndRelease) {
    EXPECT_FALSE(driver.HoldJoystick({1, 0}, 0.1));  // none yet
    Canvas* canvas = UI::CreateCanvas("Canvas", 0);
    Joystick* stick = UI::CreateJoystick(canvas, "Joystick", "stick_base", "stick_knob");
    engine.TickFrames(1);
    ASSERT_TRUE(driver.HoldJoystick({0, 1}, 0.5));
    EXPECT_TRUE(stick->IsActive());
    EXPECT_GT(stick->Direction().y, 0.9f);
    EXPECT_NEAR(stick->Direction().x, 0.0f, 1e-3f);
    ASSERT_TRUE(driver.HoldJoystick({-1, 0}, 0.1));  // the same finger moves on
    EXPECT_LT(stick->Direction().x, -0.9f);
    driver.ReleaseJoystick();
    EXPECT_FALSE(stick->IsActive());
    EXPECT_EQ(stick->Direction(), Vec2(0.0f));
}

// The frame a finger goes down on may take the stick away (a new scene loading): the hold gives up
// instead of reading the stick that is gone.
class DestroyOnPress final : public Behaviour {
public:
    void Update() override {
        if (stick != nullptr && stick->IsActive()) {
            GameObject::Destroy(stick->gameObject());
            // The destroyed stick is gone by the next frame, and this component keeps updating, so
            // the pointer is dropped at once and the null check above ends the work.
            stick = nullptr;
        }
    }
    Joystick* stick = nullptr;
};

TEST_F(DriverInputTest, AHoldWhoseStickGoesAwayOnItsFirstFrameGivesUp) {
    Canvas* canvas = UI::CreateCanvas("Canvas", 0);
    Joystick* stick = UI::CreateJoystick(canvas, "Joystick", "stick_base", "stick_knob");
    GameObject::Create("Loader")->AddComponent<DestroyOnPress>()->stick = stick;
    // The stick is not pressed yet and survives this frame; the press that triggers its
    // destruction comes with the hold below.
    engine.TickFrames(1);
    EXPECT_FALSE(driver.HoldJoystick({0, 1}, 0.5));
    EXPECT_FALSE(driver.HoldJoystick({0, 1}, 0.5));  // no stick left
}

}  // namespace
}  // namespace kestrel
