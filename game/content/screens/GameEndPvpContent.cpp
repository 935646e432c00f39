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
#include "game/behaviours/ui/FlagUIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndPvpUIBehaviour.h"
#include "game/behaviours/ui/screens/LeaderboardRowUIBehaviour.h"
#include "game/behaviours/ui/screens/MultiplierRewardButton.h"
#include "game/content/screens/GameEndContent.h"
#include "game/content/screens/PopupScreensContent.h"
#include "game/utils/UiFactory.h"

namespace kestrel {
namespace {

const Color kBackdrop{0.02f, 0.04f, 0.10f, 0.78f};
const Color kBoardBack{0.09f, 0.12f, 0.24f, 0.92f};
const Color kRowA{0.16f, 0.2f, 0.36f, 1.0f};
const Color kRowB{0.13f, 0.17f, 0.31f, 1.0f};
const Color kPlayerRowColor{1.0f, 0.62f, 0.12f, 1.0f};
const Color kCream{1.0f, 0.97f, 0.88f, 1.0f};
const Color kGold{1.0f, 0.84f, 0.3f, 1.0f};
const Color kWin{0.24f, 0.72f, 0.32f, 1.0f};
const Color kLose{0.78f, 0.2f, 0.3f, 1.0f};
const Color kGo{0.2f, 0.7f, 0.3f, 1.0f};

Label* Text(const std::string& name, Transform* parent, const std::string& text, int size, const Color& color,
            const Anchors& anchors, const Vec2& position, const Vec2& sizeDelta, TextAlignment alignment) {
    Label* label = UiFactory::CreateLabel(name, parent, text, size, color, anchors, position, sizeDelta);
    label->SetAlignment(alignment);
    label->SetBold(true);
    label->SetRaycastTarget(false);
    return label;
}

GameObject* Ribbon(const std::string& name, Transform* parent, const std::string& text, const Color& color) {
    Image* ribbon = UiFactory::CreateImage(name, parent, color, Anchors::Top(), Vec2(0.0f, -200.0f),
                                           Vec2(860.0f, 150.0f));
    ribbon->SetRaycastTarget(false);
    Text("Label", ribbon->transform(), text, 84, kCream, Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f),
         TextAlignment::MiddleCenter);
    return ribbon->gameObject();
}

LeaderboardRowUIBehaviour* Row(const std::string& name, Transform* parent, const Vec2& position, const Color& color,
                               bool isBot, const std::string& coins) {
    Image* back = UiFactory::CreateImage(
        name, parent, color, Anchors::Top(), position,
        Vec2(GameEndPvpContent::kBoardWidth - 40.0f, GameEndPvpContent::kRowHeight - 8.0f));
    back->SetRaycastTarget(false);
    Transform* t = back->transform();
    auto* row = back->gameObject()->AddComponent<LeaderboardRowUIBehaviour>();
    row->isBot = isBot;
    const Color text = isBot ? kCream : Color(0.16f, 0.08f, 0.02f, 1.0f);
    row->placeLabel = Text("Place", t, "", 44, text, Anchors::Left(), Vec2(105.0f, 0.0f), Vec2(190.0f, 80.0f),
                           TextAlignment::MiddleLeft);
    RectTransform* flag = UiFactory::CreateElement("CountryFlag", t, Anchors::Left(), Vec2(250.0f, 0.0f),
                                                   Vec2(84.0f, 56.0f));
    row->countryFlagImage = flag->gameObject()->AddComponent<FlagUIBehaviour>();
    row->countryFlagImage->ShowFlag(nullptr);
    row->playerNameLabel = Text("PlayerName", t, "", 44, text, Anchors::Left(), Vec2(470.0f, 0.0f), Vec2(330.0f, 80.0f),
                                TextAlignment::MiddleLeft);
    row->collectedCoinsLabel = Text("CollectedCoins", t, coins, 44, isBot ? kGold : text, Anchors::Right(),
                                    Vec2(-100.0f, 0.0f), Vec2(170.0f, 80.0f), TextAlignment::MiddleRight);
    return row;
}

}  // namespace

GameEndPvpUIBehaviour* GameEndPvpContent::Build(Transform* screensCanvas) {
    Engine::ConstructionScope scope;
    Image* root = UiFactory::CreateImage(kObjectName, screensCanvas, kBackdrop, Anchors::Stretch(), Vec2(0.0f),
                                         Vec2(0.0f));
    auto* screen = root->gameObject()->AddComponent<GameEndPvpUIBehaviour>();
    Transform* r = root->transform();
    screen->ribbonSuccess = Ribbon("RibbonSuccess", r, "You won!", kWin);
    screen->ribbonFail = Ribbon("RibbonFail", r, "You lost", kLose);

    // The board: its pivot at the top, so shrinking it keeps it under the ribbon.
    Image* board = UiFactory::CreateImage("Leaderboard", r, kBoardBack, Anchors::Top(), Vec2(0.0f, -300.0f),
                                          Vec2(kBoardWidth, kBoardHeight));
    board->rectTransform()->SetPivot(Vec2(0.5f, 1.0f));
    board->rectTransform()->SetAnchoredPosition(Vec2(0.0f, -300.0f));
    board->SetRaycastTarget(false);
    screen->leaderboardContainer = board->gameObject();
    RectTransform* viewport = UiFactory::CreateElement("Viewport", board->transform(), Anchors::Stretch(), Vec2(0.0f),
                                                       Vec2(-20.0f, -20.0f));
    viewport->gameObject()->AddComponent<RectMask>();
    RectTransform* rows = UiFactory::CreateElement("Rows", viewport->transform(), Anchors::Top(), Vec2(0.0f),
                                                   Vec2(kBoardWidth, kRowHeight * kRivalRows));
    rows->SetPivot(Vec2(0.5f, 1.0f));
    rows->SetAnchoredPosition(Vec2(0.0f));
    screen->leaderboardScrollableContainer = rows;
    for (int i = 0; i < kRivalRows; ++i) {
        // The rivals' coins are the board's own: more towards the top.
        const std::string coins = fmt::format("+{}", 40 + (kRivalRows - i) * 6);
        screen->botRows.emplace_back(Row(fmt::format("Row_{}", i + 1), rows->transform(),
                                         Vec2(0.0f, -(static_cast<float>(i) + 0.5f) * kRowHeight),
                                         i % 2 == 0 ? kRowA : kRowB, true, coins));
    }
    // The player's row stays at the middle of the viewport while the rivals scroll past.
    screen->playerRow = Row("PlayerRow", viewport->transform(), Vec2(0.0f, -(kBoardHeight - 20.0f) * 0.5f),
                            kPlayerRowColor, false, "+0");

    screen->multiplierRewardButton = GameEndContent::BuildMultiplierRewardButton(r, 0.0f);
    if (auto* rect = screen->multiplierRewardButton->GetComponent<RectTransform>()) {
        rect->SetAnchors(Anchors::Bottom());
        // Its "no thanks" hangs 340 below its middle.
        rect->SetAnchoredPosition(Vec2(0.0f, 420.0f));
    }
    Button* next = UiFactory::CreateButton(PopupScreensContent::kCloseButtonName, r, "Continue", kGo, Anchors::Bottom(),
                                           Vec2(0.0f, 200.0f), Vec2(520.0f, 160.0f));
    if (auto* caption = next->GetComponentInChildren<Label>(true)) {
        caption->SetFontSize(60);
        caption->SetBold(true);
        caption->SetAlignment(TextAlignment::MiddleCenter);
    }
    screen->closeButton = next;
    root->gameObject()->SetActive(false);
    return screen;
}

}  // namespace kestrel
