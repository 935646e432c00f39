/*
 * Assembles the classic result screen as a tree of UI objects and stores the parts that change
 * later in fields of GameEndUIBehaviour, which does the showing, hiding and counting. Build
 * registers the sprites, makes the root with its shade, then adds the results page and the suit
 * offer page over it, and last the stage that carries the suit. The stage is placed in the world
 * and not under the screen's root, so hiding the root does not reach it. The dial with its reward
 * button has its own public builder, which registers the sprites itself and can therefore run
 * without Build. The whole screen is handed back inactive.
 */
#include "game/content/screens/GameEndContent.h"
#include "game/content/screens/ItemStageContent.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/events/MannequinForEventsLobbyBehaviour.h"
#include "game/behaviours/ui/screens/GameEndUIBehaviour.h"
#include "game/behaviours/ui/screens/MultiplierRewardButton.h"
#include "game/content/screens/MannequinContent.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

// These names are keys into the sprite registry: RegisterSprites stores a drawing recipe under
// each one and SetSprite refers to it by the same name. kBackdropSprite has a second role as the
// mark that the set is registered.
constexpr const char* kPanelSprite = "gameend_panel";
constexpr const char* kButtonSprite = "gameend_button";
constexpr const char* kBadgeSprite = "gameend_badge";
constexpr const char* kCoinSprite = "gameend_coin";
constexpr const char* kGemSprite = "gameend_gem";
constexpr const char* kTicketSprite = "gameend_ticket";
constexpr const char* kVideoSprite = "gameend_video";
constexpr const char* kLoaderSprite = "gameend_loader";
constexpr const char* kDialSprite = "gameend_dial";
constexpr const char* kNeedleSprite = "gameend_needle";
constexpr const char* kZoneSprite = "gameend_zone";
constexpr const char* kBackdropSprite = "gameend_item_backdrop";

constexpr Color kGold{1.0f, 0.80f, 0.15f, 1.0f};
constexpr Color kGreen{0.22f, 0.72f, 0.30f, 1.0f};
constexpr Color kShade{0.04f, 0.06f, 0.14f, 0.9f};

// The stage lies far below every level and arena; its camera sees nothing else.
const Vec3 kStagePosition{0.0f, -1000.0f, 0.0f};
// Used as the height of the backdrop. The camera height of 0.62 is 0.28 below it, so a change to
// one calls for a look at the other.
constexpr float kStageFigureCentre = 0.9f;
// The camera looks from a little below the figure's centre, so it stands clear of the buttons.
constexpr float kStageCameraHeight = 0.62f;
constexpr float kStageCameraDistance = 4.5f;

// The result screens' images, registered once.
void RegisterSprites() {
    // The ribbons use sprites that belong to UiFactory, so this call comes before the early return
    // and runs even when the set below is already there.
    UiFactory::RegisterSprites();
    SpriteRegistry& registry = SpriteRegistry::Current();
    // The backdrop stands for the whole table, which is registered in one go. Build runs this
    // function twice, once itself and once through the dial's builder, and the second run ends
    // here.
    if (registry.Has(kBackdropSprite)) return;
    using S = SpriteShape;
    const Color navy = Color(0.10f, 0.14f, 0.30f, 1.0f);
    // Designated initialisers have to follow the order in which the struct declares its fields,
    // and a field left out takes its default. The backdrop, for instance, names no shape. The
    // gem's polygon points are fractions of its size, from 0 to 1.
    const SpriteRecord sprites[] = {
        {kPanelSprite,
         {.shape = S::RoundedRect,
          .fill = navy,
          .outline = Color(1.0f, 1.0f, 1.0f, 0.35f),
          .outlineWidth = 4.0f,
          .cornerRadius = 48.0f,
          .nativeSize = Vec2(860.0f, 420.0f)}},
        {kButtonSprite,
         {.shape = S::RoundedRect,
          .fill = Colors::White,
          .outline = Color(1.0f, 1.0f, 1.0f, 0.9f),
          .outlineWidth = 5.0f,
          .gradient = true,
          .gradientTop = Color(0.45f, 0.90f, 0.40f, 1.0f),
          .gradientBottom = Color(0.12f, 0.58f, 0.20f, 1.0f),
          .cornerRadius = 44.0f,
          .nativeSize = Vec2(560.0f, 170.0f)}},
        {kBadgeSprite,
         {.shape = S::RoundedRect,
          .fill = Color(0.55f, 0.25f, 0.85f, 1.0f),
          .outline = Colors::White,
          .outlineWidth = 4.0f,
          .cornerRadius = 30.0f,
          .nativeSize = Vec2(220.0f, 120.0f)}},
        {kCoinSprite,
         {.shape = S::Circle,
          .fill = kGold,
          .outline = Color(0.80f, 0.55f, 0.05f, 1.0f),
          .outlineWidth = 8.0f,
          .nativeSize = Vec2(100.0f)}},
        {kGemSprite,
         {.shape = S::Polygon,
          .fill = Color(0.35f, 0.90f, 0.50f, 1.0f),
          .outline = Color(0.15f, 0.55f, 0.25f, 1.0f),
          .outlineWidth = 6.0f,
          .polygon = {{0.5f, 0.05f}, {0.95f, 0.6f}, {0.75f, 0.9f}, {0.25f, 0.9f}, {0.05f, 0.6f}},
          .nativeSize = Vec2(100.0f)}},
        {kTicketSprite,
         {.shape = S::RoundedRect,
          .fill = Color(1.0f, 0.45f, 0.65f, 1.0f),
          .cornerRadius = 12.0f,
          .glyph = "T",
          .nativeSize = Vec2(90.0f, 66.0f)}},
        {kVideoSprite,
         {.shape = S::RoundedRect,
          .fill = Color(0.95f, 0.30f, 0.25f, 1.0f),
          .cornerRadius = 14.0f,
          .glyph = "\xE2\x96\xB6",  // a play sign
          .glyphScale = 0.55f,
          .nativeSize = Vec2(90.0f, 66.0f)}},
        {kLoaderSprite,
         {.shape = S::Ring,
          .fill = Colors::White,
          .innerRatio = 0.62f,
          .glyph = "\xE2\x80\xA2",  // the dot that shows the turn
          .glyphColor = kGold,
          .glyphScale = 0.9f,
          .nativeSize = Vec2(80.0f)}},
        {kDialSprite,
         {.shape = S::Circle, .fill = navy, .outline = kGold, .outlineWidth = 8.0f, .nativeSize = Vec2(200.0f)}},
        {kNeedleSprite,
         {.shape = S::Triangle,
          .fill = Color(1.0f, 0.30f, 0.25f, 1.0f),
          .outline = Colors::White,
          .outlineWidth = 3.0f,
          .nativeSize = Vec2(40.0f, 240.0f)}},
        {kZoneSprite,
         {.shape = S::Circle,
          .fill = Color(0.95f, 0.55f, 0.10f, 1.0f),
          .outline = Colors::White,
          .outlineWidth = 5.0f,
          .nativeSize = Vec2(120.0f)}},
        {kBackdropSprite,
         {.gradient = true,
          .gradientTop = Color(0.30f, 0.45f, 0.95f, 1.0f),
          .gradientBottom = Color(0.08f, 0.05f, 0.25f, 1.0f),
          .nativeSize = Vec2(90.0f, 160.0f)}},
    };
    registry.RegisterAll(sprites);
}

// For decoration: raycasts are switched off so that an icon lying on a button leaves the tap to
// the button. The white tint lets the sprite's own colours through.
Image* SpriteImage(const std::string& name, Transform* parent, const char* sprite, const Vec2& position,
                   const Vec2& size, const Anchors& anchors = Anchors::Center()) {
    Image* image = UiFactory::CreateImage(name, parent, Colors::White, anchors, position, size);
    image->SetSprite(sprite);
    image->SetRaycastTarget(false);
    return image;
}

// The position is an offset from the parent's centre, because the anchors are fixed to Center.
// Labels that hang from the top edge, such as the offer's title, go to UiFactory directly.
Label* Text(const std::string& name, Transform* parent, const std::string& text, int size, const Vec2& position,
            const Vec2& box, const Color& color = Colors::White) {
    Label* label = UiFactory::CreateLabel(name, parent, text, size, color, Anchors::Center(), position, box);
    label->SetBold(true);
    return label;
}

// CreateButton returns just the button, so its image and caption are looked up afterwards to be
// restyled. Both lookups tolerate a missing component.
Button* SpriteButton(const std::string& name, Transform* parent, const std::string& caption, int fontSize,
                     const Vec2& position, const Vec2& size) {
    Button* button = UiFactory::CreateButton(name, parent, caption, Colors::White, Anchors::Center(), position, size);
    if (auto* image = button->GetComponent<Image>()) image->SetSprite(kButtonSprite);
    // The argument true extends the search to inactive children, so the caption is found even if
    // it is switched off.
    if (auto* label = button->GetComponentInChildren<Label>(true)) {
        label->SetFontSize(fontSize);
        label->SetBold(true);
    }
    return button;
}

// A text-only button whose caption starts invisible (the screens fade it in late).
Button* QuietButton(const std::string& name, Transform* parent, const Vec2& position) {
    // The background is white with zero alpha, so it adds nothing visible around the caption.
    Button* button = UiFactory::CreateButton(name, parent, "No, thanks", Color(1.0f, 1.0f, 1.0f, 0.0f),
                                             Anchors::Center(), position, Vec2(420.0f, 100.0f));
    // Without a transition, a change of the button's state does not recolour the transparent
    // background.
    button->SetTransition(SelectableTransition::None);
    if (auto* label = button->GetComponentInChildren<Label>(true)) {
        label->SetFontSize(46);
        // The colour is already white, so a fade has to raise nothing but the alpha. Until a
        // screen does so, the button is active but unseen.
        label->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    }
    return button;
}

// The container switches icon and number on or off together, while the label is what gets the new
// amount. Both are plain pointers into the UI tree; the struct owns neither.
struct AmountRow {
    GameObject* container;
    Label* label;
};

// Inside the row the icon covers x from -225 to -115 and the number's box runs from -110 to 250.
// The text is aligned left, so it starts beside the icon and grows to the right as the amount
// gains digits.
AmountRow BuildAmountRow(const std::string& name, Transform* parent, const char* icon, const Vec2& position) {
    RectTransform* row = UiFactory::CreateElement(name, parent, Anchors::Center(), position, Vec2(560.0f, 130.0f));
    Image* image = SpriteImage("Icon", row->transform(), icon, Vec2(-170.0f, 0.0f), Vec2(110.0f));
    image->SetPreserveAspect(true);
    Label* label = Text("Amount", row->transform(), "0", 96, Vec2(70.0f, 0.0f), Vec2(360.0f, 130.0f));
    label->SetAlignment(TextAlignment::MiddleLeft);
    return {row->gameObject(), label};
}

// Puts a badge on the arc around the needle's foot. Degrees count from straight up and are
// positive to the left, the same sense as the needle's turn about z, hence the minus before the
// sine. With radius 250, 0 degrees gives (0, 210) and 43 degrees gives about (-170, 143). The 40
// taken off y is the depth of the foot below the dial's origin, so it must change together with
// the hub and the needle.
Label* ZoneLabel(const std::string& name, Transform* dial, const std::string& text, float degrees, float radius) {
    const float rad = degrees * 3.14159265f / 180.0f;
    const Vec2 position(-std::sin(rad) * radius, std::cos(rad) * radius - 40.0f);
    Image* badge = SpriteImage(name + "Badge", dial, kZoneSprite, position, Vec2(124.0f));
    Label* label = Text(name, badge->transform(), text, 50, Vec2(0.0f), Vec2(124.0f));
    return label;
}

// Builds the stage through ItemStageContent and gives the screen the parts it works with: the
// backdrop's renderer, the backgrounds' container, the slot and the mannequin. The returned stage
// object is not kept by Build.
GameObject* BuildStage(GameEndUIBehaviour* screen) {
    const ItemStage built = ItemStageContent::Build({.name = GameEndContent::kStageName,
                                                     .position = kStagePosition,
                                                     .cameraHeight = kStageCameraHeight,
                                                     .cameraDistance = kStageCameraDistance,
                                                     .backdropHeight = kStageFigureCentre,
                                                     .backdropSprite = kBackdropSprite,
                                                     .backdropSize = Vec2(9.0f, 15.0f),
                                                     .podiumHeight = -0.06f,
                                                     .podiumRadius = 0.85f,
                                                     .podiumMaterial = "GameEndPodium",
                                                     .slotHeight = 0.0f});
    screen->bgSpriteRenderer = built.backdrop;
    screen->bgForItemContainer = built.backgrounds;
    // The mannequin wakes as it is built, then waits with the slot.
    built.slot->SetActive(true);
    MannequinForEventsLobbyBehaviour* mannequin = MannequinContent::Build(built.slot->transform());
    mannequin->isForGameEnd = true;
    // From here the slot's active state governs whether the suit shows, so the slot has to be
    // switched on again for the offer.
    built.slot->SetActive(false);
    screen->itemSlot = built.slot;
    screen->mannequin = mannequin;
    return built.stage;
}

// Fills the page that shows the outcome and the amounts. Several parts share one spot because they
// are alternatives, so a layout change to one usually has to be made to its twin as well.
void BuildResults(GameEndUIBehaviour* screen, Transform* root) {
    RectTransform* results = UiFactory::CreateStretched("Results", root);
    screen->resultsContainer = results->gameObject();
    Transform* r = results->transform();

    // Both ribbons occupy the same place and are left active here, so one must be hidden before
    // the result is shown.
    Image* success = SpriteImage("RibbonSuccess", r, UiFactory::kRibbonWonSprite, Vec2(0.0f, -300.0f),
                                 Vec2(980.0f, 200.0f), Anchors::Top());
    screen->ribbonSuccess = success->gameObject();
    // The success caption is kept in a field so that it can be changed later; the failure caption
    // is fixed when it is built and needs no field.
    screen->ribbonSuccessLabel = Text("Label", success->transform(), GameEndUIBehaviour::kLevelCompletedText, 64,
                                      Vec2(0.0f, 6.0f), Vec2(860.0f, 160.0f));
    Image* fail = SpriteImage("RibbonFail", r, UiFactory::kRibbonLostSprite, Vec2(0.0f, -300.0f), Vec2(980.0f, 200.0f),
                              Anchors::Top());
    Text("Label", fail->transform(), "LEVEL FAILED!", 64, Vec2(0.0f, 6.0f), Vec2(860.0f, 160.0f));
    screen->ribbonFail = fail->gameObject();

    Image* panel = SpriteImage("Panel", r, kPanelSprite, Vec2(0.0f, 370.0f), Vec2(880.0f, 320.0f));
    // Reads the colour back and changes just the alpha, so the panel keeps its tint and lets a
    // little of the background through.
    Color panelColor = panel->color();
    panelColor.a = 0.9f;
    panel->SetColor(panelColor);

    // The panel spans y from 210 to 530. The coin row, centred on 445, covers 380 to 510 and the
    // gem row, centred on 295, covers 230 to 360, so both fit with a gap between them.
    const AmountRow coins = BuildAmountRow("CoinsCollected", r, kCoinSprite, Vec2(0.0f, 445.0f));
    screen->coinsCollectedContainer = coins.container;
    screen->coinsCollectedLabel = coins.label;
    // A second coin row in exactly the same place as the first, for the multiplied amount. It has
    // its own container so that the two can be swapped as units.
    const AmountRow coins2 = BuildAmountRow("CoinsCollectedMultiplier", r, kCoinSprite, Vec2(0.0f, 445.0f));
    screen->coinsCollectedMultiplierContainer = coins2.container;
    screen->coinsCollectedLabel2 = coins2.label;
    const AmountRow gems = BuildAmountRow("GemsCollected", r, kGemSprite, Vec2(0.0f, 295.0f));
    screen->gemsCollectedContainer = gems.container;
    screen->gemsCollectedLabel = gems.label;
    // Unlike the coin pair, this second gem row is shifted 216 to the left of the plain one.
    const AmountRow gems2 = BuildAmountRow("GemsCollectedMultiplier", r, kGemSprite, Vec2(-216.0f, 295.0f));
    screen->gemsCollectedMultiplierContainer = gems2.container;
    screen->gemsCollectedLabel2 = gems2.label;

    // The badge covers x from 200 to 420, just inside the panel's right edge at 440, and is level
    // with the coin row.
    Image* multiplier = SpriteImage("MultiplierContainer", r, kBadgeSprite, Vec2(310.0f, 445.0f), Vec2(220.0f, 120.0f));
    screen->multiplierContainer = multiplier->gameObject();
    screen->multiplierLabel = Text("Label", multiplier->transform(), "x1.0", 66, Vec2(0.0f), Vec2(220.0f, 120.0f));

    // The multiplied rows and the badge start hidden, so the plain amounts stand alone at first.
    for (GameObject* hidden : {coins2.container, gems2.container, multiplier->gameObject()}) hidden->SetActive(false);

    // The reward button hangs 170 below the dial's root, which puts it at -250 - 170 = -420, the
    // very spot of the continue button below. The two are therefore alternatives; the dial comes
    // back hidden, while the continue button starts active.
    screen->multiplierRewardButton = GameEndContent::BuildMultiplierRewardButton(r, -250.0f);
    Button* next = SpriteButton("ContinueButton", r, "CONTINUE", 64, Vec2(0.0f, -420.0f), Vec2(580.0f, 170.0f));
    screen->continueButton = next;
}

// Fills the page that offers the suit, with its own container so that the screen can swap it with
// the results page.
void BuildNewItem(GameEndUIBehaviour* screen, Transform* root) {
    RectTransform* offer = UiFactory::CreateStretched("NewItem", root);
    screen->newItemContainer = offer->gameObject();
    Transform* o = offer->transform();
    Label* title = UiFactory::CreateLabel("Title", o, "NEW SUIT!", 100, kGold, Anchors::Top(), Vec2(0.0f, -300.0f),
                                          Vec2(1000.0f, 140.0f));
    title->SetBold(true);
    UiFactory::CreateLabel("Subtitle", o, "Take the whole suit now", 50, Colors::White, Anchors::Top(),
                           Vec2(0.0f, -400.0f), Vec2(1000.0f, 80.0f));

    Button* unlock = SpriteButton("NewItemUnlockButton", o, "UNLOCK", 64, Vec2(0.0f, -560.0f), Vec2(600.0f, 170.0f));
    // Moves the caption 50 to the right to make room for the icon at -190.
    if (auto* caption = unlock->GetComponentInChildren<Label>(true)) {
        caption->rectTransform()->SetAnchoredPosition(Vec2(50.0f, 0.0f));
    }
    Transform* u = unlock->transform();
    // The ticket, video and loader icons share one place on the button and all start active, so
    // the screen has to leave just one of them on. As children of the button they move and hide
    // with it.
    screen->newItemUnlockButtonTicketIcon =
        SpriteImage("TicketIcon", u, kTicketSprite, Vec2(-190.0f, 0.0f), Vec2(100.0f, 74.0f))->gameObject();
    screen->newItemUnlockButtonRewardIcon =
        SpriteImage("RewardIcon", u, kVideoSprite, Vec2(-190.0f, 0.0f), Vec2(100.0f, 74.0f))->gameObject();
    screen->newItemUnlockButtonLoaderIcon =
        SpriteImage("LoaderIcon", u, kLoaderSprite, Vec2(-190.0f, 0.0f), Vec2(80.0f))->gameObject();
    screen->newItemUnlockButton = unlock;
    screen->newItemNoThanksButton = QuietButton("NewItemNoThanksButton", o, Vec2(0.0f, -740.0f));
    // Switched off separately from the root, so activating the screen brings up the results and
    // not the offer.
    offer->gameObject()->SetActive(false);
}

}  // namespace

// The parameter y is the offset of the root from the parent's centre. The content reaches beyond
// the root's 560 height: the x5 badge ends 362 above the middle (90 + 210 + 62) and "no thanks"
// ends 390 below it, so a caller has to leave that much room. The root is returned inactive, and
// its owner must activate it.
MultiplierRewardButton* GameEndContent::BuildMultiplierRewardButton(Transform* parent, float y) {
    RegisterSprites();
    RectTransform* root = UiFactory::CreateElement("MultiplierRewardButton", parent, Anchors::Center(), Vec2(0.0f, y),
                                                   Vec2(900.0f, 560.0f));
    auto* button = root->gameObject()->AddComponent<MultiplierRewardButton>();
    Transform* t = root->transform();

    // The dial: the needle turns about its foot, the five zones on an arc above it.
    RectTransform* dial = UiFactory::CreateElement("Dial", t, Anchors::Center(), Vec2(0.0f, 90.0f), Vec2(0.0f));
    Transform* d = dial->transform();
    // The hub lies on the needle's foot, 40 below the dial's origin. It and the badges are made
    // before the needle, so the needle lies over them.
    SpriteImage("Hub", d, kDialSprite, Vec2(0.0f, -40.0f), Vec2(70.0f));
    // These angles place the badges and nothing more; they are not passed on to
    // MultiplierRewardButton. Moving a badge here does not move the range of the swing that
    // belongs to it.
    button->multiplierX2LabelLeft = ZoneLabel("X2Left", d, "x2", 78.0f, 250.0f);
    button->multiplierX3LabelLeft = ZoneLabel("X3Left", d, "x3", 43.0f, 250.0f);
    button->multiplierX5Label = ZoneLabel("X5", d, "x5", 0.0f, 250.0f);
    button->multiplierX3LabelRight = ZoneLabel("X3Right", d, "x3", -42.0f, 250.0f);
    button->multiplierX2LabelRight = ZoneLabel("X2Right", d, "x2", -80.0f, 250.0f);
    Image* needle = SpriteImage("Arrow", d, kNeedleSprite, Vec2(0.0f, -40.0f), Vec2(36.0f, 200.0f));
    // With the pivot at the bottom centre the needle turns about its foot. The position is set
    // again afterwards because it now refers to the foot and no longer to the middle. The needle
    // is 200 long and the badges begin 188 from the foot, so its tip just reaches into them.
    needle->rectTransform()->SetPivot(Vec2(0.5f, 0.0f));
    needle->rectTransform()->SetAnchoredPosition(Vec2(0.0f, -40.0f));
    // It rests at the left end of its swing, where the loop starts again.
    needle->transform()->SetLocalEulerAngles(Vec3(0.0f, 0.0f, MultiplierRewardButton::kNeedleAngle));
    button->arrow = needle->transform();

    // The built-in caption stays empty, since the button shows two lines put together from the
    // separate labels and icons below: amounts at y 30, the call to action at y -48.
    Button* reward = SpriteButton("RewardButton", t, "", 40, Vec2(0.0f, -170.0f), Vec2(600.0f, 180.0f));
    Transform* r = reward->transform();
    button->rewardButton = reward;
    Label* caption = Text("Caption", r, "GET", 44, Vec2(40.0f, -48.0f), Vec2(300.0f, 60.0f));
    caption->SetAlignment(TextAlignment::MiddleCenter);
    SpriteImage("VideoIcon", r, kVideoSprite, Vec2(-70.0f, -48.0f), Vec2(70.0f, 52.0f));
    // Same place and size as the video icon and made after it, so while shown it covers that icon.
    // This is why the ticket has a field and the video icon needs none.
    button->ticketIcon = SpriteImage("TicketIcon", r, kTicketSprite, Vec2(-70.0f, -48.0f), Vec2(70.0f, 52.0f));
    // The small layout puts gems on the left half and coins on the right, for a reward of both.
    button->gemIconSmall = SpriteImage("GemIconSmall", r, kGemSprite, Vec2(-230.0f, 30.0f), Vec2(64.0f));
    button->gemsCollectedLabelSmallLabel = Text("GemsAmount", r, "+0", 54, Vec2(-110.0f, 30.0f), Vec2(180.0f, 70.0f));
    button->coinIconSmall = SpriteImage("CoinIconSmall", r, kCoinSprite, Vec2(30.0f, 30.0f), Vec2(64.0f));
    button->coinsCollectedLabelSmallLabel = Text("CoinsAmount", r, "+0", 54, Vec2(160.0f, 30.0f), Vec2(220.0f, 70.0f));
    // The big layout is for one currency: either icon in the same place, with one shared label. It
    // overlaps the small layout and both start active, so one set must be hidden before the button
    // is shown.
    button->coinIconBig = SpriteImage("CoinIconBig", r, kCoinSprite, Vec2(-130.0f, 30.0f), Vec2(80.0f));
    button->gemIconBig = SpriteImage("GemIconBig", r, kGemSprite, Vec2(-130.0f, 30.0f), Vec2(80.0f));
    button->coinsOrGemsCollectedBigLabel = Text("Amount", r, "+0", 64, Vec2(40.0f, 30.0f), Vec2(280.0f, 80.0f));

    button->noThanksButton = QuietButton("NoThanksButton", t, Vec2(0.0f, -340.0f));
    root->gameObject()->SetActive(false);
    return button;
}

GameEndUIBehaviour* GameEndContent::Build(Transform* screensCanvas, TopUIBehaviour* top) {
    // The scope is a named local, so it lasts until the function returns and covers everything
    // built here, the stage included.
    Engine::ConstructionScope scope;
    RegisterSprites();
    RectTransform* root = UiFactory::CreateStretched("GameEnd", screensCanvas);
    auto* screen = root->gameObject()->AddComponent<GameEndUIBehaviour>();
    screen->topUIBehaviour = top;
    // The whole screen: a strip of the lit scene above the shade read as a gap. (The HUD's bars,
    // which the screen counts into, draw on their own canvas above it.)
    Image* shade = UiFactory::CreateImage("BgImage", root->transform(), kShade, Anchors::Stretch(), Vec2(0.0f),
                                          Vec2(0.0f));
    // The shade is the root's first child, so the two pages added next lie over it.
    screen->bgImage = shade;
    BuildResults(screen, root->transform());
    BuildNewItem(screen, root->transform());
    // The screen's fields for the slot and the mannequin are empty until this call, so it has to
    // come before the screen is handed out.
    BuildStage(screen);
    root->gameObject()->SetActive(false);
    return screen;
}

}  // namespace kestrel
