/*
 * Builds four pieces of UI in code: the settings popup, the rate-us popup, the tutorial hints and
 * the developer panel. Each builder registers the shared sprites, creates its object tree through
 * the UI helpers, adds the behaviour component and writes the finished labels, buttons and objects
 * into that behaviour's fields. Only layout, wording and starting visibility are decided here;
 * reacting to presses is left to the behaviours. Images refer to sprites by name, which is why
 * registration comes first in each builder. What comes back is the behaviour, and the parts that
 * start closed are already deactivated by then.
 */
#include "game/content/screens/SettingsScreensContent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "game/behaviours/ui/UIScalerBehaviour.h"
#include "game/behaviours/ui/screens/CallToActionUIBehaviour.h"
#include "game/behaviours/ui/screens/CheatConfigUIBehaviour.h"
#include "game/behaviours/ui/screens/RateUsPopupBehaviour.h"
#include "game/behaviours/ui/screens/SettingsPopupBehaviour.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

// Registry keys: RegisterSprites stores a drawing under each of these names and the builders ask
// for it by the same constant, so both sides change together.
constexpr const char* kSwitchOnSprite = "settings_switch_on";
constexpr const char* kSwitchOffSprite = "settings_switch_off";
constexpr const char* kStarEmptySprite = "rate_star_empty";
constexpr const char* kStarLitSprite = "rate_star_lit";
constexpr const char* kHintSprite = "hint_backing";
constexpr const char* kFieldSprite = "cheat_field";
// The HUD's pointing hand.
constexpr const char* kHandSprite = "hud_hand";

// Alpha 0.72 keeps the screen behind a popup faintly visible; 1.0 would hide it completely.
const Color kBackdrop{0.02f, 0.04f, 0.10f, 0.72f};
const Color kInk{0.14f, 0.18f, 0.30f, 1.0f};
const Color kSoftInk{0.36f, 0.40f, 0.50f, 1.0f};
const Color kError{0.80f, 0.12f, 0.14f, 1.0f};
const Color kRowColor{0.16f, 0.55f, 0.92f, 1.0f};

// All four builders call this, so an entry is added only while its name is still free. The first
// registration wins: a description changed here has no effect on a name that is already in the
// registry.
void RegisterSprites() {
    SpriteRegistry& sprites = SpriteRegistry::Current();
    auto pill = [&](const char* name, const Color& fill, const char* glyph) {
        if (sprites.Has(name)) return;
        SpriteDesc d;
        d.shape = SpriteShape::RoundedRect;
        // Half of the native height of 96 is 48, so a radius of 45 makes the ends almost fully
        // round.
        d.cornerRadius = 45.0f;
        d.fill = fill;
        d.outline = Color(1.0f, 1.0f, 1.0f, 0.9f);
        d.outlineWidth = 6.0f;
        d.glyph = glyph;
        d.glyphScale = 0.5f;
        d.nativeSize = Vec2(190.0f, 96.0f);
        sprites.Register(name, d);
    };
    pill(kSwitchOnSprite, UiFactory::kGo, "ON");
    pill(kSwitchOffSprite, Color(0.45f, 0.48f, 0.56f, 1.0f), "OFF");
    // Both stars share shape, points and native size and differ in colour alone, so a lit star
    // laid over an empty one at the same size covers it exactly.
    auto star = [&](const char* name, const Color& fill, const Color& outline) {
        if (sprites.Has(name)) return;
        SpriteDesc d;
        d.shape = SpriteShape::Star;
        d.points = 5;
        d.innerRatio = 0.48f;
        d.fill = fill;
        d.outline = outline;
        d.outlineWidth = 6.0f;
        d.nativeSize = Vec2(140.0f);
        sprites.Register(name, d);
    };
    star(kStarEmptySprite, Color(0.80f, 0.84f, 0.92f, 1.0f), Color(0.55f, 0.60f, 0.72f, 1.0f));
    star(kStarLitSprite, Color(1.0f, 0.78f, 0.16f, 1.0f), Color(0.85f, 0.45f, 0.05f, 1.0f));
    if (!sprites.Has(kHintSprite)) {
        SpriteDesc hint;
        hint.shape = SpriteShape::RoundedRect;
        hint.cornerRadius = 30.0f;
        hint.fill = Color(0.05f, 0.08f, 0.16f, 0.7f);
        hint.nativeSize = Vec2(300.0f, 100.0f);
        sprites.Register(kHintSprite, hint);
    }
    if (!sprites.Has(kFieldSprite)) {
        SpriteDesc field;
        field.shape = SpriteShape::RoundedRect;
        field.cornerRadius = 20.0f;
        field.fill = Color(0.95f, 0.96f, 0.99f, 1.0f);
        field.outline = Color(0.60f, 0.66f, 0.80f, 1.0f);
        field.outlineWidth = 4.0f;
        // The border has to be at least the corner radius (24 against 20), because the field is
        // drawn sliced: the corners stay in the fixed slices and only the straight middle
        // stretches.
        field.border = Vec4(24.0f);
        field.nativeSize = Vec2(200.0f, 80.0f);
        sprites.Register(kFieldSprite, field);
    }
}

// Creates a label that lets touches through. Labels lie on top of buttons and hints here, and one
// that caught touches would take them from what is underneath.
Label* Text(const std::string& name, Transform* parent, const std::string& text, int size, const Color& color,
            const Anchors& anchors, const Vec2& position, const Vec2& sizeDelta,
            TextAlignment alignment = TextAlignment::MiddleCenter) {
    Label* label = UiFactory::CreateLabel(name, parent, text, size, color, anchors, position, sizeDelta);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

// A kit button whose caption fits between `minSize` and `size`.
Button* KitButton(const std::string& name, Transform* parent, const std::string& caption, const Color& color,
                  const Anchors& anchors, const Vec2& position, const Vec2& size, int fontSize = 50) {
    Button* button = UiFactory::CreateButton(name, parent, caption, color, anchors, position, size);
    // A button without a label is returned as the kit made it, so a missing caption is skipped and
    // not treated as an error.
    if (auto* label = button->GetComponentInChildren<Label>(true)) {
        label->SetFontSize(fontSize);
        // The font size is also the upper limit of the fit, with 24 as the lower one. Callers
        // therefore have to pass at least 24; the ones here use 40 to 56.
        label->SetBestFitSizes(24, fontSize);
        label->SetAlignment(TextAlignment::MiddleCenter);
    }
    return button;
}

// The popup's backdrop taking every touch, holding the kit panel with its header.
UiFactory::Panel Backdrop(Image*& backdrop, const std::string& name, Transform* parent, const Vec2& panelSize,
                          const std::string& title) {
    // Zero offsets on stretched anchors make the image cover its whole parent. It is handed back
    // through the reference because the callers show and hide this object, not the panel inside
    // it.
    backdrop = UiFactory::CreateImage(name, parent, kBackdrop, Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
    UiFactory::Panel frame = UiFactory::CreatePanel("Panel", backdrop->transform(), Vec2(0.0f, 20.0f), panelSize,
                                                    UiFactory::kNavigate);
    frame.title->SetText(title);
    // Narrow screens keep the whole panel; wide ones (tablets) shrink it a little.
    frame.box->gameObject()->AddComponent<UIScalerBehaviour>();
    return frame;
}

// One switch row: the row is the button, the name on its left, the on and off looks on its right.
Button* SwitchRow(const std::string& name, Transform* panel, const std::string& caption, float y, Ref<GameObject>& on,
                  Ref<GameObject>& off) {
    // The caption is passed empty and filled in below, where the size and alignment set by
    // KitButton are replaced with the larger, left-aligned look of a row.
    Button* row = KitButton(name, panel, "", kRowColor, Anchors::Top(), Vec2(0.0f, y), Vec2(760.0f, 150.0f));
    if (auto* label = row->GetComponentInChildren<Label>(true)) {
        label->SetText(caption);
        label->SetFontSize(56);
        label->SetBestFitSizes(28, 56);
        label->SetAlignment(TextAlignment::MiddleLeft);
        label->rectTransform()->SetAnchoredPosition(Vec2(-90.0f, 4.0f));
        label->rectTransform()->SetSizeDelta(Vec2(-300.0f, -16.0f));
    }
    // Both looks are placed at the same spot and ignore touches, so a press on the switch still
    // reaches the row, which is the actual button.
    auto look = [&](const char* part, const char* sprite) {
        Image* image = UiFactory::CreateImage(part, row->transform(), Colors::White, Anchors::Right(),
                                              Vec2(-130.0f, 4.0f), Vec2(190.0f, 96.0f));
        image->SetSprite(sprite);
        image->SetRaycastTarget(false);
        return image->gameObject();
    };
    // The references are the popup's own fields, so these two assignments already hand the objects
    // over. On starts visible and Off hidden; later changes have to keep exactly one of them
    // active, since they overlap.
    on = look("On", kSwitchOnSprite);
    off = look("Off", kSwitchOffSprite);
    off->SetActive(false);
    return row;
}

// Builds a caption on the left and a text field on the right at the same height. With centred
// pivots the caption spans -410 to -90 and the field -30 to 410, so the pair is balanced around
// the panel's middle.
InputField* NumberInput(const std::string& name, Transform* panel, const std::string& caption, float y) {
    Text(name + "Label", panel, caption, 44, kInk, Anchors::Top(), Vec2(-250.0f, y), Vec2(320.0f, 90.0f),
         TextAlignment::MiddleLeft)
        ->SetBold(true);
    // Mind the argument order: the UI functions take the size before the position, while the
    // UiFactory ones take the position first. The content type is Standard, not a numeric one, so
    // whoever reads the field has to parse its text.
    InputField* field = UI::CreateInputField(panel, name, InputField::ContentType::Standard, Anchors::Top(),
                                             Vec2(440.0f, 96.0f), Vec2(190.0f, y));
    field->SetCharacterLimit(14);
    if (auto* image = field->GetComponent<Image>()) {
        image->SetSprite(kFieldSprite);
        image->SetType(ImageType::Sliced);
    }
    // The typed text and the placeholder get the same size, alignment and inset, so the text
    // doesn't jump when the first character replaces the hint. A child that isn't found is
    // skipped.
    for (const char* part : {"Text", "Placeholder"}) {
        if (Transform* t = field->transform()->Find(part)) {
            if (auto* label = t->gameObject()->GetComponent<Label>()) {
                label->SetFontSize(44);
                label->SetAlignment(TextAlignment::MiddleLeft);
                label->rectTransform()->SetSizeDelta(Vec2(-48.0f, 0.0f));
            }
        }
    }
    return field;
}

// Same row layout as NumberInput, but with a wider caption (600 against 320), because the control
// on the right is only a 96 unit square.
Toggle* SwitchInput(const std::string& name, Transform* panel, const std::string& caption, float y) {
    Text(name + "Label", panel, caption, 44, kInk, Anchors::Top(), Vec2(-110.0f, y), Vec2(600.0f, 90.0f),
         TextAlignment::MiddleLeft)
        ->SetBold(true);
    // Size comes before position here too, as in NumberInput.
    Toggle* toggle = UI::CreateToggle(panel, name, Anchors::Top(), Vec2(96.0f, 96.0f), Vec2(330.0f, y));
    if (Transform* bg = toggle->transform()->Find("Background")) {
        if (auto* image = bg->gameObject()->GetComponent<Image>()) {
            image->SetSprite(kFieldSprite);
            image->SetType(ImageType::Sliced);
        }
    }
    if (Graphic* check = toggle->checkmark()) check->SetColor(UiFactory::kGo);
    return toggle;
}

}  // namespace

// The behaviour goes on a stretched root that is left active, and only its child is closed. Hiding
// the root instead would deactivate the behaviour along with the window.
SettingsPopupBehaviour* SettingsScreensContent::BuildSettingsPopup(Transform* screensCanvas) {
    RegisterSprites();
    RectTransform* root = UiFactory::CreateStretched("SettingsPopup", screensCanvas);
    auto* settings = root->gameObject()->AddComponent<SettingsPopupBehaviour>();
    Image* popup = nullptr;
    const UiFactory::Panel frame = Backdrop(popup, "Popup", root->transform(), Vec2(900.0f, 940.0f), "Settings");
    popup->gameObject()->SetActive(false);
    settings->panel = popup->gameObject();
    settings->titleLabel = frame.title;
    Transform* p = frame.box->transform();

    // The rows are 180 apart (-250 and -430) and 150 high, which leaves a gap of 30. Another row
    // needs the same step, and the consent buttons at -610 would have to move down.
    settings->soundButton = SwitchRow("SoundButton", p, "Sound", -250.0f, settings->soundToggleOn,
                                      settings->soundToggleOff);
    settings->vibrationButton = SwitchRow("VibrationButton", p, "Vibration", -430.0f, settings->vibrationToggleOn,
                                          settings->vibrationToggleOff);

    // The consent buttons: privacy and consent side by side, or consent alone in the middle.
    RectTransform* group = UiFactory::CreateElement("ConsentGroupSlot", p, Anchors::Top(), Vec2(190.0f, -610.0f),
                                                    Vec2(370.0f, 130.0f));
    // The two slots differ only in x: 190 puts the consent button beside the privacy button, 0
    // puts it in the middle. Both have the button's size, so it fits either slot without being
    // resized.
    RectTransform* solo = UiFactory::CreateElement("ConsentSoloSlot", p, Anchors::Top(), Vec2(0.0f, -610.0f),
                                                   Vec2(370.0f, 130.0f));
    settings->consentButtonGroupSlot = group->transform();
    settings->consentButtonSoloSlot = solo->transform();
    settings->privacyButton = KitButton("PrivacyButton", p, "Privacy", UiFactory::kDecline, Anchors::Top(),
                                        Vec2(-190.0f, -610.0f), Vec2(370.0f, 130.0f), 46);
    // Parented to the group slot at position zero, so it starts in the side-by-side layout. Its
    // centre is then 380 from that of the privacy button, and at a width of 370 each they stay 10
    // apart.
    settings->consentButton = KitButton("ConsentButton", group->transform(), "Consent", UiFactory::kDecline,
                                        Anchors::Center(), Vec2(0.0f), Vec2(370.0f, 130.0f), 46);

    settings->closeButton = KitButton("CloseButton", p, "Close", UiFactory::kGo, Anchors::Bottom(), Vec2(0.0f, 120.0f),
                                      Vec2(460.0f, 150.0f), 54);
    return settings;
}

// Unlike the settings popup, the behaviour sits on the backdrop itself, so closing the window
// deactivates the behaviour as well.
RateUsPopupBehaviour* SettingsScreensContent::BuildRateUsPopup(Transform* screensCanvas) {
    RegisterSprites();
    Image* root = nullptr;
    const UiFactory::Panel frame = Backdrop(root, "RateUsPopup", screensCanvas, Vec2(900.0f, 920.0f),
                                            "Enjoying the game?");
    auto* rateUs = root->gameObject()->AddComponent<RateUsPopupBehaviour>();
    rateUs->titleLabel = frame.title;
    Transform* p = frame.box->transform();
    rateUs->messageLabel = Text("Message", p, "Tap a star to rate us", 48, kSoftInk, Anchors::Top(),
                                Vec2(0.0f, -240.0f), Vec2(760.0f, 90.0f));
    for (int i = 0; i < 5; ++i) {
        // The centres run from -320 in steps of 160: -320, -160, 0, 160 and 320. That is symmetric
        // for five stars; another count needs a different start value.
        Image* star = UiFactory::CreateImage("Star" + std::to_string(i + 1), p, Colors::White, Anchors::Top(),
                                             Vec2(-320.0f + 160.0f * static_cast<float>(i), -420.0f), Vec2(150.0f));
        star->SetSprite(kStarEmptySprite);
        Button* button = star->gameObject()->AddComponent<Button>();
        button->SetTargetGraphic(star);
        UiFactory::AddPressAnimation(button);
        // The lit star lies over the empty one with alpha 0, so it is present but invisible until
        // its colour is changed. It lets touches through to the button below it.
        Image* fill = UiFactory::CreateImage("Fill", star->transform(), Color(1.0f, 1.0f, 1.0f, 0.0f),
                                             Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
        fill->SetSprite(kStarLitSprite);
        fill->SetRaycastTarget(false);
        // Filled from left to right, so index 0 is the one-star button and index 4 the five-star
        // button.
        rateUs->starsButtons.push_back(button);
    }
    Button* rate = KitButton("RateButton", p, "Rate", UiFactory::kGo, Anchors::Bottom(), Vec2(0.0f, 280.0f),
                             Vec2(520.0f, 150.0f), 56);
    // The live button starts hidden because its dimmed twin, created next at the same position and
    // size, stands in for it. Move or resize both together, or the button will seem to jump when
    // they are swapped.
    rate->gameObject()->SetActive(false);
    rateUs->rateButton = rate;
    // The same button, dimmed and dead, until a star is chosen.
    Image* dimmed = UiFactory::CreateImage("RateButtonDisabled", p, Color(0.72f, 0.75f, 0.80f, 1.0f), Anchors::Bottom(),
                                           Vec2(0.0f, 280.0f), Vec2(520.0f, 150.0f));
    dimmed->SetSprite(UiFactory::kButtonSprite);
    dimmed->SetType(ImageType::Sliced);
    Label* dimmedCaption = Text("Label", dimmed->transform(), "Rate", 56, Color(1.0f, 1.0f, 1.0f, 0.8f),
                                Anchors::Stretch(), Vec2(0.0f, 4.0f), Vec2(-36.0f, -16.0f));
    dimmedCaption->SetBold(true);
    rateUs->rateButtonDisabled = dimmed->gameObject();
    rateUs->closeButton = KitButton("CloseButton", p, "Not now", UiFactory::kDecline, Anchors::Bottom(),
                                    Vec2(0.0f, 110.0f), Vec2(400.0f, 120.0f), 46);
    root->gameObject()->SetActive(false);
    return rateUs;
}

// The root stays active and the three hints below it are hidden one by one, so each can be shown
// without the others.
CallToActionUIBehaviour* SettingsScreensContent::BuildCallToAction(Transform* screensCanvas) {
    RegisterSprites();
    RectTransform* root = UiFactory::CreateStretched("CallToAction", screensCanvas);
    auto* hints = root->gameObject()->AddComponent<CallToActionUIBehaviour>();

    // The start hint: its text over the joystick area, the hand circling under it.
    Image* start = UiFactory::CreateImage("StartHint", root->transform(), Color(1.0f, 1.0f, 1.0f, 0.0f),
                                          Anchors::Bottom(), Vec2(0.0f, 620.0f), Vec2(860.0f, 120.0f));
    start->SetSprite(kHintSprite);
    // The hints lie over the area where the player steers, so they must not catch touches.
    start->SetRaycastTarget(false);
    Text("Label", start->transform(), "Slide to run, let go to dash", 48, Colors::White, Anchors::Stretch(), Vec2(0.0f),
         Vec2(-40.0f, 0.0f));
    // An element without size that serves as the centre of the hand's movement. The hand hangs off
    // it with an offset of its own, so moving this element shifts the whole path.
    RectTransform* pivot = UiFactory::CreateElement("HandPath", start->transform(), Anchors::Center(),
                                                    Vec2(0.0f, -150.0f), Vec2(0.0f));
    Image* hand = UiFactory::CreateImage("Hand", pivot->transform(), Color(1.0f, 1.0f, 1.0f, 0.0f), Anchors::Center(),
                                         Vec2(20.0f, -70.0f), Vec2(130.0f, 150.0f));
    // RegisterSprites above doesn't add this sprite, so it has to be in the registry from
    // elsewhere for the hand to be drawn.
    hand->SetSprite(kHandSprite);
    hand->SetRaycastTarget(false);
    start->gameObject()->SetActive(false);
    hints->callToActionGameStartContainer = start;
    hints->hand = hand;

    Label* swipe = Text("SwipeToAttack", root->transform(), "Let go to dash and attack!", 64, Colors::White,
                        Anchors::Bottom(), Vec2(0.0f, 640.0f), Vec2(940.0f, 110.0f));
    UiFactory::StyleTitle(swipe, 5.0f);
    // Set after the title styling so that the transparent colour is the last one written.
    // Activating the label is therefore not enough to show it; its alpha has to be raised too.
    swipe->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    swipe->gameObject()->SetActive(false);
    hints->swipeToAttackLabel = swipe;

    // Anchored to the lower left corner with a zero offset, so a position given to it later counts
    // from that corner.
    Image* storeHand = UiFactory::CreateImage("StoreHint", root->transform(), Color(1.0f, 1.0f, 1.0f, 0.0f),
                                              Anchors::BottomLeft(), Vec2(0.0f), Vec2(130.0f, 150.0f));
    storeHand->SetSprite(kHandSprite);
    storeHand->SetRaycastTarget(false);
    storeHand->gameObject()->SetActive(false);
    hints->callToActionStoreHand = storeHand;
    return hints;
}

CheatConfigUIBehaviour* SettingsScreensContent::BuildCheatPanel(int sortOrder) {
    RegisterSprites();
    Canvas* canvas = UiFactory::CreateCanvas("CheatConfig", sortOrder);
    auto* cheats = canvas->gameObject()->AddComponent<CheatConfigUIBehaviour>();
    Transform* c = canvas->transform();
    // Placed directly on the canvas and not in the panel, so it remains available while the panel
    // is closed.
    cheats->openButton = KitButton("OpenButton", c, "DEV", UiFactory::kDanger, Anchors::TopRight(),
                                   Vec2(-95.0f, -340.0f), Vec2(140.0f, 96.0f), 40);

    Image* backdrop = nullptr;
    const UiFactory::Panel frame = Backdrop(backdrop, "CheatPanel", c, Vec2(960.0f, 1560.0f), "Developer");
    cheats->cheatPanel = backdrop->gameObject();
    Transform* p = frame.box->transform();
    cheats->cheatPanelInfoLabel = Text("InfoLabel", p, "v cheat", 36, kSoftInk, Anchors::Top(), Vec2(0.0f, -190.0f),
                                       Vec2(800.0f, 60.0f));
    // The input rows are 120 apart and 96 high, leaving 24 between them. The toggles below keep
    // the same step.
    cheats->levelInput = NumberInput("LevelInput", p, "Level", -290.0f);
    cheats->coinsInput = NumberInput("CoinsInput", p, "Coins", -410.0f);
    cheats->gemsInput = NumberInput("GemsInput", p, "Gems", -530.0f);
    cheats->ticketsInput = NumberInput("TicketsInput", p, "Tickets", -650.0f);
    cheats->unlockAllToggle = SwitchInput("UnlockAllToggle", p, "Unlock all items", -780.0f);
    cheats->fastEventsToggle = SwitchInput("FastEventsToggle", p, "Fast events", -900.0f);
    cheats->fasAssemblyToggle = SwitchInput("FastAssemblyToggle", p, "Fast assembly", -1020.0f);
    Label* message = Text("MessageLabel", p, "", 38, kError, Anchors::Top(), Vec2(0.0f, -1120.0f), Vec2(860.0f, 70.0f));
    // The text is empty for now and its length unknown, so it may shrink from 38 down to 22 to fit
    // the box.
    message->SetBestFit(true);
    message->SetBestFitSizes(22, 38);
    message->gameObject()->SetActive(false);
    cheats->cheatPanelMessageLabel = message;
    cheats->mediationDebuggerButton = KitButton("MediationDebuggerButton", p, "Ad debugger", UiFactory::kNavigate,
                                                Anchors::Bottom(), Vec2(-215.0f, 250.0f), Vec2(400.0f, 120.0f), 44);
    cheats->closeButton = KitButton("CloseButton", p, "Close", UiFactory::kDecline, Anchors::Bottom(),
                                    Vec2(215.0f, 250.0f), Vec2(400.0f, 120.0f), 44);
    cheats->applyButton = KitButton("ApplyButton", p, "Apply and restart", UiFactory::kGo, Anchors::Bottom(),
                                    Vec2(0.0f, 100.0f), Vec2(830.0f, 140.0f), 52);
    // Only the backdrop is hidden. The canvas has to stay active, as it carries both the behaviour
    // and the button that opens the panel.
    backdrop->gameObject()->SetActive(false);
    return cheats;
}

}  // namespace kestrel
