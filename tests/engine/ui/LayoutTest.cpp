/*
 * Checks how rects turn anchors, pivot, size delta and anchored position into screen pixels, and
 * how they settle again when something around them changes. The tests build rects on the fixture's
 * canvas, change one input such as the screen size, the parent or the transform, and compare the
 * result with pixels worked out by hand. Screen y grows upwards, so a rect's x and y are its
 * bottom-left corner. A new screen size needs a Frame() before anything is read, while a new size
 * delta or position is read back at once.
 */
#include "UITestSupport.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRegistry.h"

namespace kestrel::test {
namespace {

// One row of the placement table. The size delta is added to the span between the anchors: it is
// the whole size when the anchors meet in a point, and a margin when they stretch, so -40 on the
// 1080 wide canvas gives 1040.
struct PlacementCase {
    const char* name;
    Anchors anchors;
    Vec2 pivot;
    Vec2 position;
    Vec2 sizeDelta;
    UIRect expected;  // at the 1080 x 1920 reference screen
};

class LayoutTest : public UITest {};

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRectInScreenPixels) {
    // In the top-left row the anchor is at (0, 1920), the offset moves the pivot to (20, 1890),
    // and the pivot of (0, 1) hangs the 50 high rect below it, hence y = 1840. In the offset pivot
    // row the bottom-left corner itself lands on (540 + 10, 960 + 20).
    const PlacementCase cases[] = {
        {"centre", Anchors::Center(), {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        {"top-left corner", Anchors::TopLeft(), {0, 1}, {20, -30}, {100, 50}, {20, 1840, 100, 50}},
        {"bottom-right corner", Anchors::BottomRight(), {1, 0}, {-10, 10}, {100, 100}, {970, 10, 100, 100}},
        {"stretched with margins", Anchors::Stretch(), {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1040, 1880}},
        {"top strip", Anchors::StretchTop(), {0.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
        {"offset pivot", Anchors::Center(), {0, 0}, {10, 20}, {50, 60}, {550, 980, 50, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = UI::CreateRect(canvas, c.name);
        rt->SetAnchors(c.anchors);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.position);
        ExpectRect(rt->screenRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        EXPECT_NEAR(rt->anchoredPosition().x, c.position.x, 1e-3f);
        EXPECT_NEAR(rt->anchoredPosition().y, c.position.y, 1e-3f);
    }
}

TEST_F(LayoutTest, CanvasFollowsTheScreenWidthAndElementsKeepTheirAnchors) {
    RectTransform* corner = UI::CreateRect(canvas, "corner", Anchors::TopLeft(), {100, 50}, {20, -30});
    corner->SetPivot({0, 1});
    corner->SetAnchoredPosition({20, -30});
    RectTransform* bar = UI::CreateRect(canvas, "bar", Anchors::StretchBottom(), {0, 100});
    bar->SetPivot({0.5f, 0});
    bar->SetAnchoredPosition({0, 0});

    Screen::SetSize(540, 960);
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    // At half scale the top edge is 960 - 15 = 945, and the 25 pixel height takes the bottom to
    // 920.
    ExpectRect(corner->screenRect(), 10, 920, 50, 25);
    ExpectRect(bar->screenRect(), 0, 0, 540, 50);

    // A wider phone (4:3) still scales with the width; the canvas is then shorter in reference units.
    Screen::SetSize(1440, 1920);
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), 1440.0f / 1080.0f, 1e-5f);
    EXPECT_NEAR(canvas->rectTransform()->size().y, 1920.0f / (1440.0f / 1080.0f), 1e-2f);
    // The 80 is the 30 unit offset plus the 50 unit height, both scaled by 4/3 and taken down from
    // the top edge.
    ExpectRect(corner->screenRect(), 20 * 1440.0f / 1080.0f, 1920 - 80 * 1440.0f / 1080.0f, 100 * 1440.0f / 1080.0f,
               50 * 1440.0f / 1080.0f, 1e-2f);
    EXPECT_NEAR(corner->anchoredPosition().x, 20.0f, 1e-3f);
    EXPECT_NEAR(corner->anchoredPosition().y, -30.0f, 1e-3f);

    // Matching the height instead.
    canvas->SetMatchWidthOrHeight(1.0f);
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-5f);
}

TEST_F(LayoutTest, ChildrenFollowAParentThatChangesSize) {
    RectTransform* panel = UI::CreateRect(canvas, "panel", Anchors::Center(), {400, 400});
    RectTransform* badge = UI::CreateRect(panel, "badge", Anchors::TopRight(), {40, 40}, {-10, -10});
    RectTransform* fill = UI::CreateFill(panel, "fill");
    // The panel's bottom-left corner is (540 - 200, 960 - 200) = (340, 760). The badge's centre
    // sits 10 units in from the opposite corner, and 20 is half its size.
    ExpectRect(badge->screenRect(), 340 + 400 - 10 - 20, 760 + 400 - 10 - 20, 40, 40);

    panel->SetSizeDelta({600, 200});
    // Read straight from the Transform, as a tween or a renderer would.
    const Vec3 badgeCentre = badge->transform()->position();
    // No rect getter runs between the resize and this read, so the new size has to reach the
    // child's transform without one.
    EXPECT_NEAR(badgeCentre.x, 240 + 600 - 10, 1e-3f);
    EXPECT_NEAR(badgeCentre.y, 860 + 200 - 10, 1e-3f);
    ExpectRect(fill->screenRect(), 240, 860, 600, 200);
    EXPECT_NEAR(badge->anchoredPosition().x, -10.0f, 1e-3f);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheElement) {
    RectTransform* rt = UI::CreateRect(canvas, "moved", Anchors::Bottom(), {100, 100});
    rt->SetPivot({0.5f, 0});
    rt->SetAnchoredPosition({0, 0});
    rt->transform()->SetLocalPosition(rt->transform()->localPosition() + Vec3(0, 250, 0));
    EXPECT_NEAR(rt->anchoredPosition().y, 250.0f, 1e-3f);
    rt->SetPosition({100, 100});
    // SetPosition places the pivot, here the middle of the bottom edge, so x is 100 - 50 and y
    // stays 100.
    EXPECT_NEAR(rt->screenRect().x, 50.0f, 1e-3f);
    EXPECT_NEAR(rt->screenRect().y, 100.0f, 1e-3f);
}

TEST_F(LayoutTest, RotationAndScaleShapeTheHitArea) {
    Image* image = UI::CreateImage(canvas, "bar", "", Anchors::Center(), {200, 40});
    RectTransform* rt = image->rectTransform();
    const Vec2 c{540, 960};
    EXPECT_TRUE(rt->ContainsScreenPoint(c + Vec2(90, 0)));
    EXPECT_FALSE(rt->ContainsScreenPoint(c + Vec2(0, 90)));
    // The bar reaches 100 pixels along its length and 20 across, so a quarter turn swaps which of
    // the two points is inside.
    rt->SetLocalRotationZ(90);
    EXPECT_FALSE(rt->ContainsScreenPoint(c + Vec2(90, 0)));
    EXPECT_TRUE(rt->ContainsScreenPoint(c + Vec2(0, 90)));
    rt->SetLocalScale({2, 2, 1});
    EXPECT_TRUE(rt->ContainsScreenPoint(c + Vec2(0, 190)));
    EXPECT_FALSE(rt->ContainsScreenPoint(c + Vec2(0, 210)));
    // A zero scale cannot be inverted to map the point back into the rect, so the answer has to be
    // a plain miss, even at the centre.
    rt->SetLocalScale({0, 0, 0});
    EXPECT_FALSE(rt->ContainsScreenPoint(c));
}

TEST_F(LayoutTest, ReparentingKeepsTheLayoutOrTheWorldPlacement) {
    RectTransform* left = UI::CreateRect(canvas, "left", Anchors::Left(), {200, 200}, {100, 0});
    RectTransform* right = UI::CreateRect(canvas, "right", Anchors::Right(), {300, 300}, {-150, 0});
    RectTransform* item = UI::CreateRect(left, "item", Anchors::TopLeft(), {50, 50}, {25, -25});

    item->SetParent(right->transform(), false);
    EXPECT_NEAR(item->anchoredPosition().x, 25.0f, 1e-3f);
    EXPECT_NEAR(item->anchoredPosition().y, -25.0f, 1e-3f);
    // The right rect spans 780 to 1080 across and 810 to 1110 up, and the item fills its top-left
    // corner.
    ExpectRect(item->screenRect(), 780, 1110 - 50, 50, 50);

    const Vec2 before = item->position();
    item->transform()->SetParent(left->transform(), true);
    EXPECT_NEAR(item->position().x, before.x, 1e-3f);
    EXPECT_NEAR(item->position().y, before.y, 1e-3f);
}

TEST_F(LayoutTest, CachedLookupsAndLayoutFollowAMoveBehindTheRectsBack) {
    Canvas* other = UI::CreateCanvas("Other", 1);
    RectTransform* panel = UI::CreateRect(other, "panel", Anchors::Center(), {400, 200});
    RectTransform* bar = UI::CreateRect(canvas, "bar", Anchors::StretchBottom(), {0, 50});
    Frame();
    // Asking before the move fills any cache, so a stale canvas or parent would show up when the
    // same questions are asked afterwards.
    EXPECT_EQ(bar->canvas(), canvas);
    EXPECT_EQ(bar->parentRect(), canvas->rectTransform());

    // A plain transform move: the rect keeps its placement, then lives by its new parent.
    bar->transform()->SetParent(panel->transform(), true);
    Frame();
    Frame();
    EXPECT_EQ(bar->canvas(), other);
    EXPECT_EQ(bar->parentRect(), panel);
    const float widthBefore = bar->screenRect().width;
    panel->SetSizeDelta({600, 200});
    // The bar stretches across its parent, so the panel growing from 400 to 600 adds exactly 200.
    EXPECT_NEAR(bar->screenRect().width, widthBefore + 200.0f, 1e-3f);

    // Frames with no change leave it alone; a new screen size lays it out again.
    const UIRect settled = bar->screenRect();
    for (int i = 0; i < 3; ++i) Frame();
    ExpectRect(bar->screenRect(), settled.x, settled.y, settled.width, settled.height);
    Screen::SetSize(540, 960);
    Frame();
    ExpectRect(bar->screenRect(), settled.x * 0.5f, settled.y * 0.5f, settled.width * 0.5f, settled.height * 0.5f);
    Screen::SetSize(1080, 1920);
}

TEST_F(LayoutTest, SortedCanvasesFollowSortOrderAndNesting) {
    UIRegistry& registry = engine.Module<UIRegistry>();
    Canvas* popup = UI::CreateCanvas("Popup");
    EXPECT_EQ(registry.SortedCanvases(), (std::vector<Canvas*>{canvas, popup}));
    canvas->SetSortOrder(5);
    EXPECT_EQ(registry.SortedCanvases(), (std::vector<Canvas*>{popup, canvas}));
    // Nested without its own sorting, the popup draws as part of the other canvas.
    popup->transform()->SetParent(canvas->transform(), false);
    EXPECT_EQ(registry.SortedCanvases(), (std::vector<Canvas*>{canvas}));
    // The popup is now listed by its own order again, ahead of its parent's 5.
    popup->SetOverrideSorting(true);
    EXPECT_EQ(registry.SortedCanvases(), (std::vector<Canvas*>{popup, canvas}));
    popup->gameObject()->SetActive(false);
    EXPECT_EQ(registry.SortedCanvases(), (std::vector<Canvas*>{canvas}));
}

}  // namespace
}  // namespace kestrel::test
