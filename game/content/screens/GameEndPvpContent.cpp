/*
 * Builds the PvP result screen once, as a dark full-screen backdrop with two ribbons, the
 * leaderboard, the reward dial borrowed from GameEndContent and a continue button. Build creates
 * these in order under one root and stores them in fields of GameEndPvpUIBehaviour, which takes
 * over from there. Rival rows hang in a tall strip that can be moved behind a mask, while the
 * player's row hangs in the mask's window itself and so keeps its place. Names and places are left
 * blank here, whereas the rivals' coins are already written. The root is returned inactive.
 */
#include "game/content/screens/GameEndPvpContent.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/behaviours/ui/FlagUIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndPvpUIBehaviour.h"
#include "game/behaviours/ui/screens/LeaderboardRowUIBehaviour.h"
#include "game/behaviours/ui/screens/MultiplierRewardButton.h"
#include "game/content/screens/GameEndContent.h"
#include "game/content/screens/PopupScreensContent.h"
#include "game/utils/UiFactory.h"

namespace kestrel {
namespace {

constexpr const char* kBoardSprite = "pvp_board";
constexpr const char* kRowSprite = "pvp_row";

const Color kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
const Color kBoardBack{0.10f, 0.14f, 0.30f, 1.0f};
const Color kViewportBack{0.05f, 0.07f, 0.17f, 1.0f};
const Color kRowA{0.20f, 0.26f, 0.48f, 1.0f};
const Color kRowB{0.16f, 0.21f, 0.41f, 1.0f};
const Color kCream{1.0f, 0.97f, 0.88f, 1.0f};
const Color kGold{1.0f, 0.84f, 0.3f, 1.0f};
// Offsets from the top edge, negative downwards. The ribbon is 200 high and centred on -250, so it
// ends at -350, which leaves 40 before the board's top edge at -390.
constexpr float kRibbonY = -250.0f;
constexpr float kBoardY = -390.0f;
// Added to kBoardHeight and not taken from it: the board is 560 + 110 = 670 high in total.
constexpr float kHeaderHeight = 110.0f;
constexpr float kInset = 24.0f;

void RegisterSprites() {
    UiFactory::RegisterSprites();
    // Neither sprite sets a fill, as the colour comes from the image that uses it. The slicing
    // borders, 48 and 26, are a little wider than the corner radii of 44 and 22, so the rounded
    // corners stay out of the part that stretches.
    const SpriteRecord sprites[] = {
        {kBoardSprite,
         {.shape = SpriteShape::RoundedRect,
          .outline = Color(1.0f, 1.0f, 1.0f, 0.35f),
          .outlineWidth = 4.0f,
          .cornerRadius = 44.0f,
          .border = Vec4(48.0f),
          .nativeSize = Vec2(200.0f)}},
        {kRowSprite,
         {.shape = SpriteShape::RoundedRect,
          .cornerRadius = 22.0f,
          .border = Vec4(26.0f),
          .nativeSize = Vec2(120.0f, 80.0f)}},
    };
    // With keepExisting a repeated call leaves sprites that are already registered as they are, so
    // no check is needed first.
    SpriteRegistry::Current().RegisterAll(sprites, /*keepExisting=*/true);
}

// Display-face text, outlined: it reads on the board's navy and on the player's orange row.
Label* Text(const std::string& name, Transform* parent, const std::string& text, int size, const Color& color,
            const Anchors& anchors, const Vec2& position, const Vec2& sizeDelta, TextAlignment alignment) {
    // With stretching anchors the size is a difference from the parent, so negative values act as
    // margins; with the other anchors it is the size itself.
    Label* label = UiFactory::CreateLabel(name, parent, text, size, color, anchors, position, sizeDelta);
    label->SetAlignment(alignment);
    UiFactory::StyleTitle(label, 3.0f);
    return label;
}

// Slicing keeps the corners in shape while the middle stretches, which lets the one 120 by 80 row
// sprite serve rows of 832 by 90 and the viewport's background too.
Image* Sliced(const std::string& name, Transform* parent, const char* sprite, const Color& color,
              const Anchors& anchors, const Vec2& position, const Vec2& size) {
    Image* image = UiFactory::CreateImage(name, parent, color, anchors, position, size);
    image->SetSprite(sprite);
    image->SetType(ImageType::Sliced);
    image->SetRaycastTarget(false);
    return image;
}

// Both ribbons are made by this function at the same place and left active, so the screen has to
// hide one of them.
GameObject* Ribbon(const std::string& name, Transform* parent, const std::string& text, const char* sprite) {
    Image* ribbon = UiFactory::CreateImage(name, parent, Colors::White, Anchors::Top(), Vec2(0.0f, kRibbonY),
                                           Vec2(960.0f, 200.0f));
    ribbon->SetSprite(sprite);
    ribbon->SetRaycastTarget(false);
    Label* label = Text("Label", ribbon->transform(), text, 84, Colors::White, Anchors::Stretch(), Vec2(0.0f, 4.0f),
                        Vec2(-200.0f, -70.0f), TextAlignment::MiddleCenter);
    // The label's box is 960 - 200 = 760 wide; a longer text shrinks from 84 down to 48 to fit.
    label->SetBestFit(true);
    label->SetBestFitSizes(48, 84);
    UiFactory::StyleTitle(label, 5.0f);
    return ribbon->gameObject();
}

// Comes to 900 - 48 - 20 = 832. The viewport is 852 wide, so a centred row keeps 10 free on either
// side.
constexpr float kRowWidth = GameEndPvpContent::kBoardWidth - 2.0f * kInset - 20.0f;

// Makes a rival's row or the player's; isBot is stored on the row and also picks gold or white for
// the coins. The position is the row's centre, measured from the parent's top. The row is 10 lower
// than kRowHeight, which leaves the gap between neighbours.
LeaderboardRowUIBehaviour* Row(const std::string& name, Transform* parent, const Vec2& position, const Color& color,
                               bool isBot, const std::string& coins) {
    Image* back = Sliced(name, parent, kRowSprite, color, Anchors::Top(), position,
                         Vec2(kRowWidth, GameEndPvpContent::kRowHeight - 10.0f));
    Transform* t = back->transform();
    auto* row = back->gameObject()->AddComponent<LeaderboardRowUIBehaviour>();
    row->isBot = isBot;
    // Place, flag, name and coins in columns from the left; long places shrink into theirs.
    row->placeLabel = Text("Place", t, "", 46, kCream, Anchors::Left(), Vec2(115.0f, 0.0f), Vec2(200.0f, 76.0f),
                           TextAlignment::MiddleLeft);
    // In a row 832 wide the columns cover x from 15 to 215 for the place, 231 to 309 for the flag,
    // 330 to 650 for the name and 677 to 817 for the coins. Widening one means moving its
    // neighbours.
    row->placeLabel->SetBestFit(true);
    row->placeLabel->SetBestFitSizes(30, 46);
    RectTransform* flag = UiFactory::CreateElement("CountryFlag", t, Anchors::Left(), Vec2(270.0f, 0.0f),
                                                   Vec2(78.0f, 52.0f));
    row->countryFlagImage = flag->gameObject()->AddComponent<FlagUIBehaviour>();
    row->countryFlagImage->ShowFlag(nullptr);
    row->playerNameLabel = Text("PlayerName", t, "", 46, Colors::White, Anchors::Left(), Vec2(490.0f, 0.0f),
                                Vec2(320.0f, 76.0f), TextAlignment::MiddleLeft);
    row->playerNameLabel->SetBestFit(true);
    row->playerNameLabel->SetBestFitSizes(30, 46);
    row->collectedCoinsLabel = Text("CollectedCoins", t, coins, 46, isBot ? kGold : Colors::White, Anchors::Right(),
                                    Vec2(-85.0f, 0.0f), Vec2(140.0f, 76.0f), TextAlignment::MiddleRight);
    row->collectedCoinsLabel->SetBestFit(true);
    row->collectedCoinsLabel->SetBestFitSizes(30, 46);
    return row;
}

// The board: a navy panel with its title ribbon and the masked, scrolling rows; its pivot at
// the top, so shrinking it keeps it under the result's ribbon.
void BuildBoard(GameEndPvpUIBehaviour* screen, Transform* root) {
    using C = GameEndPvpContent;
    RectTransform* board = UiFactory::CreateElement("Leaderboard", root, Anchors::Top(), Vec2(0.0f),
                                                    Vec2(C::kBoardWidth, C::kBoardHeight + kHeaderHeight));
    board->SetPivot(Vec2(0.5f, 1.0f));
    // Set after the pivot, so that it places the board's top edge and not its middle.
    board->SetAnchoredPosition(Vec2(0.0f, kBoardY));
    screen->leaderboardContainer = board->gameObject();
    Transform* b = board->transform();
    // The shadow is 6 larger on either side and 16 lower, so it shows 22 below the board and not
    // at all above it. It is made first to lie behind the back.
    Sliced("Shadow", b, kBoardSprite, Color(0.0f, 0.0f, 0.06f, 0.35f), Anchors::Stretch(), Vec2(0.0f, -16.0f),
           Vec2(12.0f));
    Sliced("Back", b, kBoardSprite, kBoardBack, Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
    // The header runs from 16 to 110 below the board's top edge.
    Image* header = Sliced("Header", b, UiFactory::kButtonSprite, UiFactory::kNavigate, Anchors::StretchTop(),
                           Vec2(0.0f, -kHeaderHeight * 0.5f - 8.0f), Vec2(-40.0f, kHeaderHeight - 16.0f));
    Text("Title", header->transform(), "Leaderboard", 56, Colors::White, Anchors::Stretch(), Vec2(0.0f, 4.0f),
         Vec2(-60.0f, -20.0f), TextAlignment::MiddleCenter);

    // The rows' window under the header.
    RectTransform* viewport = UiFactory::CreateElement("Viewport", b, Anchors::Stretch(),
                                                       Vec2(0.0f, -kHeaderHeight * 0.5f),
                                                       Vec2(-2.0f * kInset, -kHeaderHeight - kInset));
    Sliced("Well", viewport->transform(), kRowSprite, kViewportBack, Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
    // Clips the children to the window, which starts 12 below the header and ends 12 above the
    // board's bottom edge. Without it the strip of rows would run far past the board.
    viewport->gameObject()->AddComponent<RectMask>();
    RectTransform* rows = UiFactory::CreateElement("Rows", viewport->transform(), Anchors::Top(), Vec2(0.0f),
                                                   Vec2(kRowWidth, C::kRowHeight * C::kRivalRows));
    // Hung by its top edge, the strip shows the first row at offset 0. It is 3000 high and the
    // window 536, so raising it by 2464 brings the last row to the bottom.
    rows->SetPivot(Vec2(0.5f, 1.0f));
    rows->SetAnchoredPosition(Vec2(0.0f));
    screen->leaderboardScrollableContainer = rows;
    for (int i = 0; i < C::kRivalRows; ++i) {
        // The rivals' coins are the board's own: more towards the top.
        const std::string coins = fmt::format("+{}", 40 + (C::kRivalRows - i) * 6);
        // Row i is centred half a row into its slot: -50 for the first and -2950 for the last. The
        // coins fall from 40 + 30 * 6 = 220 at the top to 46 at the bottom. Index 0 of botRows is
        // the top row, although the object names count from 1.
        screen->botRows.emplace_back(Row(fmt::format("Row_{}", i + 1), rows->transform(),
                                         Vec2(0.0f, -(static_cast<float>(i) + 0.5f) * C::kRowHeight),
                                         i % 2 == 0 ? kRowA : kRowB, true, coins));
    }
    // The player's row stays at the middle of the window while the rivals scroll past.
    const float viewportHeight = C::kBoardHeight - kInset;
    // A child of the viewport and not of the strip, so scrolling does not move it; made after the
    // strip, it lies over the rivals. Half of 560 - 24 = 536 puts its centre at -268.
    screen->playerRow = Row("PlayerRow", viewport->transform(), Vec2(0.0f, -viewportHeight * 0.5f), UiFactory::kReward,
                            false, "+0");
}

}  // namespace

GameEndPvpUIBehaviour* GameEndPvpContent::Build(Transform* screensCanvas) {
    Engine::ConstructionScope scope;
    RegisterSprites();
    UiFactory::RegisterSprites();
    Image* root = UiFactory::CreateImage(kObjectName, screensCanvas, kBackdrop, Anchors::Stretch(), Vec2(0.0f),
                                         Vec2(0.0f));
    auto* screen = root->gameObject()->AddComponent<GameEndPvpUIBehaviour>();
    Transform* r = root->transform();
    screen->ribbonSuccess = Ribbon("RibbonSuccess", r, "YOU WON!", UiFactory::kRibbonWonSprite);
    screen->ribbonFail = Ribbon("RibbonFail", r, "YOU LOST", UiFactory::kRibbonLostSprite);
    BuildBoard(screen, r);

    // Built at offset 0, then anchored to the bottom edge instead of the centre the builder uses.
    // At 420 its top badge reaches 782 above the bottom, and the board ends 1060 below the top, so
    // at full size the two stay apart from a height of 1842 upwards.
    screen->multiplierRewardButton = GameEndContent::BuildMultiplierRewardButton(r, 0.0f);
    if (auto* rect = screen->multiplierRewardButton->GetComponent<RectTransform>()) {
        rect->SetAnchors(Anchors::Bottom());
        // Its "no thanks" hangs 340 below its middle.
        rect->SetAnchoredPosition(Vec2(0.0f, 420.0f));
    }
    // Covers 140 to 300 above the bottom, where the dial's reward button also lies (160 to 340).
    // The dial arrives hidden, so the two do not collide at the start.
    Button* next = UiFactory::CreateButton(PopupScreensContent::kCloseButtonName, r, "Continue", UiFactory::kGo,
                                           Anchors::Bottom(), Vec2(0.0f, 220.0f), Vec2(560.0f, 160.0f));
    if (auto* caption = next->GetComponentInChildren<Label>(true)) {
        caption->SetFontSize(60);
        caption->SetBestFitSizes(32, 60);
        caption->SetAlignment(TextAlignment::MiddleCenter);
    }
    screen->closeButton = next;
    root->gameObject()->SetActive(false);
    return screen;
}

}  // namespace kestrel
