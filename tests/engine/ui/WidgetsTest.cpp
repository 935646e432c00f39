/*
 * Drives the widgets the way a player would and checks their values, callbacks and looks. Pointer
 * helpers act in screen pixels on widgets whose places follow from their anchors and sizes; text
 * and keys are queued and take effect in the next Frame(). Listeners append to local vectors, so a
 * test can check the order and number of notifications as well as the final state. The last tests
 * leave input aside and read the registries for draw order and sprite fallbacks.
 */
#include "UITestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIRegistry.h"

namespace kestrel::test {
namespace {

class WidgetsTest : public UITest {
protected:
    const Vec2 centre{540, 960};
};

TEST_F(WidgetsTest, ButtonListenersByTokenAndStateTints) {
    Button* button = UI::CreateButton(canvas, "button", "", "OK", Anchors::Center(), {300, 300});
    std::vector<int> calls;
    // Declared ahead of the first listener because that one captures it by reference; the real
    // token is filled in before the tap.
    UIEvent<>::Token second = 0;
    const auto first = button->onClick.AddListener([&] {
        calls.push_back(1);
        button->onClick.RemoveListener(second);  // removed while the click runs: not called
    });
    second = button->onClick.AddListener([&] { calls.push_back(2); });
    button->onClick.AddListener([&] { calls.push_back(3); });
    Tap(centre);
    // The third listener still runs, so removing an entry during a call must neither end the loop
    // nor skip the entry after it.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_TRUE(button->onClick.RemoveListener(first));
    EXPECT_FALSE(button->onClick.RemoveListener(first));
    button->onClick.RemoveAllListeners();
    Tap(centre);
    EXPECT_EQ(calls.size(), 2u);

    // Tints sit beside the colour the game sets (and fades).
    Graphic* g = button->targetGraphic();
    g->SetColor({1, 0, 0, 0.5f});
    Down(centre);
    EXPECT_EQ(g->tint(), button->colors().pressed);
    Up(centre);
    EXPECT_EQ(g->tint(), button->colors().normal);
    // A mouse hovering over it highlights it; a finger leaves nothing behind.
    Move(centre, kMousePointerId);
    EXPECT_EQ(g->tint(), button->colors().highlighted);
    Move({10, 10}, kMousePointerId);
    EXPECT_EQ(g->tint(), button->colors().normal);
    button->SetInteractable(false);
    EXPECT_EQ(g->tint(), button->colors().disabled);
    // Tint and colour are combined only for drawing: the disabled look goes below the 0.5 alpha,
    // while the colour that was set stays untouched.
    EXPECT_LT(g->drawColor().a, 0.5f);
    EXPECT_EQ(g->color(), Color(1, 0, 0, 0.5f));
}

TEST_F(WidgetsTest, SliderClampsRoundsAndNotifiesOnChange) {
    Slider* slider = UI::CreateSlider(canvas, "slider", Anchors::Center(), {600, 40});
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    slider->SetValue(0.25f);
    slider->SetValue(0.25f);
    slider->SetValue(7.0f);
    slider->SetValue(NAN);
    // Four calls give two notifications: the repeated 0.25 is no change, 7 is clamped to 1, and
    // NaN is dropped. NaN differs from everything, itself included, so a comparison with the old
    // value alone would let it through.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 1.0f);
    slider->SetValueWithoutNotify(0.5f);
    // The silent setter still has to move the fill, which shows the value through its right
    // anchor.
    EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.5f);
    EXPECT_EQ(values.size(), 2u);

    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);  // half to even, as the game rounds

    // Pressing and dragging along the bar sets the value.
    Down({540 - 300 + 60, 960});
    // The bar runs from x = 240 to 840, so the press at 300 is 60 / 600 = 0.1 of the way, which is
    // 1 in the range 0 to 10. The move to 780 is 0.9 of the way and gives 9.
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Move({540 + 240, 960});
    EXPECT_FLOAT_EQ(slider->value(), 9.0f);
    Up({540 + 240, 960});
    slider->SetInteractable(false);
    Tap({540 - 300 + 60, 960});
    EXPECT_FLOAT_EQ(slider->value(), 9.0f);
}

TEST_F(WidgetsTest, TogglesInAGroup) {
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = UI::CreateToggle(canvas, "a", Anchors::Center(), {80, 80}, {-200, 0});
    Toggle* b = UI::CreateToggle(canvas, "b", Anchors::Center(), {80, 80}, {200, 0});
    std::vector<std::string> changes;
    a->onValueChanged.AddListener([&](bool on) { changes.push_back(on ? "a on" : "a off"); });
    b->onValueChanged.AddListener([&](bool on) { changes.push_back(on ? "b on" : "b off"); });
    a->SetGroup(group);
    b->SetGroup(group);
    Tap(CenterOf(a));
    Tap(CenterOf(b));
    Tap(CenterOf(b));  // the only one on stays on
    // The second tap switches a off before b reports on, and the third adds nothing. Joining the
    // group sends no notification either, though the listeners were already attached.
    EXPECT_EQ(changes, (std::vector<std::string>{"a on", "a off", "b on"}));
    EXPECT_EQ(group->ActiveToggle(), b);
    EXPECT_EQ(a->checkmark()->tint().a, 0.0f);
    EXPECT_EQ(b->checkmark()->tint().a, 1.0f);
    group->SetAllowSwitchOff(true);
    Tap(CenterOf(b));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, IntegerFieldFiltersWhatIsTyped) {
    InputField* field = UI::CreateInputField(canvas, "level", InputField::ContentType::IntegerNumber, Anchors::Center(),
                                             {400, 90});
    // Digits are kept, and a minus only in front, so "4-2" becomes 42. Text and number are
    // separate results: 99999999999 stays as text but does not fit an int, so it has no value. The
    // last literal is split because the hex escape would otherwise take the 3 as one more hex
    // digit.
    struct Case {
        const char* set;
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"42", "42", 42},
        {"-17", "-17", -17},
        {"4-2", "42", 42},
        {"--5", "-5", -5},
        {"1a2b3", "123", 123},
        {"", "", std::nullopt},
        {"-", "-", std::nullopt},
        {"99999999999", "99999999999", std::nullopt},
        {" 7 ", "7", 7},
        {"\xC2\xB2"
         "3",
         "3", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        field->SetText(c.set);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(field->intValue(), c.value);
    }
    EXPECT_EQ(field->textComponent()->text(), field->text());
}

TEST_F(WidgetsTest, FieldEditsWhileSelectedAndEndsTheEdit) {
    InputField* field = UI::CreateInputField(canvas, "coins", InputField::ContentType::IntegerNumber, Anchors::Center(),
                                             {400, 90});
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    EventSystem::QueueText("5");  // not selected yet: ignored
    Frame();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder()->gameObject()->activeSelf());

    Tap(centre);
    EXPECT_TRUE(field->isFocused());
    EventSystem::QueueText("12x");
    EventSystem::QueueText("-3");
    EventSystem::QueueKey(UIKey::Backspace);
    EventSystem::QueueText("4");
    Frame();
    // The events are applied in the order they were queued, all in one frame: 12x leaves 12, the
    // minus is refused after digits so -3 gives 123, Backspace makes it 12 and the 4 gives 124.
    EXPECT_EQ(field->text(), "124");
    EXPECT_FALSE(field->placeholder()->gameObject()->activeSelf());
    EventSystem::QueueKey(UIKey::Enter);
    Frame();
    EXPECT_EQ(ended, (std::vector<std::string>{"124"}));
    EXPECT_FALSE(field->isFocused());

    // Pressing somewhere else ends the edit too.
    Tap(centre);
    EventSystem::QueueText("0");
    Frame();
    Tap({100, 100});
    // Selecting the field again keeps its text and typing goes on at the end, so 0 makes 1240. The
    // point (100, 100) has no widget on it, so nothing takes over the selection.
    EXPECT_EQ(ended, (std::vector<std::string>{"124", "1240"}));
    EXPECT_EQ(EventSystem::Current().selected(), nullptr);
}

TEST_F(WidgetsTest, ScrollViewPositionScrollbarAndDrag) {
    ScrollRect* scroll = UI::CreateScrollView(canvas, "list", 3000, Anchors::Center(), {800, 1000});
    RectTransform* content = scroll->content();
    Scrollbar* bar = scroll->verticalScrollbar();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top

    // Setting the scrollbar moves the content at once (used to find the end of a list).
    const float top = content->transform()->localPosition().y;
    bar->SetValue(0.0f);
    // The content is 3000 high in a 1000 high view, so it can travel 2000. Going to the end of the
    // list raises it, because y grows upwards.
    EXPECT_NEAR(content->transform()->localPosition().y - top, 2000.0f, 1e-2f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(1.0f);
    Frame();
    EXPECT_NEAR(bar->value(), 1.0f, 1e-4f);
    EXPECT_NEAR(bar->size(), 1000.0f / 3000.0f, 1e-4f);

    // Dragging up scrolls down the list, from where the drag began (past the threshold).
    Down(centre);
    // The first 20 pixels only get past the drag threshold and become the starting point, so the
    // move to 520 counts as 500. That leaves (2000 - 500) / 2000 = 0.75.
    Move(centre + Vec2(0, 20));
    Move(centre + Vec2(0, 520));
    EXPECT_NEAR(content->transform()->localPosition().y - top, 500.0f, 1e-2f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);
    Move(centre + Vec2(0, 530));
    Up(centre + Vec2(0, 530));
    // The fling goes on after release and slows to a stop.
    const float released = content->transform()->localPosition().y;
    for (int i = 0; i < 300; ++i) Frame();
    EXPECT_GT(content->transform()->localPosition().y, released);
    EXPECT_EQ(scroll->velocity(), Vec2(0.0f));
    // It cannot pass the top.
    Down(centre);
    Move(centre + Vec2(0, -20));
    Move(centre + Vec2(0, -4000));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    Up(centre + Vec2(0, -4000));
}

TEST_F(WidgetsTest, RegistryListsCanvasesAndElementsInDrawOrder) {
    Canvas* top = UI::CreateCanvas("top", 10);
    Canvas* back = UI::CreateCanvas("back", -1);
    UIRegistry& registry = UIRegistry::Current();
    EXPECT_EQ(registry.SortedCanvases(), (std::vector<Canvas*>{back, canvas, top}));

    // A plain rect without a graphic: it is not listed itself, but its group still fades what lies
    // under it.
    RectTransform* screen = UI::CreateFill(canvas, "screen");
    auto* group = screen->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Image* panel = UI::CreateImage(screen, "panel", "panel", Anchors::Stretch(), {0, 0});
    Label* title = UI::CreateLabel(panel, "title", "Hi");
    Image* hidden = UI::CreateImage(screen, "hidden", "");
    hidden->gameObject()->SetActive(false);
    Image* after = UI::CreateImage(canvas, "after", "");
    std::vector<UIElement> elements;
    registry.CollectElements(canvas, elements);
    // A parent comes before its children and an earlier sibling before a later one; the inactive
    // image is left out.
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].graphic, panel);
    EXPECT_EQ(elements[1].graphic, title);
    EXPECT_EQ(elements[2].graphic, after);
    EXPECT_FLOAT_EQ(elements[1].alpha, 0.5f);
    EXPECT_FLOAT_EQ(elements[2].alpha, 1.0f);

    canvas->SetEnabled(false);
    EXPECT_EQ(registry.SortedCanvases(), (std::vector<Canvas*>{back, top}));
}

TEST_F(WidgetsTest, UnknownSpritesDrawWhiteAndAreReportedOnce) {
    std::vector<std::string> warnings;
    // The sink refers to the local vector, so it has to be taken out before the test returns. The
    // checks in between use EXPECT, which carries on after a failure, so the reset at the end is
    // still reached.
    Log::SetSink([&](LogLevel level, const std::string& m) {
        if (level != LogLevel::Info) warnings.push_back(m);
    });
    SpriteRegistry& sprites = SpriteRegistry::Current();
    SpriteDesc coin;
    coin.shape = SpriteShape::Circle;
    coin.fill = {1, 0.8f, 0, 1};
    coin.glyph = "$";
    coin.nativeSize = {64, 64};
    sprites.Register("icon_coin", coin);
    EXPECT_EQ(sprites.Get("icon_coin").shape, SpriteShape::Circle);
    EXPECT_EQ(sprites.Get("nope").shape, SpriteShape::Rect);
    EXPECT_EQ(sprites.Get("nope").fill, Colors::White);
    sprites.Get("nope");
    sprites.Get("");
    // The unknown name was looked up three times but warned about once, so a sprite asked for in
    // every frame does not flood the log.
    EXPECT_EQ(warnings.size(), 1u);

    SpriteDesc broken;
    broken.shape = SpriteShape::Polygon;
    broken.nativeSize = {0, -1};
    sprites.Register("broken", broken);
    sprites.Register("", coin);
    // A polygon given no points falls back to a rectangle, and a native size that is not positive
    // becomes 100 x 100.
    EXPECT_EQ(sprites.Get("broken").shape, SpriteShape::Rect);
    EXPECT_EQ(sprites.Get("broken").nativeSize, Vec2(100, 100));
    EXPECT_FALSE(sprites.Has(""));

    Image* image = UI::CreateImage(canvas, "coin", "icon_coin");
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->size(), Vec2(64, 64));
    Log::SetSink(nullptr);
}

}  // namespace
}  // namespace kestrel::test
