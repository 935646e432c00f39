/*
 * Builds the two event result screens out of UI parts, each on a full-canvas shade that also
 * carries the screen's behaviour. Small helpers make the ribbons, panels, amount lines and pill
 * buttons, and the two builders store the widgets that the behaviour must reach in its fields.
 * Both builders open a construction scope, register the sprites, build the tree under the root and
 * switch the root off as the last step. Only the don't-die screen also gets a 3D stand, for an
 * item won as a prize.
 */
#include "game/content/screens/EventsResultContent.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/behaviours/ui/screens/GameEndEventsUIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndSurvivalEventUIBehaviour.h"
#include "game/behaviours/ui/screens/MultiplierRewardButton.h"
#include "game/content/hud/HudContent.h"
#include "game/content/screens/GameEndContent.h"
#include "game/content/screens/ItemStageContent.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

// Sprites are looked up by these names, so the name registered and the name given to an image must
// stay the same.
constexpr const char* kEnemySprite = "events_result_enemy";
constexpr const char* kStandBackdropSprite = "events_result_stand_backdrop";

// The alpha of 0.9 lets about a tenth of what lies behind show through.
constexpr Color kShade{0.04f, 0.06f, 0.14f, 0.9f};
constexpr Color kNavy{0.10f, 0.14f, 0.30f, 0.95f};
constexpr Color kGold{1.0f, 0.84f, 0.3f, 1.0f};
constexpr Color kCream{1.0f, 0.97f, 0.88f, 1.0f};

// The don't-die stand lies far below the world, apart from the classic result's stage.
const Vec3 kStagePosition{40.0f, -1000.0f, 0.0f};
// Height of the slot that holds the item; the podium's height is derived from it, so the two move
// together.
constexpr float kStandHeight = 0.55f;
// Negative, so the podium ends up below the slot: 0.55 - 0.02 = 0.53.
constexpr float kPodiumRaise = -0.02f;
// Also used as the backdrop's height, which keeps the backdrop level with the camera.
constexpr float kCameraHeight = 1.1f;
constexpr float kCameraDistance = 4.4f;

// Both builders call this first, so either screen can be built alone or in any order.
void RegisterSprites() {
    UiFactory::RegisterSprites();
    SpriteRegistry& registry = SpriteRegistry::Current();
    // The backdrop's name answers for both sprites, which holds because they are registered in one
    // call. A sprite added to this array is covered by the same check.
    if (registry.Has(kStandBackdropSprite)) return;
    const SpriteRecord sprites[] = {
        // The rivals' family: a magenta burst.
        {kEnemySprite,
         {.shape = SpriteShape::Star,
          .fill = Color(0.78f, 0.18f, 0.55f, 1.0f),
          .outline = Color(0.32f, 0.05f, 0.25f, 1.0f),
          .outlineWidth = 6.0f,
          .innerRatio = 0.62f,
          .points = 8,
          .nativeSize = Vec2(100.0f)}},
        {kStandBackdropSprite,
         {.gradient = true,
          .gradientTop = Color(0.95f, 0.55f, 0.25f, 1.0f),
          .gradientBottom = Color(0.22f, 0.06f, 0.30f, 1.0f),
          .nativeSize = Vec2(90.0f, 160.0f)}},
    };
    registry.RegisterAll(sprites);
}

// `position` is an offset from the parent's centre. The text comes out centred; callers that want
// it to start at the left set the alignment again on the returned label.
Label* Text(const std::string& name, Transform* parent, const std::string& text, int size, const Vec2& position,
            const Vec2& box, const Color& color = Colors::White) {
    Label* label = UiFactory::CreateLabel(name, parent, text, size, color, Anchors::Center(), position, box);
    UiFactory::StyleTitle(label, 4.0f);
    label->SetAlignment(TextAlignment::MiddleCenter);
    return label;
}

// The sprite is fitted into a square of `size` without being stretched, and the white tint leaves
// its own colours as they are.
Image* Icon(const std::string& name, Transform* parent, const char* sprite, const Vec2& position, float size) {
    Image* image = UiFactory::CreateImage(name, parent, Colors::White, Anchors::Center(), position, Vec2(size));
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    // An icon is decoration, so it must not catch touches meant for what lies under it.
    image->SetRaycastTarget(false);
    return image;
}

// Anchored to the top edge, 300 units below it, so `parent` has to span the screen for the ribbon
// to land at the right height.
Image* Ribbon(const std::string& name, Transform* parent, const char* sprite, const std::string& text) {
    Image* ribbon = UiFactory::CreateImage(name, parent, Colors::White, Anchors::Top(), Vec2(0.0f, -300.0f),
                                           Vec2(980.0f, 200.0f));
    ribbon->SetSprite(sprite);
    ribbon->SetRaycastTarget(false);
    Text("Label", ribbon->transform(), text, 68, Vec2(0.0f, 6.0f), Vec2(820.0f, 150.0f));
    return ribbon;
}

// A view holding a navy panel (with its shadow) under an orange header that reads `title`;
// the panel's box, where the view's lines go.
Transform* ResultPanel(const std::string& name, Transform* parent, float y, const Vec2& size,
                       const std::string& title) {
    // The view carries the offset `y`, and the panel sits at its centre with the same size. Lines
    // placed in the returned box therefore count from the box's own centre.
    RectTransform* view = UiFactory::CreateElement(name, parent, Anchors::Center(), Vec2(0.0f, y), size);
    const UiFactory::Panel panel = UiFactory::CreatePanel("Panel", view->transform(), Vec2(0.0f), size,
                                                          UiFactory::kReward);
    panel.box->SetColor(kNavy);
    panel.box->SetRaycastTarget(false);
    panel.title->SetText(title);
    return panel.box->transform();
}

// An icon and its counted amount on one line of a panel.
Label* AmountLine(const std::string& name, Transform* panel, const char* sprite, float y, const std::string& text) {
    // The icon covers x -238 to -142 and the amount's box -130 to 250, which leaves a gap of 12.
    // With left alignment the number starts beside the icon however many digits it has.
    RectTransform* line = UiFactory::CreateElement(name, panel, Anchors::Center(), Vec2(0.0f, y), Vec2(600.0f, 110.0f));
    Icon("Icon", line->transform(), sprite, Vec2(-190.0f, 0.0f), 96.0f);
    Label* amount = Text("Amount", line->transform(), text, 80, Vec2(60.0f, 0.0f), Vec2(380.0f, 110.0f));
    amount->SetAlignment(TextAlignment::MiddleLeft);
    return amount;
}

// Both screens place their pills through this, so size and caption style stay equal and only the
// name, text, colour and height vary.
Button* Pill(const std::string& name, Transform* parent, const std::string& caption, const Color& color, float y) {
    Button* button = UiFactory::CreateButton(name, parent, caption, color, Anchors::Center(), Vec2(0.0f, y),
                                             Vec2(580.0f, 170.0f));
    if (auto* label = button->GetComponentInChildren<Label>(true)) {
        // Captions start at 64 and may shrink to 30 to fit the pill.
        label->SetBestFitSizes(30, 64);
        label->SetFontSize(64);
    }
    return button;
}

// The stand the won item turns on, with the camera that shows it through the screen's clear
// shade. Only the backgrounds' object (camera, backdrop, podium) switches the stand on.
void BuildItemStage(GameEndEventsUIBehaviour* screen) {
    // The camera looks from height 1.1 at a distance of 4.4. The podium comes to 0.53, just under
    // the slot at 0.55.
    const ItemStage built = ItemStageContent::Build({.name = EventsResultContent::kItemStageName,
                                                     .position = kStagePosition,
                                                     .cameraHeight = kCameraHeight,
                                                     .cameraDistance = kCameraDistance,
                                                     .backdropHeight = kCameraHeight,
                                                     .backdropSprite = kStandBackdropSprite,
                                                     .backdropSize = Vec2(8.0f, 14.0f),
                                                     // Just under a body-sized model standing at the stand's point.
                                                     .podiumHeight = kStandHeight + kPodiumRaise,
                                                     .podiumRadius = 0.6f,
                                                     .podiumMaterial = "EventsResultPodium",
                                                     .slotHeight = kStandHeight});
    screen->backgroundForItem = built.backgrounds;
    screen->itemSlot = built.slot;
}

// Stretch anchors with zero offset and zero size make the image fill the canvas. Unlike the icons
// and ribbons, it is not taken out of raycasts here.
Image* Shade(const std::string& name, Transform* screensCanvas) {
    Image* root = UiFactory::CreateImage(name, screensCanvas, kShade, Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
    return root;
}

}  // namespace

// Lays the won and lost looks and the item's titles over each other on one root. Several parts
// share a place, so the behaviour has to choose which of them show.
GameEndEventsUIBehaviour* EventsResultContent::BuildDontDie(Transform* screensCanvas) {
    // Lives until the function returns, so the tree is built, wired and switched off inside it.
    Engine::ConstructionScope scope;
    RegisterSprites();
    Image* root = Shade(kDontDieName, screensCanvas);
    auto* screen = root->gameObject()->AddComponent<GameEndEventsUIBehaviour>();
    // The root shade serves as the background too, so a change to `backgroundImage` acts on the
    // whole screen's backdrop.
    screen->backgroundImage = root;
    Transform* r = root->transform();

    screen->ribbonSuccess = Ribbon("RibbonSuccess", r, UiFactory::kRibbonWonSprite, "STAGE CLEARED!")->gameObject();
    // The failure: its ribbon and a panel that tells what happens to the stage.
    RectTransform* fail = UiFactory::CreateStretched("RibbonFail", r);
    // The stretched parent has the root's size, so this ribbon lands exactly where the success one
    // does. Grouping it with the retry panel lets one object switch the whole failure look.
    Ribbon("Ribbon", fail->transform(), UiFactory::kRibbonLostSprite, "STAGE FAILED!");
    Transform* retry = ResultPanel("Retry", fail->transform(), 330.0f, Vec2(820.0f, 380.0f), "TRY AGAIN");
    Label* message = Text("Message", retry, "The stage waits for you:\nenter again to replay it.", 46,
                          Vec2(0.0f, -50.0f), Vec2(740.0f, 180.0f), kCream);
    message->SetBold(false);
    screen->ribbonFail = fail->gameObject();

    Transform* prize = ResultPanel("CoinsCollected", r, 330.0f, Vec2(820.0f, 380.0f), "YOUR PRIZE");
    // The box's parent is stored, not the box, so switching it also takes along what the panel
    // keeps beside the box.
    screen->coinsCollectedContainer = prize->parent()->gameObject();
    // The coin and gem icons share one spot and would cover each other if both were shown.
    screen->coinIcon = Icon("CoinIcon", prize, HudContent::kCoinSprite, Vec2(-200.0f, -50.0f), 130.0f);
    screen->gemIcon = Icon("GemIcon", prize, HudContent::kGemSprite, Vec2(-200.0f, -50.0f), 130.0f);
    Label* amount = Text("Amount", prize, "+0", 100, Vec2(70.0f, -50.0f), Vec2(400.0f, 140.0f));
    amount->SetAlignment(TextAlignment::MiddleLeft);
    screen->coinsCollectedLabel = amount;

    RectTransform* item = UiFactory::CreateStretched("ItemContainer", r);
    // The titles at 475 and 375 fall inside the area of the prize panel, which spans 140 to 520,
    // so the container starts switched off.
    Text("Title", item->transform(), "NEW ITEM!", 100, Vec2(0.0f, 475.0f), Vec2(900.0f, 140.0f), kGold);
    Label* subtitle = Text("Subtitle", item->transform(), "It waits for you in the garage", 48, Vec2(0.0f, 375.0f),
                           Vec2(900.0f, 80.0f), kCream);
    subtitle->SetBold(false);
    item->gameObject()->SetActive(false);
    screen->itemContainer = item->gameObject();

    screen->multiplierRewardButton = GameEndContent::BuildMultiplierRewardButton(r, -300.0f);
    // CONTINUE and GET stand at the same point, and only one can be usable at a time.
    screen->continueButton = Pill("ContinueButton", r, "CONTINUE", UiFactory::kGo, -420.0f);
    screen->getButton = Pill("GetButton", r, "GET", UiFactory::kReward, -420.0f);
    // An alias, not a third button: whatever is done through `closeButton` also affects
    // `continueButton`.
    screen->closeButton = screen->continueButton;
    // Built without the root as its parent; `backgroundForItem` is the handle that shows or hides
    // it.
    BuildItemStage(screen);
    // Comes last, once the children and the fields are in place.
    root->gameObject()->SetActive(false);
    return screen;
}

// Follows the same order as BuildDontDie, but a run has a single outcome, so there is one ribbon,
// one panel and one pill, and nothing shares a place.
GameEndSurvivalEventUIBehaviour* EventsResultContent::BuildSurvival(Transform* screensCanvas) {
    Engine::ConstructionScope scope;
    RegisterSprites();
    Image* root = Shade(kSurvivalName, screensCanvas);
    auto* screen = root->gameObject()->AddComponent<GameEndSurvivalEventUIBehaviour>();
    Transform* r = root->transform();
    Ribbon("Ribbon", r, UiFactory::kRibbonWonSprite, "RUN COMPLETE!");
    Transform* results = ResultPanel("Results", r, 295.0f, Vec2(820.0f, 520.0f), "YOUR RUN");
    // The lines are 110 high and 120 apart, leaving gaps of 10. They sit around -60 rather than 0
    // to keep clear of the header, and the lowest ends at -235, inside the panel's edge at -260.
    screen->enemiesKilledLabel = AmountLine("EnemiesKilled", results, kEnemySprite, 60.0f, "0");
    screen->coinsCollectedLabel = AmountLine("CoinsCollected", results, HudContent::kCoinSprite, -60.0f, "+0");
    screen->gemsCollectedLabel = AmountLine("GemsCollected", results, HudContent::kGemSprite, -180.0f, "+0");
    screen->multiplierRewardButton = GameEndContent::BuildMultiplierRewardButton(r, -360.0f);
    screen->getButton = Pill("GetButton", r, "GET", UiFactory::kReward, -420.0f);
    // GET also closes this screen, so both fields point to the same button.
    screen->closeButton = screen->getButton;
    root->gameObject()->SetActive(false);
    return screen;
}

}  // namespace kestrel
