/*
 * Builds three reward screens in code: the missions popup on a canvas of its own, and the chest
 * screen and VIP reward popup under a parent passed in. Each public builder first calls
 * RegisterSprites, then creates the element tree with the small helpers at the top, stores the
 * created elements in the fields of the matching behaviour component, hides the result and returns
 * that component. Nothing here opens a screen or reacts to a tap; that is left to the behaviours.
 * Elements that share a spot are alternatives, and the active flags set here choose what shows
 * first.
 */
#include "game/content/screens/RewardScreensContent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/behaviours/ui/MissionUIItem.h"
#include "game/behaviours/ui/MissionsPopupBehaviour.h"
#include "game/behaviours/ui/rewards/MissionBook.h"
#include "game/behaviours/ui/screens/ChestScreenUIBehaviour.h"
#include "game/behaviours/ui/screens/ChestSlotUIBehaviour.h"
#include "game/behaviours/ui/screens/VipMembershipRewardPopupUiBehaviour.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

// Registry names private to these screens. RegisterSprites draws them and the builders refer to
// them by the same constants; the coin, gem, key and chest names are members of
// RewardScreensContent instead.
constexpr const char* kRowSprite = "rewards_row";
constexpr const char* kCheckSprite = "rewards_check";
constexpr const char* kCrossSprite = "rewards_cross";
constexpr const char* kArrowLeftSprite = "rewards_arrow_left";
constexpr const char* kArrowRightSprite = "rewards_arrow_right";
constexpr const char* kTicketSprite = "rewards_ticket";
constexpr const char* kVideoSprite = "rewards_video";
constexpr const char* kLoaderSprite = "rewards_loader";
constexpr const char* kFrameSprite = "rewards_frame";

// Black at 60 %, as every popup's backdrop.
const Color kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
const Color kDarkText{0.12f, 0.16f, 0.30f, 1.0f};
const Color kSoftText{0.30f, 0.34f, 0.46f, 1.0f};
const Color kTimerText{0.92f, 0.42f, 0.08f, 1.0f};
const Color kVipHeader{0.56f, 0.30f, 0.86f, 1.0f};
const Color kGold{1.0f, 0.80f, 0.18f, 1.0f};

// Row height plus gap is the step between row centres, 245. The panel height in BuildMissionsPopup
// is worked out from the same constants, so changing them moves the rows and resizes the panel
// together.
constexpr float kMissionRowHeight = 230.0f;
constexpr float kMissionRowGap = 15.0f;
constexpr float kMissionsFirstRowY = -275.0f;  // the first row's centre below the panel's top
// Low enough that the close button in the header clears the HUD's top-right buttons.
constexpr float kMissionsPanelY = -150.0f;

// Creates a label that shrinks to fit its box, from the given size down to two thirds of it. The
// division is on integers, so size 44 may shrink to 29 and size 34 to 22.
Label* Text(const std::string& name, Transform* parent, const std::string& text, int size, const Color& color,
            const Anchors& anchors, const Vec2& position, const Vec2& box, TextAlignment alignment) {
    Label* label = UiFactory::CreateLabel(name, parent, text, size, color, anchors, position, box);
    label->SetAlignment(alignment);
    label->SetBestFit(true);
    label->SetBestFitSizes(size * 2 / 3, size);
    return label;
}

// Bold white numbers and titles with the kit's outline.
Label* Title(const std::string& name, Transform* parent, const std::string& text, int size, const Anchors& anchors,
             const Vec2& position, const Vec2& box, TextAlignment alignment = TextAlignment::MiddleCenter) {
    Label* label = Text(name, parent, text, size, Colors::White, anchors, position, box, alignment);
    UiFactory::StyleTitle(label, 4.0f);
    return label;
}

Image* Icon(const std::string& name, Transform* parent, const char* sprite, const Anchors& anchors,
            const Vec2& position, const Vec2& size) {
    Image* image = UiFactory::CreateImage(name, parent, Colors::White, anchors, position, size);
    image->SetSprite(sprite);
    // Icons lie on top of buttons and chest cells, so they must let taps through to what is below.
    image->SetRaycastTarget(false);
    return image;
}

Button* KitButton(const std::string& name, Transform* parent, const std::string& caption, const Color& color,
                  const Anchors& anchors, const Vec2& position, const Vec2& size, int fontSize) {
    Button* button = UiFactory::CreateButton(name, parent, caption, color, anchors, position, size);
    // The caption may shrink to half of the given size, further than Text allows, so 52 can go
    // down to 26. Buttons that show a picture pass an empty caption, and the lookup also copes
    // with a button that has no label.
    if (auto* label = button->GetComponentInChildren<Label>(true)) {
        label->SetFontSize(fontSize);
        label->SetBestFitSizes(fontSize / 2, fontSize);
        label->SetAlignment(TextAlignment::MiddleCenter);
    }
    return button;
}

Image* Backdrop(const std::string& name, Transform* parent) {
    // Stretched anchors with a zero size delta make the image cover its whole parent.
    return UiFactory::CreateImage(name, parent, kBackdrop, Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
}

// Builds one row and connects its parts to a MissionUIItem on the same object. The index counts
// from zero while the object name counts from one, so index 0 is `Mission1`.
MissionUIItem* BuildMissionRow(int index, Transform* panel) {
    // Offsets are measured down from the panel's top and mark row centres: -275, -520, -765 and so
    // on.
    const float y = kMissionsFirstRowY - index * (kMissionRowHeight + kMissionRowGap);
    Image* back = UiFactory::CreateImage("Mission" + std::to_string(index + 1), panel, Colors::White, Anchors::Top(),
                                         Vec2(0.0f, y + 0.0f), Vec2(900.0f, kMissionRowHeight));
    back->SetSprite(kRowSprite);
    // Slicing uses the border set in RegisterSprites, so the rounded corners keep their shape when
    // the 200 square sprite is drawn 900 wide.
    back->SetType(ImageType::Sliced);
    back->SetRaycastTarget(false);
    Transform* r = back->transform();
    auto* row = back->gameObject()->AddComponent<MissionUIItem>();
    // Has to be set before the check further down, which creates the time label for this row
    // alone. Other rows leave timeLimitLabel unassigned, so code using it must look at timeLimit
    // first.
    row->timeLimit = index == MissionBook::kTimeLimitedRow;
    row->coinIconTemplate = RewardScreensContent::kCoinSprite;
    row->gemIconTemplate = RewardScreensContent::kGemSprite;

    row->missionLabel = Text("MissionLabel", r, "", 44, kDarkText, Anchors::Left(), Vec2(300.0f, 58.0f),
                             Vec2(540.0f, 64.0f), TextAlignment::MiddleLeft);
    row->missionLabel->SetBold(true);
    if (row->timeLimit) {
        row->timeLimitLabel = Text("TimeLimitLabel", r, MissionBook::TimeLeftText(MissionBook::kTimerDurationMinutes),
                                   34, kTimerText, Anchors::Left(), Vec2(300.0f, 6.0f), Vec2(540.0f, 44.0f),
                                   TextAlignment::MiddleLeft);
        row->timeLimitLabel->SetBold(true);
    }
    // In a row 900 wide the bar covers 30 to 490 from the left, the percentage 510 to 630 and the
    // button on the right 645 to 875. Widening one of them means moving its neighbours.
    row->progressBar = UiFactory::CreateProgressBar("ProgressBar", r, Color(0.80f, 0.84f, 0.92f, 1.0f),
                                                    Color(0.30f, 0.78f, 0.32f, 1.0f), Anchors::Left(),
                                                    Vec2(260.0f, -56.0f), Vec2(460.0f, 40.0f));
    row->progressValue = Text("ProgressValue", r, "0%", 36, kSoftText, Anchors::Left(), Vec2(570.0f, -56.0f),
                              Vec2(120.0f, 48.0f), TextAlignment::MiddleCenter);
    row->progressValue->SetBold(true);

    // The reward above the button: its currency icon and amount.
    row->coinIconContainer = Icon("CoinIcon", r, RewardScreensContent::kCoinSprite, Anchors::Right(),
                                  Vec2(-222.0f, 74.0f), Vec2(54.0f))
                                 ->gameObject();
    row->gemIconContainer = Icon("GemIcon", r, RewardScreensContent::kGemSprite, Anchors::Right(), Vec2(-222.0f, 74.0f),
                                 Vec2(54.0f))
                                ->gameObject();
    row->rewardAmountLabel = Text("RewardAmountLabel", r, "", 40, kDarkText, Anchors::Right(), Vec2(-115.0f, 74.0f),
                                  Vec2(150.0f, 52.0f), TextAlignment::MiddleLeft);
    row->rewardAmountLabel->SetBold(true);

    row->getButton = KitButton("GetButton", r, "Get", UiFactory::kGo, Anchors::Right(), Vec2(-140.0f, -30.0f),
                               Vec2(230.0f, 140.0f), 52);
    // The tick and the cross sit exactly where the button is. A new row shows the button and hides
    // both marks; showing a mark means hiding the button.
    row->checkmarkIcon =
        Icon("Checkmark", r, kCheckSprite, Anchors::Right(), Vec2(-140.0f, -30.0f), Vec2(120.0f))->gameObject();
    row->xIcon = Icon("XIcon", r, kCrossSprite, Anchors::Right(), Vec2(-140.0f, -30.0f), Vec2(120.0f))->gameObject();
    row->checkmarkIcon->SetActive(false);
    row->xIcon->SetActive(false);
    return row;
}

// Builds one chest cell with the closed chest and three possible prizes stacked on its centre. The
// chest picture starts visible and the prizes start hidden, so opening a chest is a matter of
// switching active flags.
ChestSlotUIBehaviour* BuildChest(int index, Transform* parent, const Vec2& position) {
    // The cell takes the tap; its pictures show what the chest is or held.
    Image* cell = UiFactory::CreateImage("Chest" + std::to_string(index + 1), parent, Color(1.0f, 1.0f, 1.0f, 0.0f),
                                         Anchors::Center(), position, Vec2(270.0f));
    // Added before ChestSlotUIBehaviour, so the button is already on the object when that
    // component arrives. It is not stored in a field of the chest.
    cell->gameObject()->AddComponent<Button>();
    Transform* c = cell->transform();
    Image* icon = Icon("ChestIcon", c, RewardScreensContent::kChestSprite, Anchors::Center(), Vec2(0.0f),
                       Vec2(240.0f, 210.0f));
    // The container lets the icon and the amount be switched together. In the 270 high cell the
    // icon spans -40 to 100 and the label -125 to -55, so they do not overlap.
    RectTransform* coins = UiFactory::CreateElement("CoinsPrize", c, Anchors::Center(), Vec2(0.0f), Vec2(270.0f));
    Icon("Icon", coins->transform(), RewardScreensContent::kCoinSprite, Anchors::Center(), Vec2(0.0f, 30.0f),
         Vec2(140.0f));
    Label* coinsLabel = Title("Label", coins->transform(), "", 56, Anchors::Center(), Vec2(0.0f, -90.0f),
                              Vec2(240.0f, 70.0f));
    RectTransform* gems = UiFactory::CreateElement("GemsPrize", c, Anchors::Center(), Vec2(0.0f), Vec2(270.0f));
    Icon("Icon", gems->transform(), RewardScreensContent::kGemSprite, Anchors::Center(), Vec2(0.0f, 30.0f),
         Vec2(140.0f));
    Label* gemsLabel = Title("Label", gems->transform(), "", 56, Anchors::Center(), Vec2(0.0f, -90.0f),
                             Vec2(240.0f, 70.0f));
    // Unlike the coin and gem prizes this is a single image without a label, and the frame is its
    // starting picture.
    Image* item = Icon("ItemPrize", c, kFrameSprite, Anchors::Center(), Vec2(0.0f), Vec2(230.0f));

    auto* chest = cell->gameObject()->AddComponent<ChestSlotUIBehaviour>();
    chest->coinIconTemplate = RewardScreensContent::kCoinSprite;
    chest->gemIconTemplate = RewardScreensContent::kGemSprite;
    chest->chestIcon = icon->gameObject();
    chest->coinsPrize = coins->gameObject();
    chest->coinsPrizeLabel = coinsLabel;
    chest->gemsPrize = gems->gameObject();
    chest->gemsPrizeLabel = gemsLabel;
    chest->itemPrize = item;
    coins->gameObject()->SetActive(false);
    gems->gameObject()->SetActive(false);
    item->gameObject()->SetActive(false);
    return chest;
}

}  // namespace

// Draws the shared sprites once per registry. Each builder calls it first, so the names exist
// whichever screen is built first.
void RewardScreensContent::RegisterSprites() {
    SpriteRegistry& sprites = SpriteRegistry::Current();
    // The coin stands for the whole set: once its name is in the registry, none of the sprites
    // below is registered. New sprites belong after this check.
    if (sprites.Has(kCoinSprite)) return;
    SpriteDesc coin;
    coin.shape = SpriteShape::Circle;
    coin.fill = kGold;
    coin.outline = Color(0.78f, 0.52f, 0.05f, 1.0f);
    coin.outlineWidth = 8.0f;
    coin.glyph = "$";
    coin.glyphColor = Color(0.86f, 0.58f, 0.06f, 1.0f);
    sprites.Register(kCoinSprite, coin);

    SpriteDesc gem;
    gem.shape = SpriteShape::Polygon;
    // Corners are fractions of the sprite's box with y growing upwards, so the gem has its point
    // at the bottom and its flat edge at the top.
    gem.polygon = {{0.5f, 0.05f}, {0.95f, 0.6f}, {0.75f, 0.9f}, {0.25f, 0.9f}, {0.05f, 0.6f}};
    gem.fill = Color(0.35f, 0.90f, 0.50f, 1.0f);
    gem.outline = Color(0.15f, 0.55f, 0.25f, 1.0f);
    gem.outlineWidth = 6.0f;
    sprites.Register(kGemSprite, gem);

    SpriteDesc key;
    key.shape = SpriteShape::Ring;
    key.innerRatio = 0.45f;
    key.fill = kGold;
    key.outline = Color(0.70f, 0.45f, 0.04f, 1.0f);
    key.outlineWidth = 6.0f;
    sprites.Register(kKeySprite, key);

    // The native size equals the size BuildChest gives the chest icon, so the picture is drawn
    // without stretching.
    SpriteDesc chest = SpriteDesc::RoundedRect(Colors::White, 26.0f, Vec2(240.0f, 210.0f));
    chest.gradient = true;
    chest.gradientTop = Color(0.78f, 0.46f, 0.20f, 1.0f);
    chest.gradientBottom = Color(0.52f, 0.28f, 0.10f, 1.0f);
    chest.outline = Color(0.98f, 0.78f, 0.22f, 1.0f);
    chest.outlineWidth = 10.0f;
    chest.glyph = "?";
    chest.glyphColor = Color(1.0f, 0.86f, 0.30f, 1.0f);
    chest.glyphScale = 0.55f;
    sprites.Register(kChestSprite, chest);

    SpriteDesc row = SpriteDesc::RoundedRect(Color(0.93f, 0.95f, 1.0f, 1.0f), 28.0f, Vec2(200.0f));
    row.outline = Color(0.78f, 0.84f, 0.95f, 1.0f);
    row.outlineWidth = 4.0f;
    // The border must cover the rounded corner and its outline, 28 and 4, or slicing would stretch
    // part of the corner.
    row.border = Vec4(40.0f);
    sprites.Register(kRowSprite, row);

    // Used by the chest screen and the VIP popup alike, so a change here shows in both. It has no
    // border because it is drawn whole, in square boxes.
    SpriteDesc frame = SpriteDesc::RoundedRect(Color(0.96f, 0.92f, 1.0f, 1.0f), 36.0f, Vec2(200.0f));
    frame.outline = kVipHeader;
    frame.outlineWidth = 8.0f;
    sprites.Register(kFrameSprite, frame);

    SpriteDesc check;
    check.shape = SpriteShape::Circle;
    check.fill = Color(0.30f, 0.78f, 0.32f, 1.0f);
    check.outline = Color(0.16f, 0.50f, 0.18f, 1.0f);
    check.outlineWidth = 6.0f;
    check.glyph = "\xE2\x9C\x93";  // a tick
    sprites.Register(kCheckSprite, check);

    // Starts as a copy of the finished tick, which gives it the same circle and outline width; the
    // fill, outline colour and glyph are then replaced.
    SpriteDesc cross = check;
    cross.fill = Color(0.88f, 0.22f, 0.24f, 1.0f);
    cross.outline = Color(0.58f, 0.10f, 0.12f, 1.0f);
    cross.glyph = "\xE2\x9C\x95";  // a cross
    sprites.Register(kCrossSprite, cross);

    SpriteDesc arrow;
    arrow.shape = SpriteShape::Triangle;
    arrow.fill = Colors::White;
    arrow.outline = Color(0.30f, 0.14f, 0.50f, 1.0f);
    arrow.outlineWidth = 6.0f;
    // One description serves both arrows: it is registered at 90 degrees for the left one, then
    // turned to -90 and registered again for the right one.
    arrow.rotation = 90.0f;
    sprites.Register(kArrowLeftSprite, arrow);
    arrow.rotation = -90.0f;
    sprites.Register(kArrowRightSprite, arrow);

    SpriteDesc ticket = SpriteDesc::RoundedRect(Color(1.0f, 0.45f, 0.65f, 1.0f), 12.0f, Vec2(90.0f, 66.0f));
    ticket.glyph = "T";
    sprites.Register(kTicketSprite, ticket);
    SpriteDesc video = SpriteDesc::RoundedRect(Color(0.95f, 0.30f, 0.25f, 1.0f), 14.0f, Vec2(90.0f, 66.0f));
    video.glyph = "\xE2\x96\xB6";  // a play sign
    sprites.Register(kVideoSprite, video);
    SpriteDesc loader;
    loader.shape = SpriteShape::Ring;
    loader.innerRatio = 0.6f;
    loader.fill = Colors::White;
    loader.glyph = "\xE2\x80\xA2";  // the dot that shows the turn
    sprites.Register(kLoaderSprite, loader);
}

// The behaviour sits on the canvas while the hidden object is its `Popup` child, so the
// component's own object stays active when the popup is closed.
MissionsPopupBehaviour* RewardScreensContent::BuildMissionsPopup(int sortOrder) {
    RegisterSprites();
    Canvas* canvas = UiFactory::CreateCanvas("MissionsPopup", sortOrder);
    auto* missions = canvas->gameObject()->AddComponent<MissionsPopupBehaviour>();
    Image* popup = Backdrop("Popup", canvas->transform());
    missions->panel = popup->gameObject();
    // Adds up to the bottom of the last row plus a margin of 60. Three rows, for example, give 275
    // + 3 * 245 - 115 - 15 + 60 = 940: the last centre is 765 down, its lower edge 880, and 60
    // remain.
    const float height = -kMissionsFirstRowY + MissionBook::kMissionCount * (kMissionRowHeight + kMissionRowGap) -
                         kMissionRowHeight / 2.0f - kMissionRowGap + 60.0f;
    const UiFactory::Panel frame = UiFactory::CreatePanel("Panel", popup->transform(), Vec2(0.0f, kMissionsPanelY),
                                                          Vec2(980.0f, height), UiFactory::kNavigate);
    frame.title->SetText("Missions");
    Transform* p = frame.box->transform();
    // Rows are appended in index order, so an entry's place in missionItems is its mission index.
    for (int i = 0; i < MissionBook::kMissionCount; ++i) missions->missionItems.push_back(BuildMissionRow(i, p));
    // The button covers 10 to 150 below the panel's top, and the first row begins at 160, so the
    // two do not touch.
    missions->closeButton = KitButton(kCloseButtonName, p, "X", UiFactory::kDanger, Anchors::TopRight(),
                                      Vec2(-100.0f, -80.0f), Vec2(140.0f, 140.0f), 60);
    popup->gameObject()->SetActive(false);
    return missions;
}

// Builds the chest room as a full-screen backdrop with the behaviour on that same object. Hiding
// the root therefore deactivates the behaviour's object too, unlike in the missions popup.
ChestScreenUIBehaviour* RewardScreensContent::BuildChestScreen(Transform* parent) {
    RegisterSprites();
    Image* root = Backdrop("ChestScreen", parent);
    // Replaces the usual 60 % black with a darker, nearly opaque violet.
    root->SetColor(Color(0.04f, 0.02f, 0.10f, 0.86f));
    auto* screen = root->gameObject()->AddComponent<ChestScreenUIBehaviour>();
    Transform* s = root->transform();
    screen->titleLabel = Title("Title", s, "Chest room", 96, Anchors::Center(), Vec2(0.0f, 790.0f),
                               Vec2(900.0f, 120.0f));

    Title("TopPrizeLabel", s, "Top prize", 50, Anchors::Center(), Vec2(0.0f, 680.0f), Vec2(600.0f, 64.0f));
    Image* prizeFrame = Icon("TopPrize", s, kFrameSprite, Anchors::Center(), Vec2(0.0f, 520.0f), Vec2(250.0f));
    screen->topPrizeSlot = Icon("TopPrizeSlot", prizeFrame->transform(), kGemSprite, Anchors::Center(), Vec2(0.0f),
                                Vec2(200.0f));
    screen->gemsIcon = kGemSprite;

    RectTransform* grid = UiFactory::CreateElement("Chests", s, Anchors::Center(), Vec2(0.0f, -40.0f), Vec2(870.0f));
    for (int i = 0; i < ChestRound::kChestCount; ++i) {
        // Fills rows of three from the top left using integer division. Index 0 lands at (-290,
        // 290) and index 5 at (290, 0). Cells are 270 wide, so the step of 290 leaves 20 between
        // them. The grid is centred vertically only with three rows.
        const Vec2 position((i % 3 - 1) * 290.0f, (1 - i / 3) * 290.0f);
        screen->chests.push_back(BuildChest(i, grid->transform(), position));
    }

    RectTransform* keys = UiFactory::CreateElement("Keys", s, Anchors::Center(), Vec2(0.0f, -590.0f),
                                                   Vec2(420.0f, 110.0f));
    screen->keysContainer = keys->gameObject();
    for (int i = 0; i < ChestRound::kKeysPerRound; ++i) {
        // Subtracting one centres a row of three keys at -140, 0 and 140; another kKeysPerRound
        // would need a different offset.
        screen->keyIcons.push_back(Icon("Key" + std::to_string(i + 1), keys->transform(), kKeySprite, Anchors::Center(),
                                        Vec2((i - 1) * 140.0f, 0.0f), Vec2(100.0f))
                                       ->gameObject());
    }
    screen->tapToOpenLabel = Title("TapToOpenLabel", s, "Tap a chest to open it", 54, Anchors::Center(),
                                   Vec2(0.0f, -700.0f), Vec2(900.0f, 70.0f))
                                 ->gameObject();

    // This button spans -690 to -530 vertically, over the key row (-645 to -535) and the upper
    // edge of the tap hint. It takes their place once shown, so they should not be visible
    // together.
    Button* getKeys = KitButton("GetKeysButton", s, "3 more keys", UiFactory::kReward, Anchors::Center(),
                                Vec2(0.0f, -610.0f), Vec2(620.0f, 160.0f), 56);
    if (auto* caption = getKeys->GetComponentInChildren<Label>(true)) {
        // Shifts and narrows the caption to leave the button's left end to the icons.
        caption->rectTransform()->SetAnchoredPosition(Vec2(50.0f, 0.0f));
        caption->rectTransform()->SetSizeDelta(Vec2(-160.0f, 0.0f));
    }
    Transform* g = getKeys->transform();
    screen->getKeysRewardButton = getKeys;
    // The video, ticket and loader icons share one spot and all start active, so the behaviour has
    // to pick which one is seen.
    screen->getKeysRewardButtonPlayerIcon =
        Icon("VideoIcon", g, kVideoSprite, Anchors::Left(), Vec2(90.0f, 0.0f), Vec2(90.0f, 66.0f))->gameObject();
    screen->getKeysRewardButtonTicketIcon =
        Icon("TicketIcon", g, kTicketSprite, Anchors::Left(), Vec2(90.0f, 0.0f), Vec2(90.0f, 66.0f))->gameObject();
    screen->getKeysRewardButtonLoaderIcon =
        Icon("LoaderIcon", g, kLoaderSprite, Anchors::Left(), Vec2(90.0f, 0.0f), Vec2(70.0f))->gameObject();
    screen->noThanksButton = KitButton("NoThanksButton", s, "No, thanks", UiFactory::kDecline, Anchors::Center(),
                                       Vec2(0.0f, -790.0f), Vec2(420.0f, 140.0f), 48);
    // Both buttons are switched off separately from the root, so activating the screen alone
    // brings up the keys and the hint without them.
    getKeys->gameObject()->SetActive(false);
    screen->noThanksButton->gameObject()->SetActive(false);
    root->gameObject()->SetActive(false);
    return screen;
}

// Builds a panel with two alternative layouts, one with coins alone and one with coins beside an
// item. They fill the same area of 820 by 520, so just one may be active at a time.
VipMembershipRewardPopupUiBehaviour* RewardScreensContent::BuildVipRewardPopup(Transform* parent) {
    RegisterSprites();
    Image* root = Backdrop("VipRewardPopup", parent);
    auto* popup = root->gameObject()->AddComponent<VipMembershipRewardPopupUiBehaviour>();
    const UiFactory::Panel frame = UiFactory::CreatePanel("Panel", root->transform(), Vec2(0.0f, 40.0f),
                                                          Vec2(920.0f, 1040.0f), kVipHeader);
    frame.title->SetText("VIP daily reward");
    popup->titleLabel = frame.title;
    Transform* p = frame.box->transform();
    popup->messageLabel = Text("Message", p, "Your VIP membership pays every day", 40, kSoftText, Anchors::Top(),
                               Vec2(0.0f, -200.0f), Vec2(820.0f, 56.0f), TextAlignment::MiddleCenter);

    RectTransform* single = UiFactory::CreateElement("SingleBonus", p, Anchors::Center(), Vec2(0.0f, 20.0f),
                                                     Vec2(820.0f, 520.0f));
    Icon("CoinIcon", single->transform(), kCoinSprite, Anchors::Center(), Vec2(0.0f, 70.0f), Vec2(230.0f));
    // Each layout has its own coin label, and the shown amounts are starting texts. Code that sets
    // the coin bonus must write to the label of the layout it shows.
    popup->coinsBonusLabel1 = Title("CoinsBonusLabel", single->transform(), "+1000", 96, Anchors::Center(),
                                    Vec2(0.0f, -140.0f), Vec2(600.0f, 120.0f));
    popup->singleBonusContainer = single->gameObject();

    RectTransform* both = UiFactory::CreateElement("DoubleBonus", p, Anchors::Center(), Vec2(0.0f, 20.0f),
                                                   Vec2(820.0f, 520.0f));
    Transform* d = both->transform();
    Icon("CoinIcon", d, kCoinSprite, Anchors::Center(), Vec2(-210.0f, 80.0f), Vec2(190.0f));
    popup->coinsBonusLabel2 = Title("CoinsBonusLabel", d, "+1000", 80, Anchors::Center(), Vec2(-210.0f, -110.0f),
                                    Vec2(340.0f, 100.0f));
    Image* itemFrame = Icon("ItemFrame", d, kFrameSprite, Anchors::Center(), Vec2(200.0f, 80.0f), Vec2(240.0f));
    // The slot is 200 inside a frame of 240, leaving 20 on each side, and shows the frame sprite
    // until an item picture is set.
    popup->itemImageSlot = Icon("ItemImageSlot", itemFrame->transform(), kFrameSprite, Anchors::Center(), Vec2(0.0f),
                                Vec2(200.0f));
    popup->itemsBonusLabel = Title("ItemsBonusLabel", d, "+1", 80, Anchors::Center(), Vec2(200.0f, -110.0f),
                                   Vec2(240.0f, 100.0f));
    popup->itemsSwitcherLabel = Text("ItemsSwitcherLabel", d, "1/1", 40, kSoftText, Anchors::Center(),
                                     Vec2(200.0f, -200.0f), Vec2(160.0f, 56.0f), TextAlignment::MiddleCenter);
    popup->itemsSwitcherLabel->SetBold(true);
    // The arrows stand 190 to either side of the item's centre at 200, which leaves 15 between
    // each button and the frame. They have no caption; the picture is a child icon that lets taps
    // through.
    popup->leftArrowButton = KitButton("LeftArrowButton", d, "", kVipHeader, Anchors::Center(), Vec2(10.0f, 80.0f),
                                       Vec2(110.0f, 140.0f), 40);
    Icon("Arrow", popup->leftArrowButton->transform(), kArrowLeftSprite, Anchors::Center(), Vec2(0.0f), Vec2(54.0f));
    popup->rightArrowButton = KitButton("RightArrowButton", d, "", kVipHeader, Anchors::Center(), Vec2(390.0f, 80.0f),
                                        Vec2(110.0f, 140.0f), 40);
    Icon("Arrow", popup->rightArrowButton->transform(), kArrowRightSprite, Anchors::Center(), Vec2(0.0f), Vec2(54.0f));
    popup->doubleBonusContainer = both->gameObject();
    // The layout with coins alone is the one left active, so showing an item means switching both
    // containers.
    both->gameObject()->SetActive(false);

    // Belongs to the panel and not to either layout, so one button serves both.
    popup->getButton = KitButton("GetButton", p, "Collect", UiFactory::kReward, Anchors::Bottom(), Vec2(0.0f, 130.0f),
                                 Vec2(500.0f, 160.0f), 60);
    root->gameObject()->SetActive(false);
    return popup;
}

}  // namespace kestrel
