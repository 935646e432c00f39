/*
 * Builds the widgets of an events run and fills in the behaviour that drives them. The sprites are
 * registered first, because the images refer to them by name. The wave bar, the countdown and the
 * notice are then created hidden, while the root that carries the behaviour stays active. Small
 * helpers give the bars, texts and icons a common look, and Build keeps only those parts that the
 * behaviour needs.
 */
#include "game/content/hud/EventsRunHudContent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/behaviours/ui/EventsRunHudBehaviour.h"
#include "game/content/hud/HudContent.h"
#include "game/utils/UiFactory.h"

namespace kestrel {
namespace {

constexpr const char* kBarSprite = "events_hud_bar";
constexpr const char* kClockSprite = "events_hud_clock";
// Tints the white bar sprite, so the same sprite can serve bars of different colours.
constexpr Color kBarColor{0.08f, 0.10f, 0.22f, 1.0f};
constexpr Color kCoinText{1.0f, 0.86f, 0.30f, 1.0f};
constexpr Color kGemText{0.50f, 0.98f, 0.60f, 1.0f};
// Below the lobby's column of resource bars, clear of the notch on every shape.
constexpr float kBarY = -470.0f;

void RegisterSprites() {
    // The bar's fill is white so that each image's own colour decides the result. Its 50-unit
    // border exceeds the corner radius of 46, which keeps the round corners out of the stretched
    // middle.
    const SpriteRecord sprites[] = {
        {kBarSprite,
         {.shape = SpriteShape::RoundedRect,
          .fill = Colors::White,
          .outline = Color(1.0f, 1.0f, 1.0f, 0.35f),
          .outlineWidth = 4.0f,
          .cornerRadius = 46.0f,
          .border = Vec4(50.0f),
          .nativeSize = Vec2(200.0f, 120.0f)}},
        {kClockSprite,
         {.shape = SpriteShape::Ring,
          .fill = Color(1.0f, 0.86f, 0.30f, 1.0f),
          .outline = Color(0.55f, 0.35f, 0.05f, 1.0f),
          .outlineWidth = 4.0f,
          .innerRatio = 0.7f,
          .glyph = "!",
          .glyphColor = Colors::White,
          .glyphScale = 0.55f,
          .nativeSize = Vec2(80.0f)}},
    };
    // Names that are already registered keep their sprite, so building the HUD again changes
    // nothing here.
    SpriteRegistry::Current().RegisterAll(sprites, /*keepExisting=*/true);
}

Image* Bar(const std::string& name, Transform* parent, const Vec2& position, const Vec2& size) {
    Image* bar = UiFactory::CreateImage(name, parent, kBarColor, Anchors::Top(), position, size);
    bar->SetSprite(kBarSprite);
    // Slicing stretches only the middle, so bars 460, 820 and 900 wide show the same corners from
    // one sprite.
    bar->SetType(ImageType::Sliced);
    // The bar is only a display, and touches go through it to whatever lies below.
    bar->SetRaycastTarget(false);
    return bar;
}

Label* Text(const std::string& name, Transform* parent, const std::string& text, int size, const Color& color,
            const Anchors& anchors, const Vec2& position, const Vec2& box) {
    Label* label = UiFactory::CreateLabel(name, parent, text, size, color, anchors, position, box);
    UiFactory::StyleTitle(label, 4.0f);
    return label;
}

Image* Icon(const std::string& name, Transform* parent, const char* sprite, const Vec2& position, float size) {
    // White leaves the sprite's own colours unchanged.
    Image* icon = UiFactory::CreateImage(name, parent, Colors::White, Anchors::Center(), position, Vec2(size));
    icon->SetSprite(sprite);
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    return icon;
}

// The two parts of a bonus counter that change during a run; their group object isn't kept.
struct Counter {
    Image* icon;
    Label* label;
};

Counter BonusCounter(const std::string& name, Transform* bar, const Anchors& side, float x, const char* sprite,
                     const Color& color) {
    // The icon is left of the number at both ends of the bar, not mirrored, and so the two callers
    // use different distances from their edge.
    RectTransform* group = UiFactory::CreateElement(name, bar, side, Vec2(x, 0.0f), Vec2(230.0f, 100.0f));
    Image* icon = Icon("Icon", group->transform(), sprite, Vec2(-70.0f, 0.0f), 70.0f);
    Label* label = Text("Label", group->transform(), "+0", 50, color, Anchors::Center(), Vec2(45.0f, 0.0f),
                        Vec2(150.0f, 80.0f));
    // Left alignment keeps the number next to its icon as it grows from "+0" to more digits.
    label->SetAlignment(TextAlignment::MiddleLeft);
    return {icon, label};
}

}  // namespace

// Returns the behaviour with its references set. The texts given here are placeholders, except for
// the notice, whose labels aren't handed on.
EventsRunHudBehaviour* EventsRunHudContent::Build(Transform* topUi) {
    RegisterSprites();
    RectTransform* root = UiFactory::CreateStretched("EventsRun", topUi);
    Transform* r = root->transform();

    Image* bar = Bar("WaveBar", r, Vec2(0.0f, kBarY), Vec2(900.0f, 120.0f));
    Transform* b = bar->transform();
    Label* wave = Text("WaveLabel", b, "Wave 1", 60, Colors::White, Anchors::Center(), Vec2(0.0f), Vec2(340.0f, 90.0f));
    const Counter coins = BonusCounter("CoinsBonus", b, Anchors::Left(), 150.0f, HudContent::kCoinSprite, kCoinText);
    const Counter gems = BonusCounter("GemsBonus", b, Anchors::Right(), -130.0f, HudContent::kGemSprite, kGemText);
    bar->gameObject()->SetActive(false);

    // Takes the same place as the wave bar, so the two would cover each other if both were shown.
    Image* timer = Bar("Timer", r, Vec2(0.0f, kBarY), Vec2(460.0f, 120.0f));
    Icon("ClockIcon", timer->transform(), kClockSprite, Vec2(-160.0f, 0.0f), 76.0f);
    Label* timerLabel = Text("Label", timer->transform(), "30.0 sec", 64, Colors::White, Anchors::Center(),
                             Vec2(40.0f, 0.0f), Vec2(300.0f, 90.0f));
    timer->gameObject()->SetActive(false);

    // At 200 units high, the notice covers the place of both bars, and being created later it is
    // drawn over them.
    Image* notice = Bar("TimerNotice", r, Vec2(0.0f, kBarY - 20.0f), Vec2(820.0f, 200.0f));
    notice->SetColor(UiFactory::kDanger);
    Text("Title", notice->transform(), "DON'T DIE!", 80, Colors::White, Anchors::Center(), Vec2(0.0f, 30.0f),
         Vec2(760.0f, 100.0f));
    Label* line = Text("Line", notice->transform(), "Survive until the timer runs out", 40, Colors::White,
                       Anchors::Center(), Vec2(0.0f, -50.0f), Vec2(760.0f, 60.0f));
    // A thinner outline than the 4 units that Text applies, to suit the small type.
    line->SetOutline(UiFactory::kTextOutline, 3.0f);
    notice->gameObject()->SetActive(false);

    // Created last, so the flying icons pass over the bars.
    RectTransform* flying = UiFactory::CreateStretched("FlyingIcons", r);
    auto* hud = root->gameObject()->AddComponent<EventsRunHudBehaviour>();
    hud->waveBarContainer = bar->gameObject();
    hud->waveLabel = wave;
    // The icon is handed over as well as the label, since it marks where the flying coins land.
    hud->coinsBonusIcon = coins.icon;
    hud->coinsBonusLabel = coins.label;
    hud->gemsBonusIcon = gems.icon;
    hud->gemsBonusLabel = gems.label;
    hud->timerContainer = timer->gameObject();
    hud->timerLabel = timerLabel;
    hud->timerNotification = notice->gameObject();
    hud->flyingLayer = flying->transform();
    // The same sprites as in the counters, so an icon in flight matches the one it lands on.
    hud->flyingCoinSprite = HudContent::kCoinSprite;
    hud->flyingGemSprite = HudContent::kGemSprite;
    return hud;
}

}  // namespace kestrel
