/*
 * Assembles the events lobby: a screen under the given canvas, and a separate 3D set with its own
 * camera and three mannequins. Build registers the sprites first, loads the configs, then fills
 * the screen and the set, storing pointers to the parts in the lobby behaviour, which is the link
 * between the two. Slot index ties a mannequin to its price and its price tag, although the tag
 * lives on the screen and the figure in the set. Screen, set and transition cover all start
 * switched off, each on its own object, so each has to be switched on separately.
 */
#include "game/content/screens/EventsLobbyContent.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/behaviours/ui/TopUIBehaviour.h"
#include "game/behaviours/ui/events/EventPrizeUIBehaviour.h"
#include "game/behaviours/ui/events/EventsLobbyUIBehaviour.h"
#include "game/behaviours/ui/events/MannequinForEventsLobbyBehaviour.h"
#include "game/configs/ConfigLoader.h"
#include "game/content/hud/HudContent.h"
#include "game/content/screens/MannequinContent.h"
#include "game/utils/UiFactory.h"

namespace kestrel {
namespace {

// Keys into the sprite registry. RegisterSprites defines the look behind each, and the builders
// below refer to the sprites by these names alone.
constexpr const char* kCellSprite = "events_lobby_cell";
constexpr const char* kReceivedSprite = "events_lobby_received";
constexpr const char* kSelectorSprite = "events_lobby_selector";
constexpr const char* kArrowLeftSprite = "events_lobby_arrow_left";
constexpr const char* kArrowRightSprite = "events_lobby_arrow_right";
constexpr const char* kPlaySprite = "events_lobby_play";
constexpr const char* kTicketSprite = "events_lobby_ticket";
constexpr const char* kVideoSprite = "events_lobby_video";
constexpr const char* kLoaderSprite = "events_lobby_loader";
constexpr const char* kBackdropSprite = "events_lobby_backdrop";
constexpr const char* kRibbonSprite = "events_lobby_ribbon";
// The top of the screen the HUD's row of resource bars takes in the events layout.
constexpr float kBarsRowHeight = 200.0f;

constexpr Color kInk{0.10f, 0.14f, 0.30f, 1.0f};
constexpr Color kGold{1.0f, 0.80f, 0.15f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The set: the camera looks at the middle mannequin from the front and a little above; the
// side slots stand back so the carousel reads as a turn.
constexpr float kFigureFloor = 1.15f;  // the mannequins' parent stands this high above the floor
// With the 10 degree pitch, the view drops about 1.34 over the 7.6 to the middle slot and so meets
// it near y 1.56, around the middle of the figure's height rather than its feet. Move one of the
// two and the other needs adjusting.
constexpr Vec3 kCameraAt{0.0f, 2.9f, -7.6f};
constexpr float kCameraPitch = 10.0f;
// The slots are local to a group raised by kFigureFloor, so the negative y cancels that lift and
// puts each mannequin's origin at height 0 of the set. The side slots are 1.5 further from the
// camera.
constexpr std::array<Vec3, 3> kSlots = {Vec3(-1.45f, -kFigureFloor, 1.5f), Vec3(0.0f, -kFigureFloor, 0.0f),
                                        Vec3(1.45f, -kFigureFloor, 1.5f)};
// Read by the same index as kSlots and kSlotNames, so the three arrays must keep one order: left
// costs coins, middle is free, right takes a video. BuildSet selects the free one, which makes the
// middle slot the starting choice.
constexpr std::array<SuitPrice, 3> kPrices = {SuitPrice::Coins, SuitPrice::Free, SuitPrice::RewardedVideo};
constexpr std::array<const char*, 3> kSlotNames = {"Mannequin_Left", "Mannequin_Middle", "Mannequin_Right"};

void RegisterSprites() {
    SpriteRegistry& sprites = SpriteRegistry::Current();
    // One key stands for the whole group: if the cell is present, the rest are taken as registered
    // too. A new sprite belongs below this line, and the check is made against the current
    // registry, so a different registry is filled again.
    if (sprites.Has(kCellSprite)) return;
    using S = SpriteShape;
    SpriteDesc cell{.shape = S::RoundedRect,
                    .outline = Color(1.0f, 1.0f, 1.0f, 0.9f),
                    .outlineWidth = 5.0f,
                    .gradient = true,
                    .gradientTop = Color(0.30f, 0.42f, 0.80f, 1.0f),
                    .gradientBottom = Color(0.16f, 0.22f, 0.52f, 1.0f),
                    .cornerRadius = 30.0f,
                    .nativeSize = Vec2(170.0f, 190.0f)};
    sprites.Register(kCellSprite, cell);
    // Starts as a copy of the cell, so outline, corners and size stay identical and the received
    // state covers the plain background exactly. Later changes to the cell's shape carry over; the
    // gradient and the check mark are its own.
    SpriteDesc received = cell;
    received.gradientTop = Color(0.45f, 0.85f, 0.40f, 1.0f);
    received.gradientBottom = Color(0.20f, 0.58f, 0.22f, 1.0f);
    received.glyph = "\xE2\x9C\x93";  // a check mark
    received.glyphScale = 0.45f;
    received.glyphColor = Color(1.0f, 1.0f, 1.0f, 0.35f);
    sprites.Register(kReceivedSprite, received);
    // A clear fill leaves just the gold frame. At 200 x 220 it stands out 15 units on each side of
    // the 170 x 190 cell, so it stays visible around the cell's background.
    sprites.Register(kSelectorSprite, {.shape = S::RoundedRect,
                                       .fill = Colors::Clear,
                                       .outline = kGold,
                                       .outlineWidth = 10.0f,
                                       .cornerRadius = 38.0f,
                                       .nativeSize = Vec2(200.0f, 220.0f)});
    SpriteDesc arrow{.shape = S::Triangle,
                     .fill = kWhite,
                     .outline = Color(0.05f, 0.20f, 0.45f, 1.0f),
                     .outlineWidth = 6.0f,
                     .rotation = 90.0f,
                     .nativeSize = Vec2(100.0f)};
    sprites.Register(kArrowLeftSprite, arrow);
    // One descriptor is edited between registrations, so order matters: the play sign comes after
    // the turn to -90 degrees and inherits the right-pointing shape, changing the outline colour
    // alone.
    arrow.rotation = -90.0f;
    sprites.Register(kArrowRightSprite, arrow);
    arrow.outline = Color(0.08f, 0.35f, 0.10f, 1.0f);
    sprites.Register(kPlaySprite, arrow);
    SpriteDesc ticket = SpriteDesc::RoundedRect(Color(1.0f, 0.45f, 0.65f, 1.0f), 12.0f, Vec2(90.0f, 66.0f));
    ticket.outline = Color(0.55f, 0.12f, 0.30f, 1.0f);
    ticket.outlineWidth = 4.0f;
    ticket.glyph = "T";
    sprites.Register(kTicketSprite, ticket);
    SpriteDesc video = SpriteDesc::RoundedRect(Color(0.95f, 0.30f, 0.25f, 1.0f), 14.0f, Vec2(90.0f, 66.0f));
    video.outline = Color(0.50f, 0.08f, 0.06f, 1.0f);
    video.outlineWidth = 4.0f;
    video.glyph = "\xE2\x96\xB6";  // a play sign
    video.glyphScale = 0.55f;
    sprites.Register(kVideoSprite, video);
    sprites.Register(kLoaderSprite, {.shape = S::Ring,
                                     .fill = kWhite,
                                     .innerRatio = 0.6f,
                                     .glyph = "\xE2\x80\xA2",  // the dot that shows the turn
                                     .glyphColor = kGold,
                                     .glyphScale = 0.9f,
                                     .nativeSize = Vec2(80.0f)});
    sprites.Register(kBackdropSprite, {.shape = S::Rect,
                                       .gradient = true,
                                       .gradientTop = Color(0.16f, 0.10f, 0.38f, 1.0f),
                                       .gradientBottom = Color(0.46f, 0.30f, 0.78f, 1.0f),
                                       .nativeSize = Vec2(64.0f, 128.0f)});
    // The polygon's points are fractions of the sprite's size. The points at x 0.07 and 0.93, half
    // way up, cut a notch into each end and give the swallowtail shape.
    sprites.Register(
        kRibbonSprite,
        {.shape = S::Polygon,
         .outline = Color(1.0f, 1.0f, 1.0f, 0.9f),
         .outlineWidth = 5.0f,
         .gradient = true,
         .gradientTop = Color(1.0f, 0.62f, 0.22f, 1.0f),
         .gradientBottom = Color(0.88f, 0.32f, 0.10f, 1.0f),
         .polygon = {{0.0f, 0.12f}, {0.07f, 0.5f}, {0.0f, 0.88f}, {1.0f, 0.88f}, {0.93f, 0.5f}, {1.0f, 0.12f}},
         .nativeSize = Vec2(900.0f, 170.0f)});
}

// Icons keep their proportions inside the given size and take no touches, so one lying on a button
// does not catch the press meant for the button.
Image* Icon(const std::string& name, Transform* parent, const char* sprite, const Anchors& anchors,
            const Vec2& position, const Vec2& size) {
    Image* image = UiFactory::CreateImage(name, parent, kWhite, anchors, position, size);
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// The position is an offset from the parent's centre, and the text is centred in the box. Like
// icons, captions let touches through.
Label* Caption(const std::string& name, Transform* parent, const std::string& text, int size, const Vec2& position,
               const Vec2& box) {
    Label* label = UiFactory::CreateLabel(name, parent, text, size, kWhite, Anchors::Center(), position, box);
    label->SetAlignment(TextAlignment::MiddleCenter);
    UiFactory::StyleTitle(label, 4.0f);
    label->SetRaycastTarget(false);
    return label;
}

// A start button: a pill with an icon on its left and the caption beside it.
Button* StartButton(const std::string& name, Transform* parent, const std::string& caption, const Color& color) {
    // The position and size are fixed here, so the three start buttons lie on the same spot. They
    // are meant to be shown one at a time; BuildButtons leaves the free one on and switches the
    // other two off.
    Button* button = UiFactory::CreateButton(name, parent, caption, color, Anchors::Bottom(), Vec2(0.0f, 400.0f),
                                             Vec2(600.0f, 170.0f));
    if (Label* label = button->GetComponentInChildren<Label>(true)) {
        label->SetFontSize(64);
        // Makes room for the icon: the label loses 220 of the 600 units and its centre moves 50 to
        // the right. It then runs from 160 to 540 across the button, leaving the left end free.
        label->rectTransform()->SetAnchoredPosition(Vec2(50.0f, 0.0f));
        label->rectTransform()->SetSizeDelta(Vec2(-220.0f, 0.0f));
    }
    return button;
}

// Builds one cell of the prize row, index 0 to 4. The parts are made from back to front: frame,
// background, received cover, then icons and texts, so the cover hides the plain background but
// not the prize.
EventPrizeUIBehaviour* PrizeCell(int index, Transform* row, const ShopItemConfigs& items) {
    // Five cells centred on the row: x is -380, -190, 0, 190 and 380. With cells 170 wide that
    // leaves 20 between neighbours, and the outer frames reach 480, inside the row's half-width of
    // 490. A sixth cell would not fit.
    const float x = -380.0f + 190.0f * static_cast<float>(index);
    RectTransform* root = UiFactory::CreateElement("Prize_" + std::to_string(index + 1), row, Anchors::Center(),
                                                   Vec2(x, 0.0f), Vec2(170.0f, 190.0f));
    auto* cell = root->gameObject()->AddComponent<EventPrizeUIBehaviour>();
    cell->shopItemConfigs = items;
    Transform* t = root->transform();
    cell->selector =
        Icon("Selector", t, kSelectorSprite, Anchors::Center(), Vec2(0.0f), Vec2(200.0f, 220.0f))->gameObject();
    cell->backgroundContainer =
        Icon("Background", t, kCellSprite, Anchors::Center(), Vec2(0.0f), Vec2(170.0f, 190.0f))->gameObject();
    cell->prizeReceivedContainer =
        Icon("Received", t, kReceivedSprite, Anchors::Center(), Vec2(0.0f), Vec2(170.0f, 190.0f))->gameObject();
    cell->gemIcon = Icon("GemIcon", t, HudContent::kGemSprite, Anchors::Center(), Vec2(0.0f, 30.0f), Vec2(90.0f));
    cell->coinIcon = Icon("CoinIcon", t, HudContent::kCoinSprite, Anchors::Center(), Vec2(0.0f, 30.0f), Vec2(90.0f));
    // Made without Icon because no sprite is known yet; the object is switched off below, so the
    // blank white image does not show.
    Image* item = UiFactory::CreateImage("ItemIcon", t, kWhite, Anchors::Center(), Vec2(0.0f, 0.0f), Vec2(140.0f));
    item->SetPreserveAspect(true);
    item->SetRaycastTarget(false);
    cell->itemPrize = item;
    cell->label = Caption("Label", t, "0", 42, Vec2(0.0f, -52.0f), Vec2(160.0f, 60.0f));
    // The font shrinks from 42 down to 26 when an amount is too wide for the 160 unit box.
    cell->label->SetBestFit(true);
    cell->label->SetBestFitSizes(26, 42);
    // The stage number counts from 1, as the object names do, and sits in the cell's upper left
    // corner.
    Caption("Stage", t, std::to_string(index + 1), 30, Vec2(-58.0f, 68.0f), Vec2(44.0f, 44.0f));
    cell->selector->SetActive(false);
    cell->prizeReceivedContainer->SetActive(false);
    item->gameObject()->SetActive(false);
    return cell;
}

void BuildPrizes(EventsLobbyUIBehaviour* lobby, Transform* root, const ShopItemConfigs& items) {
    RectTransform* row = UiFactory::CreateElement("Prizes", root, Anchors::Top(), Vec2(0.0f, -560.0f),
                                                  Vec2(980.0f, 240.0f));
    // The lobby keeps the cells in stage order, so its array needs room for at least five.
    for (int i = 0; i < 5; ++i)
        lobby->prizesUIBehaviours[static_cast<std::size_t>(i)] = PrizeCell(i, row->transform(), items);
    lobby->prizesContainerDontDieMode = row->gameObject();

    // Survival has no prize row: its rewards are the kills' coins and gems and a bonus a wave.
    Image* survival = UiFactory::CreateImage("SurvivalPrizes", root, Color(0.10f, 0.12f, 0.30f, 0.78f), Anchors::Top(),
                                             Vec2(0.0f, -540.0f), Vec2(900.0f, 170.0f));
    survival->SetSprite(UiFactory::kPanelSprite);
    Transform* s = survival->transform();
    Icon("CoinIcon", s, HudContent::kCoinSprite, Anchors::Left(), Vec2(90.0f, 0.0f), Vec2(90.0f));
    Icon("GemIcon", s, HudContent::kGemSprite, Anchors::Left(), Vec2(190.0f, 0.0f), Vec2(90.0f));
    Label* line = Caption("Label", s, "Coins and gems for every kill,\na bonus after every wave", 38,
                          Vec2(110.0f, 0.0f), Vec2(620.0f, 140.0f));
    line->SetBestFit(true);
    line->SetBestFitSizes(24, 38);
    lobby->prizesContainerSurvivalMode = survival->gameObject();
    // Both prize containers take about the same place near the top, so one must be off while the
    // other is on. The row stays on at the start, in keeping with the title text Build sets.
    survival->gameObject()->SetActive(false);
}

void BuildButtons(EventsLobbyUIBehaviour* lobby, Transform* root) {
    // Both arrows share size, height and style and differ in name, sprite and side. The caption is
    // empty because the picture is a separate icon on top of the button.
    auto arrow = [root](const std::string& name, const char* sprite, float x) {
        Button* b = UiFactory::CreateButton(name, root, "", UiFactory::kNavigate, Anchors::Center(), Vec2(x, -40.0f),
                                            Vec2(150.0f, 150.0f));
        Icon("Arrow", b->transform(), sprite, Anchors::Center(), Vec2(0.0f), Vec2(70.0f));
        return b;
    };
    lobby->leftArrowButton = arrow("LeftArrowButton", kArrowLeftSprite, -430.0f);
    lobby->rightArrowButton = arrow("RightArrowButton", kArrowRightSprite, 430.0f);

    Button* free = StartButton("StartForFreeButton", root, "PLAY", UiFactory::kGo);
    Icon("PlayIcon", free->transform(), kPlaySprite, Anchors::Left(), Vec2(95.0f, 0.0f), Vec2(80.0f));
    lobby->startForFreeButton = free;

    // The amount is plain text here and again in PriceTag, so a new price has to be entered in
    // both places to keep the button and the tag in agreement.
    Button* coins = StartButton("StartForCoinsButton", root, "500", UiFactory::kGo);
    Icon("CoinIcon", coins->transform(), HudContent::kCoinSprite, Anchors::Left(), Vec2(95.0f, 0.0f), Vec2(90.0f));
    lobby->startForCoinsButton = coins;

    Button* reward = StartButton("StartForRewardButton", root, "PLAY", UiFactory::kReward);
    Transform* r = reward->transform();
    // The three icons take the same spot on the button and are stored as separate objects, so that
    // one of them can be shown in place of the others.
    lobby->startForRewardButtonIcons.ticket =
        Icon("TicketIcon", r, kTicketSprite, Anchors::Left(), Vec2(100.0f, 0.0f), Vec2(100.0f, 74.0f))->gameObject();
    lobby->startForRewardButtonIcons.video =
        Icon("VideoIcon", r, kVideoSprite, Anchors::Left(), Vec2(100.0f, 0.0f), Vec2(100.0f, 74.0f))->gameObject();
    lobby->startForRewardButtonIcons.loader =
        Icon("LoaderIcon", r, kLoaderSprite, Anchors::Left(), Vec2(100.0f, 0.0f), Vec2(80.0f))->gameObject();
    lobby->startForRewardButton = reward;
    // The free button stays on because the suit selected at the start, in the middle slot, is the
    // free one.
    coins->gameObject()->SetActive(false);
    reward->gameObject()->SetActive(false);

    Button* back = UiFactory::CreateButton("BackButton", root, "Back", UiFactory::kDecline, Anchors::Bottom(),
                                           Vec2(0.0f, 200.0f), Vec2(380.0f, 140.0f));
    if (Label* label = back->GetComponentInChildren<Label>(true)) label->SetFontSize(52);
    lobby->backButton = back;
}

// The price of a suit under its mannequin: a dark pill with the currency and the amount.
RectTransform* PriceTag(Transform* tags, SuitPrice price) {
    const char* names[] = {"Free", "Coins", "Video"};
    // The price's numeric value indexes both arrays, so their order has to follow SuitPrice: 0
    // free, 1 coins, 2 video. A new price needs an entry in each, or the lookup runs past the end.
    const std::size_t n = static_cast<std::size_t>(price);
    // Anchored to the lower left corner at offset zero, so a position set later is measured from
    // that corner of the tag layer. The tag is switched off below and gets no place of its own
    // here.
    Image* pill = UiFactory::CreateImage(names[n], tags, Color(0.10f, 0.12f, 0.30f, 0.85f), Anchors::BottomLeft(),
                                         Vec2(0.0f), Vec2(250.0f, 80.0f));
    pill->SetSprite(UiFactory::kPanelSprite);
    pill->SetRaycastTarget(false);
    Transform* t = pill->transform();
    const char* text[] = {"FREE", "500", "VIDEO"};
    const bool icon = price != SuitPrice::Free;
    if (price == SuitPrice::Coins)
        Icon("CoinIcon", t, HudContent::kCoinSprite, Anchors::Left(), Vec2(45.0f, 0.0f), Vec2(56.0f));
    if (price == SuitPrice::RewardedVideo)
        Icon("VideoIcon", t, kVideoSprite, Anchors::Left(), Vec2(50.0f, 0.0f), Vec2(66.0f, 48.0f));
    // With an icon the text box narrows from 220 to 160 and moves 30 to the right, running from
    // -50 to 110 in a pill that spans -125 to 125. The 75 units on the left are left for the icon.
    // The free tag has none, so its text stays centred.
    Label* label = Caption("Label", t, text[n], 40, Vec2(icon ? 30.0f : 0.0f, 0.0f),
                           Vec2(icon ? 160.0f : 220.0f, 64.0f));
    label->SetBestFit(true);
    label->SetBestFitSizes(24, 40);
    pill->gameObject()->SetActive(false);
    return pill->rectTransform();
}

// The figure's stand and the glow that marks the selected one.
void Dress(MannequinForEventsLobbyBehaviour* mannequin, const ShopItemConfigs& items, SuitPrice price, bool selected) {
    Transform* t = mannequin->transform();
    mannequin->shopItemConfigs = items;
    mannequin->suitPrice = price;
    mannequin->isSelected = selected;
    GameObject* podium = GameObject::Create("Podium", t);
    // The cylinder is 0.12 high and centred on its origin, so its top lies at 0, level with the
    // mannequin's origin, and its bottom at -0.12.
    podium->transform()->SetLocalPosition(Vec3(0.0f, -0.06f, 0.0f));
    podium->AddComponent<MeshRenderer>(Mesh::Cylinder(0.62f, 0.12f, 40),
                                       Material::Create("EventsLobbyPodium", Color(0.93f, 0.92f, 1.0f, 1.0f)));
    GameObject* glow = GameObject::Create("SelectedEffect", t);
    // The disc spans 0.001 to 0.011, a hair above the podium's top, which keeps the two surfaces
    // from coinciding. Its radius of 0.56 is smaller than the podium's 0.62, so a pale rim stays
    // visible around the gold.
    glow->transform()->SetLocalPosition(Vec3(0.0f, 0.006f, 0.0f));
    auto ring = Material::Create("EventsLobbySelected", kGold);
    ring->SetEmissionColor(Color(0.9f, 0.6f, 0.1f, 1.0f));
    glow->AddComponent<MeshRenderer>(Mesh::Cylinder(0.56f, 0.01f, 40), ring);
    glow->SetActive(selected);
    mannequin->selectedEffects = glow;
}

void BuildSet(EventsLobbyUIBehaviour* lobby, const ShopItemConfigs& items, Transform* tags) {
    // Created without a parent, so the set is not under the lobby's screen and does not follow its
    // active state. The lobby keeps this pointer to switch the set itself.
    GameObject* set = GameObject::Create(EventsLobbyContent::kSetName);
    set->transform()->SetPosition(EventsLobbyContent::kSetPosition);
    lobby->eventsLobbyContainer = set;

    GameObject* cameraObject = GameObject::Create("Camera", set->transform());
    cameraObject->transform()->SetLocalPosition(kCameraAt);
    cameraObject->transform()->SetLocalEulerAngles(Vec3(kCameraPitch, 0.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<Camera>();
    lobby->setCamera = camera;
    // A depth-only clear leaves the earlier picture in place, so the backdrop has to fill the
    // whole view behind the figures.
    camera->SetClearFlags(CameraClearFlags::Depth);
    camera->SetDepth(4.0f);
    camera->SetNearClipPlane(0.3f);
    // The backdrop stands 16.6 in front of the camera along z, well inside the far plane.
    camera->SetFarClipPlane(40.0f);

    GameObject* backdrop = GameObject::Create("Backdrop", set->transform());
    backdrop->transform()->SetLocalPosition(Vec3(0.0f, 2.0f, 9.0f));
    backdrop->AddComponent<SpriteRenderer>(kBackdropSprite)->SetSize(Vec2(26.0f, 34.0f));
    GameObject* floor = GameObject::Create("Floor", set->transform());
    // Its top lies under the podiums' feet level, so the two never fight over a pixel.
    floor->transform()->SetLocalPosition(Vec3(0.0f, -0.37f, 2.0f));
    floor->AddComponent<MeshRenderer>(Mesh::Cylinder(7.0f, 0.5f, 48),
                                      Material::Create("EventsLobbyFloor", Color(0.36f, 0.28f, 0.62f, 1.0f)));

    GameObject* group = GameObject::Create("Mannequins", set->transform());
    group->transform()->SetLocalPosition(Vec3(0.0f, kFigureFloor, 0.0f));
    // Mannequin and price tag are stored under the same index in the lobby, which is what pairs a
    // figure in the set with its tag on the screen.
    for (std::size_t i = 0; i < kSlots.size(); ++i) {
        MannequinForEventsLobbyBehaviour* mannequin = MannequinContent::Build(group->transform());
        mannequin->gameObject()->SetName(kSlotNames[i]);
        mannequin->transform()->SetLocalPosition(kSlots[i]);
        Dress(mannequin, items, kPrices[i], kPrices[i] == SuitPrice::Free);
        lobby->mannequins[i] = mannequin;
        lobby->priceTags[i] = PriceTag(tags, kPrices[i]);
    }
    // Switched off once everything is in place, so neither its camera nor its figures are drawn
    // until the lobby opens.
    set->SetActive(false);
}

}  // namespace

EventsLobbyUIBehaviour* EventsLobbyContent::Build(Transform* screensCanvas, TopUIBehaviour* top) {
    // Comes first because the widgets below name these sprites.
    RegisterSprites();
    ShopItemConfigs items;
    // A failed load is not fatal: the items stay default-constructed and the screen is still
    // built. The prize configs below are treated the same way, keeping whatever the behaviour
    // started with.
    if (auto loaded = ConfigLoader::Load<ShopItemConfigs>(); loaded.ok()) items = std::move(loaded).value();
    RectTransform* root = UiFactory::CreateStretched("EventsLobby", screensCanvas);
    auto* lobby = root->gameObject()->AddComponent<EventsLobbyUIBehaviour>();
    lobby->topUIBehaviour = top;
    if (auto loaded = ConfigLoader::Load<EventPrizeConfigs>(); loaded.ok())
        lobby->eventPrizeConfigs = std::move(loaded).value();
    // Order among the children counts from here on, as later ones lie over earlier ones. The touch
    // blocker comes first, so the arrows and buttons made after it can still be pressed.
    Transform* t = root->transform();
    // The garage stays behind the set: no touch reaches its table while the lobby is open. The
    // blocker stops under the HUD's row of resource bars (below the screen's top 200 units), so
    // the bars still open the rewards shop.
    UiFactory::CreateImage("TouchBlocker", t, Color(1.0f, 1.0f, 1.0f, 0.0f), Anchors::Stretch(),
                           Vec2(0.0f, -kBarsRowHeight / 2.0f), Vec2(0.0f, -kBarsRowHeight))
        ->SetRaycastTarget(true);

    Image* ribbon = Icon("TitleRibbon", t, kRibbonSprite, Anchors::Top(), Vec2(0.0f, -330.0f), Vec2(740.0f, 150.0f));
    // Icon turns aspect keeping on; it is turned off again so that the ribbon fills its 740 x 150
    // box, whose proportions differ from the sprite's 900 x 170.
    ribbon->SetPreserveAspect(false);
    lobby->titleLabel = Caption("Title", ribbon->transform(), "DON'T DIE", 62, Vec2(0.0f, 4.0f), Vec2(600.0f, 110.0f));
    BuildPrizes(lobby, t, items);
    // A full-screen layer for the price tags, made between the prizes and the buttons so that the
    // tags lie under the buttons. BuildSet fills it later, together with the mannequins.
    RectTransform* tags = UiFactory::CreateStretched("PriceTags", t);
    BuildButtons(lobby, t);

    // A sibling of the lobby's root rather than a child, so it can stay visible while the lobby is
    // switched on or off beneath it. Made after the root, it lies over the lobby, and it starts
    // fully transparent.
    Image* transition = UiFactory::CreateImage("EventsLobbyTransition", screensCanvas, Color(0.02f, 0.03f, 0.08f, 0.0f),
                                               Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
    transition->gameObject()->SetActive(false);
    lobby->transitionScreen = transition;

    BuildSet(lobby, items, tags->transform());
    // Hides the screen alone; the set was switched off in BuildSet and the transition above.
    root->gameObject()->SetActive(false);
    return lobby;
}

}  // namespace kestrel
