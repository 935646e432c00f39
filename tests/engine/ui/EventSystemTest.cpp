/*
 * Checks how pointer input finds its target and becomes press, drag and click events. Tests lay
 * out targets on a canvas, feed presses, moves and releases at screen positions, and compare the
 * shared log of "name:Event" entries or a click counter. A press picks the topmost hit and the
 * nearest handler above it. A later drag may go to a different object than the press, and a click
 * follows only if the pointer stayed within the threshold and was released on the same target.
 */
#include "UITestSupport.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"

namespace kestrel::test {
namespace {

using PointerLog = std::vector<std::string>;

class EventSystemTest : public UITest {
protected:
    // A recorder on a raycast-target image.
    PointerRecorder* Target(UIParent parent, const std::string& name, Vec2 size = {200, 200}, Vec2 pos = {0, 0}) {
        // Sizes and offsets match screen pixels at the starting screen size, so a target placed at
        // {0, 400} is hit at centre + Vec2(0, 400).
        Image* image = UI::CreateImage(parent, name, "", Anchors::Center(), size, pos);
        return Recorder(image->gameObject());
    }
    // The middle of the screen at its starting size, where a centred target without an offset
    // lies. After a change of screen size it has to be scaled along.
    const Vec2 centre{540, 960};
};

TEST_F(EventSystemTest, TheTopmostTargetTakesThePointer) {
    Target(canvas, "below");
    PointerRecorder* above = Target(canvas, "above");  // later sibling: drawn over `below`
    Tap(centre);
    EXPECT_EQ(log, (PointerLog{"above:Down", "above:Up", "above:Click"}));

    // A canvas with a higher sort order wins, whenever it was made.
    Canvas* popup = UI::CreateCanvas("Popup", 5);
    Target(popup, "popupTarget");
    // Raised after the popup was made, but 1 is still below the popup's 5, so the popup stays on
    // top.
    canvas->SetSortOrder(1);
    log.clear();
    Tap(centre);
    EXPECT_EQ(log, (PointerLog{"popupTarget:Down", "popupTarget:Up", "popupTarget:Click"}));
    popup->gameObject()->SetActive(false);

    // Inactive objects, disabled graphics, non-targets and groups that let rays through are skipped.
    const auto tapsReach = [&](const char* who) {
        log.clear();
        Tap(centre);
        // The check for an empty log guards log[0], as a tap that reaches no recorder logs
        // nothing.
        return !log.empty() && log[0] == std::string(who) + ":Down";
    };
    above->gameObject()->SetActive(false);
    EXPECT_TRUE(tapsReach("below"));
    // Each switch is undone before the next is tried, so every check rests on one reason for
    // skipping `above`.
    above->gameObject()->SetActive(true);
    above->GetComponent<Image>()->SetEnabled(false);
    EXPECT_TRUE(tapsReach("below"));
    above->GetComponent<Image>()->SetEnabled(true);
    above->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_TRUE(tapsReach("below"));
    above->GetComponent<Image>()->SetRaycastTarget(true);
    above->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_TRUE(tapsReach("below"));
}

// Being interactable and catching rays are separate: a disabled button ignores the tap yet hides
// what lies under it.
TEST_F(EventSystemTest, NonInteractableTargetsSwallowThePointer) {
    PointerRecorder* below = Target(canvas, "below");
    Button* button = UI::CreateButton(canvas, "button", "", "Go", Anchors::Center(), {300, 300});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap(centre);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());  // the disabled button still covers what is below it
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI(0));

    // A locked group: nothing inside reacts, and nothing behind it either.
    button->SetInteractable(true);
    RectTransform* panel = UI::CreateFill(canvas, "panel");
    panel->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Target(panel, "inside");
    button->transform()->SetParent(panel->transform(), true);
    Tap(centre);
    EXPECT_EQ(clicks, 0 + 1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->targetGraphic()->tint(), button->colors().disabled);
    (void)below;
}

// The raycast result and the receiver of events differ: the hit is the label, and the search for a
// handler then climbs from it to the button.
TEST_F(EventSystemTest, EventsGoToTheNearestHandlerUpTheParents) {
    Button* button = UI::CreateButton(canvas, "button", "", "Play", Anchors::Center(), {300, 120});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The label catches rays itself; the click still reaches the button above it.
    Label* label = button->GetComponentInChildren<Label>();
    label->SetRaycastTarget(true);
    EXPECT_EQ(EventSystem::Current().RaycastUI(centre), label->gameObject());
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

// The press binds the pointer to the item, so "elsewhere" gets no event although the release
// happens over it. The drag starts at the second move, the first beyond the threshold. Up comes
// before EndDrag, and no Click follows.
TEST_F(EventSystemTest, ADragThatLeavesItsTargetKeepsGoingToIt) {
    PointerRecorder* item = Target(canvas, "item");
    Target(canvas, "elsewhere", {200, 200}, {0, 600});
    Down(centre);
    Move(centre + Vec2(5, 0));    // within the threshold: no drag yet
    Move(centre + Vec2(0, 300));  // out of the item
    Move(centre + Vec2(0, 600));  // over another target
    Up(centre + Vec2(0, 600));
    EXPECT_EQ(log, (PointerLog{"item:Down", "item:BeginDrag", "item:Drag", "item:Drag", "item:Up", "item:EndDrag"}));
    // The press position stays where the finger went down, not where the drag began. The last
    // delta covers just the step from 300 to 600.
    EXPECT_EQ(item->lastDrag.pressPosition, centre);
    EXPECT_EQ(item->lastDrag.position, centre + Vec2(0, 600));
    EXPECT_EQ(item->lastDrag.delta, Vec2(0, 300));
    EXPECT_NE(item->lastEnd.pointerCurrent, item->gameObject());
    // The drag still counts as running while EndDrag is delivered.
    EXPECT_TRUE(item->lastEnd.dragging);
}

TEST_F(EventSystemTest, AClickNeedsReleaseOnTheSameTargetWithinTheThreshold) {
    Button* a = UI::CreateButton(canvas, "a", "", "", Anchors::Center(), {200, 200});
    Button* b = UI::CreateButton(canvas, "b", "", "", Anchors::Center(), {200, 200}, {0, 400});
    PointerLog clicks;
    a->onClick.AddListener([&] { clicks.push_back("a"); });
    b->onClick.AddListener([&] { clicks.push_back("b"); });

    Down(centre);
    Move(centre + Vec2(9, 0));  // the threshold is 10 reference pixels
    Up(centre + Vec2(9, 0));
    EXPECT_EQ(clicks, (PointerLog{"a"}));

    Down(centre);
    Move(centre + Vec2(0, 60));
    // Coming back does not help: once the threshold has been passed, the press can no longer
    // become a click.
    Up(centre);  // back on the button, but it moved too far
    EXPECT_EQ(clicks, (PointerLog{"a"}));

    // There is no move in between, so the release alone brings the new position.
    Down(centre);
    Up(centre + Vec2(0, 400));  // released over another button
    EXPECT_EQ(clicks, (PointerLog{"a"}));

    // The threshold scales with the screen width.
    Screen::SetSize(540, 960);
    // A frame passes so that the new size is in use before the next press.
    Frame();
    const Vec2 half = centre * 0.5f;
    Down(half);
    // At half the width the 10 reference pixels shrink to 5 on the screen, so 6 is too far, though
    // it would still be a click at the starting size.
    Move(half + Vec2(6, 0));
    Up(half + Vec2(6, 0));
    EXPECT_EQ(clicks, (PointerLog{"a"}));
}

// The press goes to the button and the drag to the list, the nearest ancestor that handles drags.
// When the drag begins, the button loses its press, so the release cannot click it.
TEST_F(EventSystemTest, DraggingAListUnderAButtonCancelsTheButtonsPress) {
    RectTransform* list = UI::CreateRect(canvas, "list", Anchors::Center(), {600, 600});
    list->gameObject()->AddComponent<Image>();
    Recorder(list->gameObject());
    Button* button = UI::CreateButton(list, "button", "", "", Anchors::Center(), {200, 200});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Down(centre);
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(log.empty());  // the list only waits for a drag
    Move(centre + Vec2(0, 50));
    EXPECT_FALSE(button->isPressed());
    // The release is 50 pixels from the last move, so the list gets one more Drag before EndDrag.
    // It gets no Up, as it was never pressed.
    Up(centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (PointerLog{"list:BeginDrag", "list:Drag", "list:Drag", "list:EndDrag"}));
}

TEST_F(EventSystemTest, WorldObjectsTakeWhatTheUIDoesNotCatch) {
    GameObject* suit = GameObject::Create("suit");
    Recorder(suit);
    Vec2 asked{-1, -1};
    // The raycaster is the fallback for positions where no UI is hit. It returns null where the
    // world has nothing either.
    EventSystem::Current().SetWorldRaycaster([&](Vec2 screen) -> GameObject* {
        asked = screen;
        return screen.y < 500 ? suit : nullptr;
    });
    Target(canvas, "hud");
    // The "hud" target covers 440 to 640 across and 860 to 1060 along y, so this tap misses it.
    Tap({100, 100});
    EXPECT_EQ(asked, Vec2(100, 100));
    EXPECT_EQ(log, (PointerLog{"suit:Down", "suit:Up", "suit:Click"}));
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI(0));
    log.clear();
    Tap(centre);  // the UI is on top of the world
    EXPECT_EQ(log, (PointerLog{"hud:Down", "hud:Up", "hud:Click"}));
}

TEST_F(EventSystemTest, MultiTouchSwitch) {
    Target(canvas, "left", {200, 200}, {-300, 0});
    Target(canvas, "right", {200, 200}, {300, 0});
    EventSystem::Current().SetMultiTouchEnabled(false);
    Down(centre + Vec2(-300, 0), 0);
    // With multi-touch off, a second finger is ignored from press to release while the first is
    // down, and its release does not disturb the first.
    Down(centre + Vec2(300, 0), 1);
    Up(centre + Vec2(300, 0), 1);
    Up(centre + Vec2(-300, 0), 0);
    EXPECT_EQ(log, (PointerLog{"left:Down", "left:Up", "left:Click"}));

    log.clear();
    EventSystem::Current().SetMultiTouchEnabled(true);
    Down(centre + Vec2(-300, 0), 0);
    Down(centre + Vec2(300, 0), 1);
    EXPECT_EQ(EventSystem::Current().pressedPointerCount(), 2);
    // The fingers are lifted in the opposite order, which shows that each pointer keeps its own
    // press and gets its own click.
    Up(centre + Vec2(300, 0), 1);
    Up(centre + Vec2(-300, 0), 0);
    EXPECT_EQ(log, (PointerLog{"left:Down", "right:Down", "right:Up", "right:Click", "left:Up", "left:Click"}));
}

TEST_F(EventSystemTest, MaskedContentIsOnlyHitInsideItsViewport) {
    RectTransform* viewport = UI::CreateRect(canvas, "viewport", Anchors::Center(), {400, 400});
    viewport->gameObject()->AddComponent<RectMask>();
    // The row spans 150 to 350 above the centre and the viewport ends at 200. So 180 lies in both,
    // while 320 is on the row but masked.
    Target(viewport, "row", {400, 200}, {0, 250});  // half of it sticks out above the viewport
    Tap(centre + Vec2(0, 180));
    EXPECT_EQ(log, (PointerLog{"row:Down", "row:Up", "row:Click"}));
    log.clear();
    Tap(centre + Vec2(0, 320));
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, GoingToTheBackgroundLiftsFingersWithoutClicks) {
    Target(canvas, "item");
    Down(centre);
    // Pausing releases the held pointer: the item gets its Up, so it is not left pressed, but no
    // Click. The real release afterwards finds no press and adds nothing to the log.
    engine.SendApplicationPause(true);
    EXPECT_EQ(EventSystem::Current().pressedPointerCount(), 0);
    engine.SendApplicationPause(false);
    Up(centre);
    EXPECT_EQ(log, (PointerLog{"item:Down", "item:Up"}));
}

TEST_F(EventSystemTest, HandlersThatDestroyThemselvesAreSafe) {
    Button* button = UI::CreateButton(canvas, "button", "", "x", Anchors::Center(), {200, 200});
    int clicks = 0;
    button->onClick.AddListener([&] {
        ++clicks;
        // Destroy is deferred, so the button outlives its own callback. The second tap then meets
        // an empty canvas, and the counter stays at 1.
        Object::Destroy(button->gameObject());
    });
    Tap(centre);  // the click destroys the button at the end of that frame
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::Current().RaycastUI(centre), nullptr);
    // Nonsense input is ignored.
    EventSystem::QueuePointer({PointerPhase::Up, 7, centre});
    EventSystem::QueuePointer({PointerPhase::Down, 0, Vec2(NAN, 3)});
    Frame();
    EXPECT_EQ(EventSystem::Current().pressedPointerCount(), 0);
}

}  // namespace
}  // namespace kestrel::test
