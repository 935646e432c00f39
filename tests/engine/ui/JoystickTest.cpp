#include "UITestSupport.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"

namespace kestrel::test {
namespace {

class JoystickTest : public UITest {
protected:
    void SetUp() override {
        // The base set-up comes first because the stick is created on the fixture's canvas.
        UITest::SetUp();
        // The whole lower half of the screen; range 100 reference units, dead zone 0.2.
        stick = UI::CreateJoystick(canvas, "Joystick", "stick_base", "stick_knob", Anchors{{0, 0}, {1, 0.5f}});
        stick->SetHandleRange(100);
        stick->SetDeadZone(0.2f);
    }
    Joystick* stick = nullptr;
    // Inside the stick's area, which covers y 0 to 960.
    const Vec2 press{540, 400};
};

TEST_F(JoystickTest, DirectionFollowsTheFingerFromWhereItLanded) {
    struct Case {
        Vec2 offset;  // from the press point, in pixels
        Vec2 direction;
    } cases[] = {
        {{0, 0}, {0, 0}},     {{15, 0}, {0, 0}},                                 // inside the dead zone
        {{0, 20}, {0, 0}},                                                       // on its edge
        {{50, 0}, {0.5f, 0}}, {{0, -100}, {0, -1}}, {{300, 400}, {0.6f, 0.8f}},  // beyond the range: full deflection
    };
    Down(press);
    EXPECT_TRUE(stick->IsActive());
    EXPECT_EQ(stick->basePosition(), press);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.offset.x << "," << c.offset.y);
        Move(press + c.offset);
        EXPECT_NEAR(stick->Direction().x, c.direction.x, 1e-4f);
        EXPECT_NEAR(stick->Direction().y, c.direction.y, 1e-4f);
        EXPECT_LE(glm::length(stick->Direction()), 1.0f + 1e-5f);
    }
    // The knob is drawn at the deflection even inside the dead zone.
    Move(press + Vec2(10, 0));
    EXPECT_NEAR(stick->handlePosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(stick->handle()->anchoredPosition().x, 10.0f, 1e-4f);
    Up(press + Vec2(10, 0));
    EXPECT_FALSE(stick->IsActive());
    EXPECT_EQ(stick->Direction(), Vec2(0.0f));
    EXPECT_EQ(stick->handlePosition(), Vec2(0.0f));
}

TEST_F(JoystickTest, RangeIsInReferenceUnitsAndAFixedStickKeepsItsBase) {
    Screen::SetSize(540, 960);
    Frame();
    Down({270, 200});
    // The scale is 0.5, so 25 px / 0.5 = 50 units, and 50 / 100 = 0.5.
    Move({295, 200});  // 25 px = 50 reference units
    EXPECT_NEAR(stick->Direction().x, 0.5f, 1e-4f);
    Up({295, 200});

    stick->SetMode(Joystick::Mode::Fixed);
    const Vec2 base = stick->background()->screenRect().center();
    // A fixed base makes the press itself a deflection: 40 px is 80 units, giving 0.8 without a
    // move.
    Down(base + Vec2(0, 40));
    EXPECT_EQ(stick->basePosition(), base);
    EXPECT_NEAR(stick->Direction().y, 0.8f, 1e-4f);
}

// The setter replaces the earlier callback instead of adding to it, and nullptr removes it.
TEST_F(JoystickTest, OnePointerDownCallback) {
    int first = 0, second = 0;
    stick->SetPointerDownCallback([&] { ++first; });
    Tap(press);
    Tap(press);
    EXPECT_EQ(first, 2);
    stick->SetPointerDownCallback([&] { ++second; });
    Tap(press);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    stick->SetPointerDownCallback(nullptr);
    Tap(press);
    EXPECT_EQ(second, 1);
    // A callback that hides the stick leaves it released.
    stick->SetPointerDownCallback([&] { stick->gameObject()->SetActive(false); });
    // The stick is deactivated in the middle of its own press, which must not leave it active
    // afterwards.
    Down(press);
    EXPECT_FALSE(stick->IsActive());
}

TEST_F(JoystickTest, TheAreaTakesOnlyWhatNothingElseCatches) {
    Button* pause = UI::CreateButton(canvas, "pause", "", "||", Anchors::BottomLeft(), {100, 100}, {100, 100});
    int clicks = 0;
    pause->onClick.AddListener([&] { ++clicks; });
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(stick->IsActive());

    GameObject* crate = GameObject::Create("crate");
    Recorder(crate);
    // x = 1000 hits the crate, which wins over the stick even though the stick is UI; x = 700
    // returns null and falls through to the stick.
    EventSystem::Current().SetWorldRaycaster([&](Vec2 s) -> GameObject* { return s.x > 900 ? crate : nullptr; });
    Down({1000, 300});
    EXPECT_FALSE(stick->IsActive());
    Up({1000, 300});
    EXPECT_EQ(log.front(), "crate:Down");

    Down({700, 300});
    EXPECT_TRUE(stick->IsActive());
    // Above the area nothing happens.
    Up({700, 300});
    // y = 1500 is above the area's upper edge at 960.
    Down({540, 1500});
    EXPECT_FALSE(stick->IsActive());
}

TEST_F(JoystickTest, ExternalDirectionActsLikeAFinger) {
    // {1, 1} has length of about 1.41 and is cut to 1.
    stick->SetExternalDirection({1, 1});
    EXPECT_TRUE(stick->IsActive());
    EXPECT_NEAR(glm::length(stick->Direction()), 1.0f, 1e-5f);
    Down(press);
    Move(press + Vec2(-60, 0));
    EXPECT_GT(stick->Direction().x, 0.0f);  // the keys win while held
    // A zero vector hands control back to the finger, whose move of -60 px was tracked meanwhile
    // and now reads -0.6.
    stick->SetExternalDirection({0, 0});
    EXPECT_NEAR(stick->Direction().x, -0.6f, 1e-4f);
    Up(press);
    EXPECT_FALSE(stick->IsActive());
}

TEST_F(JoystickTest, HidingOrPausingReleasesTheStick) {
    Down(press);
    Move(press + Vec2(80, 0));
    stick->gameObject()->SetActive(false);
    EXPECT_FALSE(stick->IsActive());
    stick->gameObject()->SetActive(true);
    // Showing the stick again does not resume the old press, although the finger has not been
    // lifted yet.
    EXPECT_EQ(stick->Direction(), Vec2(0.0f));
    Up(press);

    Down(press);
    engine.SendApplicationPause(true);
    EXPECT_FALSE(stick->IsActive());
}

}  // namespace
}  // namespace kestrel::test

namespace kestrel::test {
namespace {

// A stick that shows only under the finger: its base and knob are see-through until a finger
// lands, then follow it, and go again when it lifts or the stick is switched off.
TEST_F(JoystickTest, ShowsOnlyUnderTheFingerWhenAsked) {
    auto alpha = [&] {
        const CanvasGroup* group = stick->background()->gameObject()->GetComponent<CanvasGroup>();
        return group != nullptr ? group->alpha() : 1.0f;
    };
    EXPECT_EQ(alpha(), 1.0f);
    stick->SetShowsOnlyWhileHeld(true);
    EXPECT_EQ(alpha(), 0.0f);
    Down(press);
    EXPECT_EQ(alpha(), 1.0f);
    EXPECT_EQ(stick->background()->screenRect().center(), press);
    Up(press);
    EXPECT_EQ(alpha(), 0.0f);
    Down(press);
    stick->gameObject()->SetActive(false);
    stick->gameObject()->SetActive(true);
    EXPECT_EQ(alpha(), 0.0f);
    stick->SetShowsOnlyWhileHeld(false);
    EXPECT_EQ(alpha(), 1.0f);
}

}  // namespace
}  // namespace kestrel::test
