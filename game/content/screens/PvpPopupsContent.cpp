/*
 * Builds the two PvP popups: the welcome with its badge, and the offer to enter before the
 * cooldown ends. Both start from Popup, which makes the backdrop, behaviour, panel, title and
 * message and switches the result off; each builder then finds the panel by name and adds its own
 * pictures and buttons. Widgets the behaviours need later are stored in their fields, the rest is
 * decoration. Children created later lie above earlier ones, so the order of the calls is part of
 * the picture.
 */
#include "game/content/screens/PvpPopupsContent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/behaviours/ui/screens/PvPModeRewardedPopupUIBehaviour.h"
#include "game/behaviours/ui/screens/PvPModeWelcomePopupUIBehaviour.h"
#include "game/content/screens/PopupScreensContent.h"
#include "game/utils/UiFactory.h"

namespace kestrel {
namespace {

constexpr const char* kBadgeSprite = "pvp_popup_badge";
constexpr const char* kSwordSprite = "pvp_popup_sword";
constexpr const char* kTicketSprite = "pvp_enter_ticket";
constexpr const char* kVideoSprite = "pvp_enter_video";
constexpr const char* kLoaderSprite = "pvp_enter_loader";
constexpr const char* kTimerSprite = "pvp_popup_timer";

const Color kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
const Color kText{0.10f, 0.16f, 0.32f, 1.0f};
const Color kMessage{0.22f, 0.26f, 0.36f, 1.0f};
// The rivals' colours: the badge wears the hostile family.
const Color kHostileTop{0.80f, 0.20f, 0.55f, 1.0f};
const Color kHostileBottom{0.42f, 0.10f, 0.50f, 1.0f};
// Shared by both popups. Most children are placed from the panel's centre, so y runs from -520 at
// the lower edge to 520 at the upper one.
const Vec2 kPanelSize{900.0f, 1040.0f};

void RegisterSprites() {
    using S = SpriteShape;
    const Color dark{0.2f, 0.1f, 0.02f, 1.0f};
    // The blade's polygon uses shares of the sprite's size, from 0 to 1 with y pointing up. Its
    // guard runs from 0.1 to 0.9 across and from 0.16 to 0.24 in height, which on the native 80 by
    // 360 makes a bar 64 wide and about 29 high. The points follow the outline in order; swapping
    // two of them would make the edges cross.
    const SpriteRecord sprites[] = {
        {kBadgeSprite,
         {.shape = S::Circle,
          .outline = Colors::White,
          .outlineWidth = 10.0f,
          .gradient = true,
          .gradientTop = kHostileTop,
          .gradientBottom = kHostileBottom,
          .glyph = "VS",
          .glyphScale = 0.42f,
          .nativeSize = Vec2(260.0f)}},
        // A blade with its point up; the badge shows two of them crossed behind the letters.
        {kSwordSprite,
         {.shape = S::Polygon,
          .fill = Color(0.86f, 0.9f, 0.96f, 1.0f),
          .outline = Color(0.12f, 0.14f, 0.24f, 1.0f),
          .outlineWidth = 6.0f,
          .polygon = {{0.5f, 1.0f},
                      {0.62f, 0.82f},
                      {0.62f, 0.24f},
                      {0.9f, 0.24f},
                      {0.9f, 0.16f},
                      {0.58f, 0.16f},
                      {0.58f, 0.0f},
                      {0.42f, 0.0f},
                      {0.42f, 0.16f},
                      {0.1f, 0.16f},
                      {0.1f, 0.24f},
                      {0.38f, 0.24f},
                      {0.38f, 0.82f}},
          .nativeSize = Vec2(80.0f, 360.0f)}},
        {kTicketSprite,
         {.shape = S::RoundedRect,
          .fill = Color(1.0f, 0.45f, 0.65f, 1.0f),
          .outline = dark,
          .outlineWidth = 5.0f,
          .cornerRadius = 12.0f,
          .glyph = "T",
          .nativeSize = Vec2(90.0f, 66.0f)}},
        {kVideoSprite,
         {.shape = S::RoundedRect,
          .fill = Color(0.95f, 0.30f, 0.25f, 1.0f),
          .outline = dark,
          .outlineWidth = 5.0f,
          .cornerRadius = 14.0f,
          .glyph = "\xE2\x96\xB6",  // a play sign
          .glyphScale = 0.55f,
          .nativeSize = Vec2(90.0f, 66.0f)}},
        {kLoaderSprite,
         {.shape = S::Ring,
          .fill = Colors::White,
          .innerRatio = 0.62f,
          .glyph = "\xE2\x80\xA2",  // the dot that shows the turn
          .glyphColor = Color(1.0f, 0.85f, 0.3f, 1.0f),
          .glyphScale = 0.9f,
          .nativeSize = Vec2(80.0f)}},
        {kTimerSprite,
         {.shape = S::RoundedRect,
          .fill = Color(0.90f, 0.93f, 0.98f, 1.0f),
          .outline = Color(0.16f, 0.55f, 0.92f, 0.6f),
          .outlineWidth = 4.0f,
          .cornerRadius = 36.0f,
          .border = Vec4(40.0f),
          .nativeSize = Vec2(200.0f, 120.0f)}},
    };
    SpriteRegistry::Current().RegisterAll(sprites, /*keepExisting=*/true);
}

// For decoration only: the picture takes no raycasts, so it never blocks a button below it.
// Position counts from the parent's centre.
Image* Picture(const std::string& name, Transform* parent, const char* sprite, const Vec2& position, const Vec2& size) {
    Image* image = UiFactory::CreateImage(name, parent, Colors::White, Anchors::Center(), position, size);
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

// Unlike the helper of the same name in PopupScreensContent, this one fixes the anchor to the
// centre, so box is the label's real size and not a difference to the parent.
Label* Text(const std::string& name, Transform* parent, const std::string& text, int size, const Color& color,
            const Vec2& position, const Vec2& box) {
    Label* label = UiFactory::CreateLabel(name, parent, text, size, color, Anchors::Center(), position, box);
    label->SetAlignment(TextAlignment::MiddleCenter);
    return label;
}

// The backdrop that takes every touch, the kit's panel with its ribbon and title, and the
// message; the popup's component sits on the backdrop.
template <class T>
T* Popup(const std::string& name, Transform* parent, const std::string& title, const std::string& message,
         float messageY) {
    // Each popup registers the sprites itself, so the two builders can run alone or in either
    // order; a second call leaves the first one's sprites in place.
    RegisterSprites();
    Image* root = UiFactory::CreateImage(name, parent, kBackdrop, Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
    auto* popup = root->gameObject()->AddComponent<T>();
    const UiFactory::Panel frame = UiFactory::CreatePanel("Panel", root->transform(), Vec2(0.0f, 40.0f), kPanelSize,
                                                          UiFactory::kNavigate);
    popup->titleLabel = frame.title;
    frame.title->SetText(title);
    Label* text = Text("Message", frame.box->transform(), message, 46, kMessage, Vec2(0.0f, messageY),
                       Vec2(760.0f, 130.0f));
    // Both popups use the same box of 760 by 130 for messages of different length, so a text too
    // long for size 46 may shrink down to 32.
    text->SetBestFit(true);
    text->SetBestFitSizes(32, 46);
    popup->messageLabel = text;
    // The builders go on adding children after this, under an object that is already switched off,
    // so nothing flashes up while the popup is being put together.
    root->gameObject()->SetActive(false);
    return popup;
}

// Anchored to the panel's lower edge, so y counts upwards from there and not from the centre as in
// Picture and Text. The caption may be missing, in which case only its styling is skipped.
Button* BigButton(const std::string& name, Transform* panel, const std::string& caption, const Color& color, float y) {
    Button* button = UiFactory::CreateButton(name, panel, caption, color, Anchors::Bottom(), Vec2(0.0f, y),
                                             Vec2(620.0f, 170.0f));
    if (auto* label = button->GetComponentInChildren<Label>(true)) {
        label->SetFontSize(60);
        label->SetBestFitSizes(34, 60);
        label->SetAlignment(TextAlignment::MiddleCenter);
    }
    return button;
}

}  // namespace

PvPModeWelcomePopupUIBehaviour* PvpPopupsContent::BuildWelcome(Transform* screensCanvas) {
    auto* popup = Popup<PvPModeWelcomePopupUIBehaviour>("PvpWelcomePopup", screensCanvas, "PvP Arena",
                                                        "Beat every rival and reach the finish!", -120.0f);
    // The name has to stay the one Popup passes to CreatePanel, because everything below hangs on
    // what this look-up finds.
    Transform* panel = popup->transform()->Find("Panel");
    // Two blades crossed behind the rivals' badge.
    Image* left = Picture("SwordLeft", panel, kSwordSprite, Vec2(-40.0f, 200.0f), Vec2(70.0f, 320.0f));
    left->transform()->SetLocalEulerAngles(Vec3(0.0f, 0.0f, 35.0f));
    Image* right = Picture("SwordRight", panel, kSwordSprite, Vec2(40.0f, 200.0f), Vec2(70.0f, 320.0f));
    right->transform()->SetLocalEulerAngles(Vec3(0.0f, 0.0f, -35.0f));
    // Has to come after the blades: made earlier, it would lie under them and the letters would be
    // covered.
    Picture("Badge", panel, kBadgeSprite, Vec2(0.0f, 190.0f), Vec2(230.0f));
    // The only button of this popup fills closeButton, so entering and closing are one tap here.
    // In BuildEnterNow the two are separate buttons.
    popup->closeButton = BigButton(PopupScreensContent::kCloseButtonName, panel, "Enter", UiFactory::kGo, 150.0f);
    return popup;
}

PvPModeRewardedPopupUIBehaviour* PvpPopupsContent::BuildEnterNow(Transform* screensCanvas) {
    auto* popup = Popup<PvPModeRewardedPopupUIBehaviour>("PvpRewardedPopup", screensCanvas, "PvP Arena",
                                                         "The arena opens again in", 230.0f);
    Transform* panel = popup->transform()->Find("Panel");
    // The time left on a light well, as big as the lobby's own.
    Image* well = UiFactory::CreateImage("TimerWell", panel, Colors::White, Anchors::Center(), Vec2(0.0f, 80.0f),
                                         Vec2(560.0f, 150.0f));
    well->SetSprite(kTimerSprite);
    // Slicing keeps the corners round: the sprite is 200 by 120 with a radius of 36 inside a
    // border of 40, so at 560 by 150 only the parts between the corners stretch. Drawn as a simple
    // image, the corners would be pulled wide.
    well->SetType(ImageType::Sliced);
    well->SetRaycastTarget(false);
    // Made after the well so that the digits lie on top of it, and 20 units lower in height to
    // stay within it. The text is empty until the behaviour writes the time through the field set
    // below.
    Label* timer = Text("CooldownTimer", panel, "", 96, kText, Vec2(0.0f, 80.0f), Vec2(520.0f, 130.0f));
    timer->SetBold(true);
    timer->SetBestFit(true);
    timer->SetBestFitSizes(56, 96);
    popup->pvpModeCooldownTimerLabel = timer;
    Text("Or", panel, "or enter now", 40, kMessage, Vec2(0.0f, -80.0f), Vec2(600.0f, 70.0f));

    // Enter now: the price (a ticket, a video or the loader) on its left, the caption beside it.
    Button* enter = BigButton("EnterNowButton", panel, "Enter now", UiFactory::kReward, 220.0f);
    if (auto* caption = enter->GetComponentInChildren<Label>(true)) {
        // Moves the caption right to free the button's left side for the icon. The negative size
        // is taken off the button's own: 620 - 160 leaves 460 in width, 170 - 16 leaves 154 in
        // height.
        caption->rectTransform()->SetAnchoredPosition(Vec2(50.0f, 4.0f));
        caption->rectTransform()->SetSizeDelta(Vec2(-160.0f, -16.0f));
    }
    // Puts an icon on the button's left side; the three made with it share one spot and would
    // cover each other. None is switched off here, so showing just the one that fits is up to the
    // holder of the fields. Touches pass through them to the button.
    auto icon = [enter](const std::string& name, const char* sprite, const Vec2& size) {
        Image* image = UiFactory::CreateImage(name, enter->transform(), Colors::White, Anchors::Left(),
                                              Vec2(100.0f, 4.0f), size);
        image->SetSprite(sprite);
        image->SetRaycastTarget(false);
        return image;
    };
    popup->enterNowRewardButtonTicketIcon = icon("TicketIcon", kTicketSprite, Vec2(100.0f, 74.0f));
    popup->enterNowRewardButtonPlayerIcon = icon("VideoIcon", kVideoSprite, Vec2(100.0f, 74.0f));
    popup->enterNowRewardButtonLoaderIcon = icon("LoaderIcon", kLoaderSprite, Vec2(80.0f));
    popup->enterNowRewardButton = enter;

    // Closing declines the offer: a round grey button on the panel's top right corner.
    Button* close = UiFactory::CreateButton(PopupScreensContent::kCloseButtonName, panel, "X", UiFactory::kDecline,
                                            Anchors::TopRight(), Vec2(-10.0f, -10.0f), Vec2(140.0f, 140.0f));
    if (auto* caption = close->GetComponentInChildren<Label>(true)) {
        caption->SetFontSize(64);
        caption->SetBestFitSizes(40, 64);
        caption->SetAlignment(TextAlignment::MiddleCenter);
    }
    // Here closeButton is the small corner button, while the large one is reached only through
    // enterNowRewardButton.
    popup->closeButton = close;
    return popup;
}

}  // namespace kestrel
