/*
 * Builds the top-level HUD canvas: haze, joystick, resource bars in two layouts, settings button,
 * keys, assembly bar, health bars and the fight prompt. Sprites are described in code and
 * registered by name before an image asks for them. The TopUIBehaviour is added to the canvas
 * early, and each helper then writes its widgets into that component's fields. Creation order is
 * also drawing order, so the full-screen joystick has to come before the buttons that must stay
 * above it. The keys, assembly, health and prompt groups start hidden, while both resource layouts
 * are left active.
 */
#include "game/content/hud/HudContent.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UI.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

// Translucent backing shared by the resource bars, the settings button and the key panel.
const Color kPanel{0.10f, 0.12f, 0.18f, 0.75f};
const Color kCoin{1.0f, 0.80f, 0.15f, 1.0f};
const Color kGem{0.35f, 0.85f, 0.45f, 1.0f};
const Color kTicket{0.95f, 0.45f, 0.55f, 1.0f};
const Color kKeyGold{1.0f, 0.85f, 0.2f, 1.0f};
const Color kKeyLocked{0.45f, 0.47f, 0.52f, 1.0f};

// The HUD's images are drawn white: their colours live in the sprites, so that the fades to
// opaque and the key bar's white reset keep every widget's look.
constexpr const char* kFogSprite = "hud_fog";
constexpr const char* kJoystickBaseSprite = "joystick_base";
constexpr const char* kJoystickHandleSprite = "joystick_handle";
constexpr const char* kBarSprite = "hud_bar";
constexpr const char* kPlusSprite = "hud_plus";
// Local names for the sprites that HudContent makes public, so that other HUDs can show the same
// icons.
constexpr const char* kCoinSprite = HudContent::kCoinSprite;
constexpr const char* kGemSprite = HudContent::kGemSprite;
constexpr const char* kTicketSprite = HudContent::kTicketSprite;
constexpr const char* kSettingsSprite = "hud_settings";
constexpr const char* kKeysPanelSprite = "hud_keys_panel";
constexpr const char* kKeySprite = "hud_key";
constexpr const char* kKeyActiveSprite = "hud_key_active";
constexpr const char* kTrackSprite = "hud_track";
constexpr const char* kAssemblyFillSprite = "hud_fill_assembly";
constexpr const char* kCharFillSprite = "hud_fill_char";
constexpr const char* kBossFillSprite = "hud_fill_boss";
constexpr const char* kHandSprite = "hud_hand";

// The widths come from TopUIBehaviour, whose code also slides the fills. Taking them from there
// keeps the distance of the slide equal to the track drawn here.
const Vec2 kAssemblyTrack{TopUIBehaviour::kAssemblyFillWidth, 56.0f};
const Vec2 kHealthTrack{TopUIBehaviour::kHealthFillWidth, 50.0f};

// A key lying on its side: the ring of the bow on the left, the bit hanging from the right end.
std::vector<Vec2> KeyOutline() {
    // Corners in order round the shape, as fractions of the sprite with y pointing up. The shaft
    // lies between 0.40 and 0.60, and the bit drops from it to 0.18 between x = 0.78 and 0.86.
    return {{0.05f, 0.35f}, {0.15f, 0.18f}, {0.33f, 0.18f}, {0.42f, 0.40f}, {0.78f, 0.40f},
            {0.78f, 0.18f}, {0.86f, 0.18f}, {0.86f, 0.40f}, {0.95f, 0.40f}, {0.95f, 0.60f},
            {0.42f, 0.60f}, {0.33f, 0.82f}, {0.15f, 0.82f}, {0.05f, 0.65f}};
}

// A fist with the index finger up and the thumb out to the left.
std::vector<Vec2> HandOutline() {
    // Fractions of the sprite, as for the key. The finger is the narrow part from x = 0.39 to
    // 0.56, rising from the fist at 0.52 to its tip at 0.97.
    return {{0.28f, 0.05f}, {0.72f, 0.05f}, {0.80f, 0.20f}, {0.80f, 0.45f}, {0.72f, 0.52f}, {0.56f, 0.52f},
            {0.56f, 0.90f}, {0.52f, 0.96f}, {0.47f, 0.97f}, {0.42f, 0.95f}, {0.39f, 0.90f}, {0.39f, 0.52f},
            {0.31f, 0.48f}, {0.18f, 0.38f}, {0.16f, 0.30f}, {0.22f, 0.26f}, {0.25f, 0.20f}};
}

// The HUD's images. A sprite another screen has registered already is left as it is.
void RegisterHudSprites() {
    using S = SpriteShape;
    const Color barFill = Color(0.05f, 0.06f, 0.10f, 0.85f);
    const Color translucentWhite = Color(1.0f, 1.0f, 1.0f, 0.9f);
    const SpriteDesc key{.shape = S::Polygon, .fill = kKeyLocked, .polygon = KeyOutline(), .nativeSize = Vec2(70.0f)};
    // Copied from the locked key so that outline and size agree: the active key is laid over the
    // locked one and has to cover it.
    SpriteDesc activeKey = key;
    activeKey.fill = kKeyGold;
    activeKey.outline = Color(0.75f, 0.5f, 0.05f, 1.0f);
    activeKey.outlineWidth = 3.0f;
    const SpriteDesc avatar{.shape = S::RoundedRect,
                            .fill = Color(0.35f, 0.55f, 0.85f, 1.0f),
                            .outline = Colors::White,
                            .outlineWidth = 5.0f,
                            .cornerRadius = 24.0f,
                            .glyph = "\xE2\x97\x89 \xE2\x97\x89",  // two round eyes
                            .glyphScale = 0.3f,
                            .nativeSize = Vec2(130.0f)};
    // The boss has the player's portrait in red; a change to the shared shape above reaches both.
    SpriteDesc bossAvatar = avatar;
    bossAvatar.fill = Color(0.80f, 0.25f, 0.25f, 1.0f);
    // A fill is a plain vertical gradient without corners or outline. The track around it supplies
    // the frame.
    auto barFillOf = [](const Color& top, const Color& bottom) {
        return SpriteDesc{.gradient = true, .gradientTop = top, .gradientBottom = bottom};
    };

    // Designated initialisers must follow the order in which SpriteDesc declares its fields, or
    // the table doesn't compile. Fields left out keep their defaults.
    const SpriteRecord sprites[] = {
        {kFogSprite, {.gradient = true, .gradientTop = Colors::White, .gradientBottom = Color(1.0f, 1.0f, 1.0f, 0.0f)}},
        // Both parts of the joystick have a dark edge, so they read on a light road.
        {kJoystickBaseSprite,
         {.shape = S::Ring,
          .fill = Color(1.0f, 1.0f, 1.0f, 0.55f),
          .outline = Color(0.1f, 0.12f, 0.2f, 0.6f),
          .outlineWidth = 5.0f,
          .innerRatio = 0.78f,
          .nativeSize = Vec2(260.0f)}},
        {kJoystickHandleSprite,
         {.shape = S::Circle,
          .fill = Color(1.0f, 1.0f, 1.0f, 0.9f),
          .outline = Color(0.1f, 0.12f, 0.2f, 0.7f),
          .outlineWidth = 6.0f,
          .nativeSize = Vec2(120.0f)}},
        {kBarSprite, SpriteDesc::RoundedRect(kPanel, 40.0f, Vec2(300.0f, 80.0f))},
        {kPlusSprite,
         {.shape = S::Circle,
          .fill = Color(0.30f, 0.80f, 0.35f, 1.0f),
          .glyph = "+",
          .glyphScale = 0.8f,
          .nativeSize = Vec2(60.0f)}},
        {kCoinSprite,
         {.shape = S::Circle,
          .fill = kCoin,
          .outline = Color(0.80f, 0.55f, 0.05f, 1.0f),
          .outlineWidth = 6.0f,
          .nativeSize = Vec2(60.0f)}},
        {kGemSprite,
         {.shape = S::Polygon,
          .fill = kGem,
          .outline = Color(0.15f, 0.55f, 0.25f, 1.0f),
          .outlineWidth = 4.0f,
          .polygon = {{0.5f, 0.05f}, {0.95f, 0.6f}, {0.75f, 0.9f}, {0.25f, 0.9f}, {0.05f, 0.6f}},
          .nativeSize = Vec2(60.0f)}},
        {kTicketSprite,
         {.shape = S::RoundedRect,
          .fill = kTicket,
          .cornerRadius = 10.0f,
          .glyph = "T",
          .nativeSize = Vec2(60.0f, 44.0f)}},
        {kSettingsSprite,
         {.shape = S::RoundedRect,
          .fill = kPanel,
          .cornerRadius = 30.0f,
          .glyph = "\xE2\x9A\x99",  // a gear
          .glyphScale = 0.7f,
          .nativeSize = Vec2(110.0f)}},
        {kKeysPanelSprite, SpriteDesc::RoundedRect(kPanel, 30.0f, Vec2(300.0f, 90.0f))},
        {kKeySprite, key},
        {kKeyActiveSprite, activeKey},
        {kTrackSprite,
         {.shape = S::RoundedRect,
          .fill = barFill,
          .outline = translucentWhite,
          .outlineWidth = 4.0f,
          .cornerRadius = 12.0f,
          .nativeSize = Vec2(300.0f, 50.0f)}},
        {kAssemblyFillSprite, barFillOf(Color(0.45f, 0.85f, 1.0f, 1.0f), Color(0.10f, 0.45f, 0.95f, 1.0f))},
        {kCharFillSprite, barFillOf(Color(0.55f, 1.0f, 0.45f, 1.0f), Color(0.15f, 0.70f, 0.20f, 1.0f))},
        {kBossFillSprite, barFillOf(Color(1.0f, 0.50f, 0.40f, 1.0f), Color(0.85f, 0.12f, 0.10f, 1.0f))},
        {HudContent::kCharRobotAvatarSprite, avatar},
        {HudContent::kBossRobotAvatarSprite, bossAvatar},
        {kHandSprite,
         {.shape = S::Polygon,
          .fill = Colors::White,
          .outline = Color(0.15f, 0.17f, 0.22f, 1.0f),
          .outlineWidth = 6.0f,
          .polygon = HandOutline(),
          .nativeSize = Vec2(160.0f)}},
    };
    SpriteRegistry::Current().RegisterAll(sprites, /*keepExisting=*/true);
}

// Creates a white image, so the sprite shows in its own colours. Touches are ignored unless asked
// for; only the resource bars and the settings button ask, and the other images let them through.
Image* SpriteImage(const std::string& name, Transform* parent, const char* sprite, const Anchors& anchors,
                   const Vec2& position, const Vec2& size, bool catchesTouches = false) {
    Image* image = UiFactory::CreateImage(name, parent, Colors::White, anchors, position, size);
    image->SetSprite(sprite);
    image->SetRaycastTarget(catchesTouches);
    return image;
}

// One resource bar: a button (it opens the shop) with the icon, the amount and a plus sign.
struct ResourceBar {
    Button* button;
    Image* icon;
    Label* amount;
};

// Builds one bar and returns the parts that the behaviour needs. The bar's own image catches the
// touches for its button, while the icon, the amount and the plus sign lie on top without taking
// them.
ResourceBar BuildResourceBar(const std::string& name, Transform* parent, const Vec2& position, const char* iconSprite) {
    Image* bar = SpriteImage(name, parent, kBarSprite, Anchors::TopLeft(), position, Vec2(300.0f, 80.0f), true);
    auto* button = bar->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(bar);
    // The bars keep their look when the level turns their buttons off.
    button->SetTransition(SelectableTransition::None);
    Transform* t = bar->transform();
    Image* icon = SpriteImage("Icon", t, iconSprite, Anchors::Left(), Vec2(40.0f, 0.0f), Vec2(60.0f));
    // The icons differ in shape: the ticket is 60 by 44 and must not be stretched to the square.
    icon->SetPreserveAspect(true);
    // Stretched to the bar but 150 units narrower and moved 5 to the right. On a 300-unit bar the
    // amount covers 80 to 230, between the icon, which ends at 70, and the plus, which starts at
    // 240.
    Label* amount = UiFactory::CreateLabel("Amount", t, "0", 44, Colors::White, Anchors::Stretch(), Vec2(5.0f, 0.0f),
                                           Vec2(-150.0f, 0.0f));
    SpriteImage("Plus", t, kPlusSprite, Anchors::Right(), Vec2(-36.0f, 0.0f), Vec2(48.0f));
    return {button, icon, amount};
}

// The three bars of one layout, their buttons added to the HUD's lists.
void BuildBarsLayout(TopUIBehaviour* top, Transform* layout, const Vec2 (&positions)[3], bool horizontal) {
    // The positions are given in the order coins, gems, tickets.
    const ResourceBar coins = BuildResourceBar("CoinsBar", layout, positions[0], kCoinSprite);
    const ResourceBar gems = BuildResourceBar("GemsBar", layout, positions[1], kGemSprite);
    const ResourceBar tickets = BuildResourceBar("TicketsBar", layout, positions[2], kTicketSprite);
    // Both layouts add to the same lists, so one pass over a list reaches a resource's button in
    // either layout.
    top->coinsBarButtons.push_back(coins.button);
    top->gemsBarButtons.push_back(gems.button);
    top->ticketsBarButtons.push_back(tickets.button);
    // The labels, unlike the buttons, have a separate field per layout. Build therefore calls this
    // once with true and once with false; leaving one out would leave its labels unset.
    if (horizontal) {
        top->coinsLabelHorizontal = coins.amount;
        top->gemsLabelHorizontal = gems.amount;
        top->ticketsLabelHorizontal = tickets.amount;
        // The fly-ins of the other screens land on the horizontal bars' icons.
        top->coinIcon = coins.icon;
        top->gemIcon = gems.icon;
        top->ticketIcon = tickets.icon;
    } else {
        top->coinsLabelVertical = coins.amount;
        top->gemsLabelVertical = gems.amount;
        top->ticketsLabelVertical = tickets.amount;
    }
}

// A bar that fills by sliding: the track clips the fill, which the layout puts just outside
// the track, on the side `emptySide` (-1 left, +1 right).
Image* BuildSlidingBar(const std::string& name, Transform* parent, const Vec2& position, const Vec2& size,
                       const char* fillSprite, float emptySide) {
    Image* track = SpriteImage(name, parent, kTrackSprite, Anchors::Center(), position, size);
    // Clips the fill to the track, without which an empty bar would show its fill beside the
    // frame.
    track->gameObject()->AddComponent<RectMask>();
    // The fill is 8 units smaller than the track, which leaves a 4-unit rim when it is centred. At
    // the start it is a full track width away: with a 300-unit track and an empty side of -1 its
    // right edge is at -300 + 146 = -154, just past the track's edge at -150.
    Image* fill = SpriteImage("Fill", track->transform(), fillSprite, Anchors::Center(), Vec2(emptySide * size.x, 0.0f),
                              size - Vec2(8.0f));
    // Returns the fill and not the track, because the fill is the part that slides.
    return fill;
}

// Builds the progress bar for the robot's assembly, which fills from the left, and leaves it
// hidden.
void BuildAssemblyBar(TopUIBehaviour* top, Transform* root) {
    RectTransform* container = UiFactory::CreateElement("AssemblyBar", root, Anchors::Top(), Vec2(0.0f, -480.0f),
                                                        Vec2(860.0f, 130.0f));
    Transform* t = container->transform();
    SpriteImage("RobotIcon", t, HudContent::kCharRobotAvatarSprite, Anchors::Center(), Vec2(-335.0f, 0.0f),
                Vec2(100.0f));
    top->assemblyBarFill =
        BuildSlidingBar("Track", t, Vec2(50.0f, 0.0f), kAssemblyTrack, kAssemblyFillSprite, -1.0f)->gameObject();
    // The label is a sibling of the track, not its child, so the mask doesn't clip it. Being
    // created later, it is drawn over the fill.
    Label* label = UiFactory::CreateLabel("Label", t, "0%", 46, Colors::White, Anchors::Center(), Vec2(50.0f, 0.0f),
                                          Vec2(300.0f, 60.0f));
    label->SetBold(true);
    top->assemblyBarLabel = label;
    top->assemblyBarContainer = container->gameObject();
    container->gameObject()->SetActive(false);
}

void BuildHealthBars(TopUIBehaviour* top, Transform* root) {
    RectTransform* container = UiFactory::CreateElement("HealthBars", root, Anchors::Top(), Vec2(0.0f, -330.0f),
                                                        Vec2(1040.0f, 160.0f));
    Transform* t = container->transform();
    // The player's robot on the left, its bar emptying towards its portrait; the boss mirrored.
    top->charRobotAvatar = SpriteImage("CharRobotAvatar", t, HudContent::kCharRobotAvatarSprite, Anchors::Center(),
                                       Vec2(-450.0f, 0.0f), Vec2(130.0f));
    top->charRobotAvatar->SetPreserveAspect(true);
    // An empty side of -1 hides the fill to the left, towards the player's portrait. The boss bar
    // below passes 1 and empties to the right, so both bars drain away from the "VS" in the
    // middle.
    top->charBarFill =
        BuildSlidingBar("CharBar", t, Vec2(-230.0f, 0.0f), kHealthTrack, kCharFillSprite, -1.0f)->gameObject();
    Label* versus = UiFactory::CreateLabel("Versus", t, "VS", 50, Colors::White, Anchors::Center(), Vec2(0.0f),
                                           Vec2(140.0f, 80.0f));
    versus->SetBold(true);
    top->bossBarFill =
        BuildSlidingBar("BossBar", t, Vec2(230.0f, 0.0f), kHealthTrack, kBossFillSprite, 1.0f)->gameObject();
    top->bossRobotAvatar = SpriteImage("BossRobotAvatar", t, HudContent::kBossRobotAvatarSprite, Anchors::Center(),
                                       Vec2(450.0f, 0.0f), Vec2(130.0f));
    top->bossRobotAvatar->SetPreserveAspect(true);
    top->healthBarsContainer = container->gameObject();
    container->gameObject()->SetActive(false);
}

// Builds the prompt to start the fight. It has no touch target of its own: plate and hand let the
// tap through to what lies below.
void BuildTapToFight(TopUIBehaviour* top, Transform* root) {
    RectTransform* container = UiFactory::CreateElement("TapToFight", root, Anchors::Center(), Vec2(0.0f, -150.0f),
                                                        Vec2(700.0f, 360.0f));
    Transform* t = container->transform();
    Image* plate = SpriteImage("Plate", t, kBarSprite, Anchors::Top(), Vec2(0.0f, -50.0f), Vec2(560.0f, 100.0f));
    Label* label = UiFactory::CreateLabel("Label", plate->transform(), "Tap to fight!", 60, Colors::White,
                                          Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
    label->SetBold(true);
    // The hand is kept separately from its container, and as a sibling of the plate it can move
    // without taking the text along.
    top->tapToFightHand =
        SpriteImage("Hand", t, kHandSprite, Anchors::Center(), Vec2(0.0f, -60.0f), Vec2(200.0f))->gameObject();
    top->tapToFightContainer = container->gameObject();
    container->gameObject()->SetActive(false);
}

void BuildKeysBar(TopUIBehaviour* top, Transform* root) {
    Image* keys = SpriteImage("KeysBar", root, kKeysPanelSprite, Anchors::Top(), Vec2(0.0f, -210.0f),
                              Vec2(300.0f, 90.0f));
    top->keysBarContainer = keys->gameObject();
    // Pointers to the three separate fields let one loop fill them in order.
    Ref<GameObject>* keyRefs[] = {&top->key1Active, &top->key2Active, &top->key3Active};
    for (int i = 0; i < 3; ++i) {
        // Centres at -90, 0 and 90. With keys 70 wide this leaves 20 units between them and 25 to
        // the panel's ends.
        const Vec2 at(-90.0f + 90.0f * static_cast<float>(i), 0.0f);
        const std::string name = "Key" + std::to_string(i + 1);
        // The grey key stays underneath, with the golden one at the same place on top. Switching
        // the golden object on or off is enough to change the look. All three are left on here,
        // inside a panel that is itself hidden.
        SpriteImage(name, keys->transform(), kKeySprite, Anchors::Center(), at, Vec2(70.0f));
        *keyRefs[i] = SpriteImage(name + "Active", keys->transform(), kKeyActiveSprite, Anchors::Center(), at,
                                  Vec2(70.0f))
                          ->gameObject();
    }
    keys->gameObject()->SetActive(false);
}

}  // namespace

// Creates the whole HUD and returns its behaviour. The joystick goes back through the reference
// parameter, which is overwritten whatever it held before.
TopUIBehaviour* HudContent::Build(int sortOrder, Joystick*& joystick) {
    // Lives until the function returns, so the entire HUD is built within this scope. It must stay
    // the first statement.
    Engine::ConstructionScope scope;
    RegisterHudSprites();
    Canvas* canvas = UiFactory::CreateCanvas("TopUI", sortOrder);
    Transform* root = canvas->transform();
    // Added before the widgets because the helpers below write straight into its fields.
    auto* top = canvas->gameObject()->AddComponent<TopUIBehaviour>();

    // Haze over the far end of the track: the upper part of the screen, fading out downwards.
    Image* fog = UiFactory::CreateImage("Fog", root, Color(1.0f, 1.0f, 1.0f, 0.0f),
                                        Anchors{{0.0f, 0.74f}, {1.0f, 1.0f}}, Vec2(0.0f), Vec2(0.0f));
    // The image covers the top 26% of the screen through its anchors and starts with an alpha of
    // 0, so no haze shows until its colour is changed.
    fog->SetSprite(kFogSprite);
    fog->SetRaycastTarget(false);
    top->fog = fog;

    // The stick covers the screen, under the bars and buttons drawn after it. An invisible
    // graphic makes it catch touches before the level's 3D objects do; the character hides it in
    // the lobby, where the garage takes the touches.
    joystick = UI::CreateJoystick(root, "Joystick", kJoystickBaseSprite, kJoystickHandleSprite);
    // This image is separate from the stick's own graphics. An alpha of 0 hides it, but as a
    // raycast target it still receives touches.
    auto* area = joystick->gameObject()->AddComponent<Image>();
    area->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    area->SetRaycastTarget(true);
    joystick->SetShowsOnlyWhileHeld(true);

    // Both layouts keep the bars below the top inset that notches take (90 reference units).
    RectTransform* horizontal = UiFactory::CreateElement("HorizontalBars", root, Anchors::StretchTop(),
                                                         Vec2(0.0f, -140.0f), Vec2(0.0f, 100.0f));
    top->horizontalBarsLayout = horizontal->gameObject();
    // Bars 300 wide at steps of 320 leave gaps of 20. The column below has the same gap, with bars
    // 80 high at steps of 100.
    const Vec2 inARow[3] = {{190.0f, -50.0f}, {510.0f, -50.0f}, {830.0f, -50.0f}};
    BuildBarsLayout(top, horizontal->transform(), inARow, true);

    RectTransform* vertical = UiFactory::CreateElement("VerticalBars", root, Anchors::TopLeft(), Vec2(200.0f, -240.0f),
                                                       Vec2(320.0f, 300.0f));
    top->verticalBarsLayout = vertical->gameObject();
    const Vec2 inAColumn[3] = {{160.0f, -50.0f}, {160.0f, -150.0f}, {160.0f, -250.0f}};
    // The second call completes the vertical labels. The fly-in icons were set by the horizontal
    // call and aren't touched again.
    BuildBarsLayout(top, vertical->transform(), inAColumn, false);

    // Created after the joystick, so that it lies above the stick's full-screen touch area and
    // receives its own taps.
    Image* settings = SpriteImage("SettingsButton", root, kSettingsSprite, Anchors::TopRight(), Vec2(-80.0f, -210.0f),
                                  Vec2(110.0f), true);
    auto* settingsButton = settings->gameObject()->AddComponent<Button>();
    settingsButton->SetTargetGraphic(settings);
    top->settingsButton = settingsButton;

    // These groups come last and are drawn over the bars. Each helper hides its group once it is
    // built.
    BuildKeysBar(top, root);
    BuildAssemblyBar(top, root);
    BuildHealthBars(top, root);
    BuildTapToFight(top, root);
    return top;
}

}  // namespace kestrel
