/*
 * Fills the panel of an existing ChooseRewardScreenUIBehaviour with three reward cards and
 * registers the sprites used for them. Build registers the sprites, finds `Panel` by name,
 * enlarges the header and title, loads the survival configs into the screen and then creates the
 * cards. Each card is a button carrying a RewardScreenOptionUIBehaviour whose button, image and
 * label fields are filled here, and its pointer goes into the screen's rewardOptions. The configs
 * stay in the screen, and the cards get a pointer to them.
 */
#include "game/content/screens/RewardChoiceContent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/behaviours/ui/screens/ChooseRewardScreenUIBehaviour.h"
#include "game/behaviours/ui/screens/RewardScreenOptionUIBehaviour.h"
#include "game/configs/ConfigLoader.h"
#include "game/content/hud/HudContent.h"
#include "game/utils/UiFactory.h"

namespace kestrel {
namespace {

// Registered together with the bonus icons, so Card can refer to it by name once
// RegisterBonusIcons has run.
constexpr const char* kBadgeSprite = "reward_card_badge";
constexpr float kCardWidth = 820.0f;
constexpr float kCardHeight = 220.0f;
// The distance from one card's centre to the next, not the empty space between them: with cards
// 220 high, 250 leaves 30 free.
constexpr float kCardGap = 250.0f;
constexpr float kFirstCardY = 290.0f;

// One flat icon: a fill, a darker outline and a light glyph as its highlight.
SpriteDesc BonusIcon(SpriteShape shape, const Color& fill, const Color& outline, const char* glyph = "") {
    SpriteDesc desc;
    desc.shape = shape;
    desc.fill = fill;
    desc.outline = outline;
    desc.outlineWidth = 7.0f;
    desc.cornerRadius = 22.0f;
    desc.glyph = glyph;
    desc.glyphColor = Color(1.0f, 1.0f, 1.0f, 0.95f);
    desc.glyphScale = 0.5f;
    desc.nativeSize = Vec2(120.0f);
    return desc;
}

// Takes a finished icon by value and swaps its shape for the given corners, keeping its colours,
// outline and glyph. Corners are fractions of the sprite's box with y growing upwards: the heart
// below has its tip at y 0.06 and its two lobes at 0.94.
SpriteDesc Polygon(SpriteDesc desc, std::vector<Vec2> corners) {
    desc.shape = SpriteShape::Polygon;
    desc.polygon = std::move(corners);
    return desc;
}

}  // namespace

// Can be called repeatedly and without a screen, since it touches nothing but the current sprite
// registry.
void RewardChoiceContent::RegisterBonusIcons() {
    const Color blue(0.25f, 0.55f, 0.95f, 1.0f), darkBlue(0.08f, 0.22f, 0.50f, 1.0f);
    const Color green(0.35f, 0.90f, 0.50f, 1.0f), darkGreen(0.12f, 0.50f, 0.22f, 1.0f);
    const Color gold(1.0f, 0.82f, 0.20f, 1.0f), darkGold(0.75f, 0.50f, 0.05f, 1.0f);
    const Color purple(0.62f, 0.38f, 0.95f, 1.0f), darkPurple(0.30f, 0.12f, 0.55f, 1.0f);
    const Color red(0.95f, 0.30f, 0.32f, 1.0f), darkRed(0.55f, 0.08f, 0.12f, 1.0f);
    const Color cyan(0.25f, 0.85f, 0.90f, 1.0f), darkCyan(0.05f, 0.45f, 0.55f, 1.0f);
    const Color orange(1.0f, 0.58f, 0.18f, 1.0f), darkOrange(0.62f, 0.28f, 0.04f, 1.0f);
    // These three need a rotation on top of what BonusIcon sets, so they are prepared as
    // variables. The table below copies them, which means a change made after it has no effect on
    // the registered sprites.
    SpriteDesc bigger = BonusIcon(SpriteShape::Arrow, purple, darkPurple);
    bigger.rotation = 0.0f;
    SpriteDesc kick = BonusIcon(SpriteShape::Arrow, orange, darkOrange);
    kick.rotation = -90.0f;
    SpriteDesc speed = BonusIcon(SpriteShape::Triangle, cyan, darkCyan, "\xC2\xBB");  // a double chevron
    speed.rotation = -90.0f;
    const SpriteRecord sprites[] = {
        // A shirt: shoulders, sleeves and the body.
        {"icon_survival_restore_suit", Polygon(BonusIcon(SpriteShape::Polygon, blue, darkBlue, "+"), {{0.25f, 0.05f},
                                                                                                      {0.75f, 0.05f},
                                                                                                      {0.75f, 0.55f},
                                                                                                      {0.92f, 0.48f},
                                                                                                      {1.0f, 0.72f},
                                                                                                      {0.68f, 0.92f},
                                                                                                      {0.32f, 0.92f},
                                                                                                      {0.0f, 0.72f},
                                                                                                      {0.08f, 0.48f},
                                                                                                      {0.25f, 0.55f}})},
        {"icon_survival_extra_gems",
         Polygon(BonusIcon(SpriteShape::Polygon, green, darkGreen),
                 {{0.5f, 0.05f}, {0.95f, 0.6f}, {0.75f, 0.9f}, {0.25f, 0.9f}, {0.05f, 0.6f}})},
        {"icon_survival_extra_coins", BonusIcon(SpriteShape::Circle, gold, darkGold, "$")},
        {"icon_survival_become_bigger", bigger},
        {"icon_survival_long_kick", kick},
        {"icon_survival_speed", speed},
        // A heart.
        {"icon_survival_increase_hp", Polygon(BonusIcon(SpriteShape::Polygon, red, darkRed, "+"), {{0.5f, 0.06f},
                                                                                                   {0.95f, 0.52f},
                                                                                                   {0.92f, 0.8f},
                                                                                                   {0.72f, 0.94f},
                                                                                                   {0.5f, 0.8f},
                                                                                                   {0.28f, 0.94f},
                                                                                                   {0.08f, 0.8f},
                                                                                                   {0.05f, 0.52f}})},
        // A shield.
        {"icon_survival_shield",
         Polygon(BonusIcon(SpriteShape::Polygon, Color(0.70f, 0.76f, 0.88f, 1.0f), Color(0.25f, 0.30f, 0.45f, 1.0f)),
                 {{0.5f, 0.04f}, {0.86f, 0.3f}, {0.92f, 0.86f}, {0.5f, 0.96f}, {0.08f, 0.86f}, {0.14f, 0.3f}})},
        {kBadgeSprite,
         {.shape = SpriteShape::Circle,
          .fill = Color(1.0f, 0.97f, 0.90f, 1.0f),
          .outline = Color(0.62f, 0.30f, 0.04f, 1.0f),
          .outlineWidth = 6.0f,
          .nativeSize = Vec2(160.0f)}},
    };
    // A name that is already registered keeps its existing sprite, so art supplied earlier wins
    // over these drawn icons and a second Build changes nothing here.
    SpriteRegistry::Current().RegisterAll(sprites, /*keepExisting=*/true);
}

namespace {

// The label ends 105 from the card's right edge (190 less half of 170). The icon is a child of the
// label, centred 46 beyond that end, so it moves and hides with the text.
Label* ExtraAmount(const std::string& name, Transform* card, const std::string& text, const char* icon) {
    Label* label = UiFactory::CreateLabel(name, card, text, 60, Colors::White, Anchors::Right(), Vec2(-190.0f, 0.0f),
                                          Vec2(170.0f, 90.0f));
    label->SetAlignment(TextAlignment::MiddleRight);
    UiFactory::StyleTitle(label, 4.0f);
    Image* image = UiFactory::CreateImage("Icon", label->transform(), Colors::White, Anchors::Right(),
                                          Vec2(46.0f, 0.0f), Vec2(72.0f));
    image->SetSprite(icon);
    image->SetPreserveAspect(true);
    // The pictures on a card ignore raycasts so that a tap on them reaches the card's button.
    image->SetRaycastTarget(false);
    return label;
}

// Builds card 0, 1 or 2 from the top down. The centres are at 290 - 250 * index, which gives 290,
// 40 and -210 from the panel's centre.
RewardScreenOptionUIBehaviour* Card(int index, Transform* panel) {
    Button* button = UiFactory::CreateButton("Card_" + std::to_string(index), panel, "", UiFactory::kReward,
                                             Anchors::Center(), Vec2(0.0f, kFirstCardY - kCardGap * index),
                                             Vec2(kCardWidth, kCardHeight));
    Transform* t = button->transform();
    auto* card = button->gameObject()->AddComponent<RewardScreenOptionUIBehaviour>();
    card->button = button;
    Image* badge = UiFactory::CreateImage("Badge", t, Colors::White, Anchors::Left(), Vec2(120.0f, 6.0f), Vec2(170.0f));
    badge->SetSprite(kBadgeSprite);
    badge->SetRaycastTarget(false);
    Image* icon = UiFactory::CreateImage("Icon", badge->transform(), Colors::White, Anchors::Center(), Vec2(0.0f),
                                         Vec2(116.0f));
    // Bonus icons have different outlines and may be replaced by other art, so the slot keeps
    // their proportions inside its 116 square.
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    card->imageSlot = icon;
    // The title between the badge and the amount.
    Label* title = button->GetComponentInChildren<Label>(true);
    // The caption label that CreateButton made is reused as the title. It is looked up before
    // ExtraAmount adds two more labels under the same button, so the search cannot return one of
    // those. The pointer is used unchecked, so CreateButton must create a label even for an empty
    // caption.
    title->rectTransform()->SetAnchors(Anchors::Stretch());
    title->rectTransform()->SetAnchoredPosition(Vec2(-10.0f, 6.0f));
    // With stretched anchors the size is relative to the card: 820 - 440 gives 380 wide and 220 -
    // 40 gives 180 high. Shifted 10 to the left, the box starts 210 from the card's left edge,
    // just past the badge, which ends at 205.
    title->rectTransform()->SetSizeDelta(Vec2(-440.0f, -40.0f));
    title->SetBestFitSizes(30, 60);
    title->SetFontSize(60);
    card->titleLabel = title;
    // Both amounts are created on every card at the same spot and left active, so whoever fills
    // the card has to hide the ones that do not apply.
    card->extraGemsLabel = ExtraAmount("ExtraGemsLabel", t, "+30", HudContent::kGemSprite);
    card->extraCoinsLabel = ExtraAmount("ExtraCoinsLabel", t, "+90", HudContent::kCoinSprite);
    return card;
}

}  // namespace

// The screen must not be null. Each call creates three new cards under the panel, so it is meant
// to run once per screen.
void RewardChoiceContent::Build(ChooseRewardScreenUIBehaviour* screen) {
    RegisterBonusIcons();
    Transform* panel = screen->transform()->Find("Panel");
    // Without a panel the icons are still registered, but the configs are not loaded and
    // rewardOptions is left untouched.
    if (panel == nullptr) return;
    if (Transform* message = panel->Find("Message")) message->gameObject()->SetActive(false);
    // Two lines of title: the header grows to hold them.
    if (Transform* header = panel->Find("Header"))
        if (auto* rect = header->GetComponent<RectTransform>()) {
            rect->SetSizeDelta(Vec2(-40.0f, 220.0f));
            rect->SetAnchoredPosition(Vec2(0.0f, -130.0f));
        }
    if (Label* title = screen->titleLabel.Get()) {
        // The title gets the header's vertical offset of -130 and a height 20 smaller, so both
        // lines stay within the enlarged header.
        title->rectTransform()->SetSizeDelta(Vec2(-80.0f, 200.0f));
        title->rectTransform()->SetAnchoredPosition(Vec2(0.0f, -130.0f));
        title->SetBestFitSizes(36, 72);
        title->SetFontSize(72);
    }
    // If loading fails, the screen keeps the configs it already had and the cards are still built.
    if (auto loaded = ConfigLoader::Load<SurvivalRewardConfigs>(); loaded.ok())
        screen->survivalRewardConfigs = std::move(loaded).value();
    for (int i = 0; i < 3; ++i) {
        RewardScreenOptionUIBehaviour* card = Card(i, panel);
        // The pointer leads to the screen's own member, so the cards see configs assigned to it
        // later as well. It is valid only while the screen exists.
        card->survivalRewardConfigs = &screen->survivalRewardConfigs;
        screen->rewardOptions[static_cast<std::size_t>(i)] = card;
    }
    if (Button* finish = screen->closeButton.Get())
        if (auto* image = finish->GetComponent<Image>()) image->SetColor(UiFactory::kNavigate);
}

}  // namespace kestrel
