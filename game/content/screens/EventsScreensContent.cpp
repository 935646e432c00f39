/*
 * Fills the panel of an existing events popup with two blocks, one for each event. A shared helper
 * builds a block with its title, line, enter button, paid and unpaid icons and lock timer, and
 * returns pointers to those parts. The selection builder then copies the pointers into the popup's
 * fields, through which the popup can switch states later. The don't-die block also gets a row of
 * five stage icons.
 */
#include "game/content/screens/EventsScreensContent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/behaviours/ui/screens/EventsPopupBehaviour.h"
#include "game/content/hud/HudContent.h"
#include "game/utils/UiFactory.h"

namespace kestrel {
namespace {

constexpr Color kInk{0.16f, 0.18f, 0.28f, 1.0f};
// Partly see-through, so the enter button stays faintly visible under the lock.
constexpr Color kLockShade{0.08f, 0.09f, 0.18f, 0.82f};
constexpr const char* kContinueSprite = "events_continue";
constexpr const char* kStageSprite = "events_stage";

void RegisterSprites() {
    SpriteRegistry& sprites = SpriteRegistry::Current();
    // The continue sprite answers for both, since they are registered together below.
    if (sprites.Has(kContinueSprite)) return;
    sprites.Register(kContinueSprite, {.shape = SpriteShape::Triangle,
                                       .fill = Color{1, 1, 1, 1},
                                       .outline = Color(0.05f, 0.20f, 0.45f, 1.0f),
                                       .outlineWidth = 6.0f,
                                       .rotation = -90.0f,
                                       .nativeSize = Vec2(100.0f)});
    // A stage icon: white, tinted by its colour, with a darker edge.
    sprites.Register(kStageSprite, {.shape = SpriteShape::RoundedRect,
                                    .fill = Color{1, 1, 1, 1},
                                    .outline = Color(0.0f, 0.0f, 0.0f, 0.25f),
                                    .outlineWidth = 5.0f,
                                    .cornerRadius = 20.0f,
                                    .nativeSize = Vec2(80.0f)});
}

// Carries a block's parts from Block to BuildSelection. It only points at them; the objects belong
// to the UI tree and outlive it.
struct EventBlock {
    Button* enter = nullptr;
    Label* caption = nullptr;
    GameObject* paid = nullptr;
    GameObject* notPaid = nullptr;
    GameObject* timer = nullptr;
    Label* timerLabel = nullptr;
    // Where a caller hangs extra parts, such as the stage icons.
    Transform* root = nullptr;
};

// Returns the label it was given, so the call can wrap a creation and be chained or stored.
Label* Centred(Label* label) {
    label->SetAlignment(TextAlignment::MiddleCenter);
    return label;
}

// `y` is the block's centre within the panel. The title and line hang from the block's top edge
// and the button from its bottom edge, which leaves the middle free for extras.
EventBlock Block(Transform* panel, const std::string& name, const std::string& title, const std::string& line,
                 float y) {
    EventBlock b;
    b.root = UiFactory::CreateElement(name, panel, Anchors::Center(), Vec2(0.0f, y), Vec2(820.0f, 440.0f))->transform();
    Centred(UiFactory::CreateLabel("Title", b.root, title, 60, kInk, Anchors::Top(), Vec2(0.0f, -40.0f),
                                   Vec2(800.0f, 80.0f)))
        ->SetBold(true);
    Centred(UiFactory::CreateLabel("Line", b.root, line, 36, kInk, Anchors::Top(), Vec2(0.0f, -105.0f),
                                   Vec2(800.0f, 60.0f)));
    // The text is a starting value; the label is handed on as `caption` so that the popup can
    // change it.
    b.enter = UiFactory::CreateButton("EnterButton", b.root, "500 gems", UiFactory::kGo, Anchors::Bottom(),
                                      Vec2(0.0f, 90.0f), Vec2(460.0f, 140.0f));
    b.caption = b.enter->GetComponentInChildren<Label>(true);
    // Moves the caption right and narrows it to make room for the state icon at the left. On a
    // label stretched over the button, a size change of -150 turns 460 into 310.
    b.caption->rectTransform()->SetAnchoredPosition(Vec2(45.0f, 0.0f));
    b.caption->rectTransform()->SetSizeDelta(Vec2(-150.0f, 0.0f));
    // The unpaid look asks for gems; the paid one continues the event.
    auto state = [&b](const char* name, const char* sprite, const Vec2& size) {
        // The icon is a child of the button, so it moves and hides with it.
        Image* icon = UiFactory::CreateImage(name, b.enter->transform(), Color{1, 1, 1, 1}, Anchors::Left(),
                                             Vec2(80.0f, 0.0f), size);
        icon->SetSprite(sprite);
        icon->SetPreserveAspect(true);
        // Lets a touch on the icon reach the button beneath.
        icon->SetRaycastTarget(false);
        return icon->gameObject();
    };
    b.notPaid = state("NotPaidState", HudContent::kGemSprite, Vec2(80.0f));
    b.paid = state("PaidState", kContinueSprite, Vec2(70.0f));
    // Both icons share one place, so only one may be on; a new block starts as not paid.
    b.paid->SetActive(false);
    // The lock takes the enter button's place while it runs, so the event cannot be entered then.
    Image* shade = UiFactory::CreateImage("Timer", b.root, kLockShade, Anchors::Bottom(), Vec2(0.0f, 90.0f),
                                          Vec2(480.0f, 150.0f));
    // The shade shares the button's anchor and offset and is created after it, so it draws on top.
    // At 480 by 150 over 460 by 140, it reaches 10 past each side and 5 past the top and bottom.
    shade->SetSprite(UiFactory::kPanelSprite);
    b.timer = shade->gameObject();
    b.timerLabel = Centred(UiFactory::CreateLabel("Label", shade->transform(), "", 40, Color{1, 1, 1, 1},
                                                  Anchors::Center(), Vec2(0.0f), Vec2(460.0f, 120.0f)));
    // A block starts unlocked, with an empty timer label.
    b.timer->SetActive(false);
    return b;
}

}  // namespace

// Needs a child named `Panel` under the screen; without it nothing is built and the popup's fields
// stay as they were. Each call adds new blocks, so it is meant to run once for a popup.
void EventsScreensContent::BuildSelection(EventsPopupBehaviour* screen) {
    RegisterSprites();
    Transform* panel = screen->transform()->Find("Panel");
    if (panel == nullptr) return;
    // The message is optional. It is hidden rather than destroyed, to give its room to the blocks.
    if (GameObject* message = panel->Find("Message") ? panel->Find("Message")->gameObject() : nullptr)
        message->SetActive(false);

    // The blocks are 440 high and their centres 440 apart, so they meet without overlapping: this
    // one spans 30 to 470, the survival one -410 to 30.
    const EventBlock dontDie = Block(panel, "DontDie", "Don't die", "Five stages of 30 seconds, a prize each", 250.0f);
    Transform* stages = UiFactory::CreateElement("Stages", dontDie.root, Anchors::Center(), Vec2(0.0f, 20.0f),
                                                 Vec2(600.0f, 80.0f))
                            ->transform();
    for (int i = 0; i < 5; ++i) {
        // The x positions run -240, -120, 0, 120, 240. With icons 80 wide that leaves gaps of 40,
        // and the row ends at 280 on either side, inside the 600 wide strip.
        Image* icon = UiFactory::CreateImage("Stage_" + std::to_string(i + 1), stages, EventsPopupBehaviour::kStageOpen,
                                             Anchors::Center(), Vec2(-240.0f + 120.0f * i, 0.0f), Vec2(80.0f, 80.0f));
        icon->SetSprite(kStageSprite);
        // The array counts from 0 and the names from 1, so `Stage_1` is entry 0. The array must
        // have room for as many icons as the loop makes.
        screen->justDontDieProgressIcons[static_cast<std::size_t>(i)] = icon;
    }
    // From here the popup holds the pointers itself, as the block is a local that ends with this
    // function.
    screen->enterJustDontDieModeButton = dontDie.enter;
    screen->justDontDieModePaidState = dontDie.paid;
    screen->justDontDieModeNotPaidState = dontDie.notPaid;
    screen->dontDieCaption = dontDie.caption;
    screen->timerDontDieModeContainer = dontDie.timer;
    screen->timerDontDieModeLabel = dontDie.timerLabel;

    // Survival has no stages, so its block is used as built.
    const EventBlock survival = Block(panel, "Survival", "Endless survival",
                                      "Clear wave after wave, a bonus after each", -190.0f);
    screen->enterEndlessSurvivalModeButton = survival.enter;
    screen->endlessSurvivalModePaidState = survival.paid;
    screen->endlessSurvivalModeNotPaidState = survival.notPaid;
    screen->survivalCaption = survival.caption;
    screen->timerSurvivalModeContainer = survival.timer;
    screen->timerSurvivalModeLabel = survival.timerLabel;
}

}  // namespace kestrel
