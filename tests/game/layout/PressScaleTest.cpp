#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "game/utils/PressScale.h"
#include "game/utils/UiFactory.h"

namespace kestrel {
namespace {

// A kit button shrinks to 0.94 in 0.08 s of real time while pressed (slow motion or not) and
// springs back when let go; a disabled button does not move.
TEST(PressScaleTest, KitButtonsShrinkWhilePressedAndSpringBack) {
    Engine engine{1};
    Screen::SetSize(1080, 1920);
    Canvas* canvas = UiFactory::CreateCanvas("Kit", 0);
    Button* button = UiFactory::CreateButton("Go", canvas->transform(), "Go", UiFactory::kGo, Anchors::Center(),
                                             Vec2(0.0f), Vec2(400.0f, 150.0f));
    ASSERT_NE(button->GetComponent<PressScale>(), nullptr);
    Time::SetTimeScale(0.2f);
    PointerEventData finger;
    button->OnPointerDown(finger);
    engine.TickFrames(3, 0.02f);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f - 0.06f * 0.06f / 0.08f, 1e-4f);
    engine.TickFrames(2, 0.02f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, PressScale::kPressedScale);
    button->OnPointerUp(finger);
    engine.TickFrames(4, 0.02f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);

    button->SetInteractable(false);
    button->OnPointerDown(finger);
    engine.TickFrames(5, 0.02f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace kestrel
