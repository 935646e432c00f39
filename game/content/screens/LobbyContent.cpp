/*
 * Builds the lobby's canvas in code and hands its widgets to the MidUIBehaviour on the canvas
 * object. Build registers the sprites first, since the marks and arrows refer to them by name,
 * then makes the button row, the PvP cooldown, the page arrows and finally the overlay. The
 * helpers only create and style widgets; Build stores them in the behaviour's fields. Marks,
 * cooldown and overlay start switched off, so whoever holds those fields has to switch them on.
 */
#include "game/content/screens/LobbyContent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/behaviours/ui/MidUIBehaviour.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

constexpr const char* kButtonSprite = "lobby_button";
constexpr const char* kMarkSprite = "lobby_mark";
constexpr const char* kLeftArrowSprite = "lobby_arrow_left";
constexpr const char* kRightArrowSprite = "lobby_arrow_right";

const Color kButtonColor{0.16f, 0.55f, 0.90f, 1.0f};
const Color kLockedColor{0.45f, 0.47f, 0.52f, 1.0f};
const Color kTimerColor{0.05f, 0.08f, 0.16f, 0.85f};

// Build sets the main buttons 210 apart, so a width of 190 leaves gaps of 20 and the row of five
// spans 1030, from -515 to 515. A wider button needs wider x steps as well.
const Vec2 kButtonSize{190.0f, 150.0f};

// The lobby's images; a sprite already registered is left as it is.
void RegisterSprites() {
    using S = SpriteShape;
    // The two arrows differ only in rotation, so a change of colour or size here reaches both.
    const auto arrow = [](float rotation) {
        return SpriteDesc{.shape = S::Arrow,
                          .fill = Colors::White,
                          .outline = Color(0.10f, 0.35f, 0.70f, 1.0f),
                          .outlineWidth = 6.0f,
                          .rotation = rotation,
                          .nativeSize = Vec2(120.0f)};
    };
    const SpriteRecord sprites[] = {
        {kButtonSprite,
         {.shape = S::RoundedRect,
          .outline = Color(1.0f, 1.0f, 1.0f, 0.9f),
          .outlineWidth = 5.0f,
          .cornerRadius = 34.0f,
          .nativeSize = kButtonSize}},
        {kMarkSprite,
         {.shape = S::Circle,
          .fill = Color(0.95f, 0.20f, 0.22f, 1.0f),
          .outline = Colors::White,
          .outlineWidth = 5.0f,
          .glyph = "!",
          .glyphScale = 0.65f,
          .nativeSize = Vec2(64.0f)}},
        {kLeftArrowSprite, arrow(90.0f)},
        {kRightArrowSprite, arrow(-90.0f)},
    };
    // Whoever registers a name first wins, so other art for these names has to be registered
    // before Build runs.
    SpriteRegistry::Current().RegisterAll(sprites, /*keepExisting=*/true);
}

// Hangs a "!" mark on the parent's top right corner, shifted 14 units inwards, and leaves it
// switched off. It ignores raycasts; otherwise it would swallow touches on that corner of the
// button.
Image* Mark(Transform* parent) {
    Image* mark = UiFactory::CreateImage("Indicator", parent, Colors::White, Anchors::TopRight(), Vec2(-14.0f, -14.0f),
                                         Vec2(64.0f, 64.0f));
    mark->SetSprite(kMarkSprite);
    mark->SetRaycastTarget(false);
    mark->gameObject()->SetActive(false);
    return mark;
}

// The button is anchored to the centre of its parent, so x counts from the middle of the row and
// may be negative. The font size and the upper best-fit bound are both 36 and should change
// together.
Button* MainButton(const std::string& name, Transform* parent, const std::string& caption, const Color& color,
                   float x) {
    Button* button = UiFactory::CreateButton(name, parent, caption, color, Anchors::Center(), Vec2(x, 0.0f),
                                             kButtonSize);
    if (auto* label = button->GetComponentInChildren<Label>(true)) {
        label->SetFontSize(36);
        label->SetBestFitSizes(22, 36);
        label->SetAlignment(TextAlignment::MiddleCenter);
    }
    return button;
}

// Makes a touch area carrying the button, with the arrow picture and a mark as its children. The
// button is returned, the mark comes back through the reference parameter, so one call fills two
// fields of the lobby.
Button* ArrowButton(const std::string& name, Transform* parent, const Anchors& anchors, const Vec2& position,
                    const char* sprite, Ref<Image>& mark) {
    // The button's own image is see-through: it only catches the finger, the arrow fades.
    Image* area = UiFactory::CreateImage(name, parent, Color(1.0f, 1.0f, 1.0f, 0.0f), anchors, position,
                                         Vec2(150.0f, 190.0f));
    Button* button = area->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(area);
    Image* arrow = UiFactory::CreateImage("Arrow", area->transform(), Colors::White, Anchors::Center(), Vec2(0.0f),
                                          Vec2(120.0f, 120.0f));
    arrow->SetSprite(sprite);
    // Touches pass through the picture to the area behind it, which reaches 15 units further on
    // the left and right and 35 further above and below.
    arrow->SetRaycastTarget(false);
    mark = Mark(area->transform());
    return button;
}

}  // namespace

MidUIBehaviour* LobbyContent::Build(int sortOrder) {
    RegisterSprites();
    Canvas* canvas = UiFactory::CreateCanvas("Lobby", sortOrder);
    Transform* root = canvas->transform();
    // The component is added before any widget exists; its fields are filled step by step below,
    // so nothing may rely on them until Build returns.
    auto* lobby = canvas->gameObject()->AddComponent<MidUIBehaviour>();

    RectTransform* main = UiFactory::CreateElement("MainButtons", root, Anchors::StretchBottom(), Vec2(0.0f, 130.0f),
                                                   Vec2(0.0f, 200.0f));
    lobby->mainButtonsContainer = main->gameObject();
    Transform* m = main->transform();
    lobby->shopButton = MainButton("ShopButton", m, "Shop", kButtonColor, -420.0f);
    lobby->missionsButton = MainButton("MissionsButton", m, "Missions", kButtonColor, -210.0f);
    lobby->missionsButtonIndicator = Mark(lobby->missionsButton->transform());
    lobby->iapShopButton = MainButton("IapShopButton", m, "Rewards", kButtonColor, 0.0f);
    lobby->iapShopButtonIndicator = Mark(lobby->iapShopButton->transform());
    lobby->pvpModeButton = MainButton("PvpModeButton", m, "PvP", kButtonColor, 210.0f);
    lobby->pvpModeButtonIndicator = Mark(lobby->pvpModeButton->transform());
    // The locked look is a second button on the same spot as the open one, here x 210, and for
    // events x 420. Build switches neither of a pair off, so choosing which one shows is left to
    // the holder of the fields. Mark and cooldown are children of the open button and disappear
    // with it.
    lobby->pvpModeButtonLocked = MainButton("PvpModeButtonLocked", m, "PvP\nlevel 10", kLockedColor, 210.0f);
    lobby->eventsButton = MainButton("EventsButton", m, "Events", kButtonColor, 420.0f);
    lobby->eventsButtonIndicator = Mark(lobby->eventsButton->transform());
    lobby->eventsButtonLocked = MainButton("EventsButtonLocked", m, "Events\nlevel 15", kLockedColor, 420.0f);

    // The PvP cooldown sits on the button's lower edge.
    Image* timer = UiFactory::CreateImage("CooldownTimer", lobby->pvpModeButton->transform(), kTimerColor,
                                          Anchors::Bottom(), Vec2(0.0f, 4.0f), Vec2(180.0f, 52.0f));
    timer->SetRaycastTarget(false);
    lobby->pvpModeCooldownTimer = timer->gameObject();
    Label* timerLabel = UiFactory::CreateLabel("Label", timer->transform(), "", 34, Colors::White, Anchors::Stretch(),
                                               Vec2(0.0f), Vec2(0.0f));
    timerLabel->SetAlignment(TextAlignment::MiddleCenter);
    lobby->pvpModeCooldownTimerLabel = timerLabel;
    timer->gameObject()->SetActive(false);

    lobby->leftArrowButton = ArrowButton("LeftArrowButton", root, Anchors::Left(), Vec2(85.0f, -250.0f),
                                         kLeftArrowSprite, lobby->leftArrowButtonIndicator);
    lobby->rightArrowButton = ArrowButton("RightArrowButton", root, Anchors::Right(), Vec2(-85.0f, -250.0f),
                                          kRightArrowSprite, lobby->rightArrowButtonIndicator);

    // Covers everything, and takes every touch, while the scene switches to PvP.
    Image* overlay = UiFactory::CreateImage("OverlaySwitcher", root, Color(0.0f, 0.0f, 0.0f, 0.0f), Anchors::Stretch(),
                                            Vec2(0.0f), Vec2(0.0f));
    // The overlay starts with alpha 0, so switching it on blocks touches at once but shows nothing
    // until its alpha is raised.
    lobby->overlaySwitcher = overlay;
    overlay->gameObject()->SetActive(false);
    return lobby;
}

}  // namespace kestrel
