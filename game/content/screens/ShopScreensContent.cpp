/*
 * Builds the skins shop, the rewards shop and the 3D preview stand, and wires each to its
 * behaviour. The two shops are UI trees under the screens canvas: small helpers make labels,
 * icons, cards and pay buttons, and larger ones combine these into cells, offers and packs. Cells,
 * tabs and offers get a pointer back to their shop, while the shop collects them in lists whose
 * order follows the index or enum value used to build them. The stand is a separate tree of scene
 * objects with no canvas. All three are returned inactive, so something else has to activate them.
 */
#include "game/content/screens/ShopScreensContent.h"

#include <array>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/behaviours/ui/screens/IAPShopUIBehaviour.h"
#include "game/behaviours/ui/screens/ShopUIBehaviour.h"
#include "game/behaviours/ui/shop/IAPShopRewardButtonBehaviour.h"
#include "game/behaviours/ui/shop/RewardsShopRules.h"
#include "game/behaviours/ui/shop/ShopItemBehaviour.h"
#include "game/behaviours/ui/shop/ShopSwipeArea.h"
#include "game/behaviours/ui/shop/ShopUITabBehaviour.h"
#include "game/behaviours/ui/shop/SkinsShopRules.h"
#include "game/behaviours/ui/store/ShopBehaviour.h"
#include "game/configs/EnumNames.h"
#include "game/content/hud/HudContent.h"
#include "game/content/suits/SuitIcons.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

// Alpha 0.72 dims what lies behind the rewards shop without hiding it. The skins shop doesn't use
// this colour; its root is fully clear.
const Color kBackdrop{0.02f, 0.04f, 0.10f, 0.72f};
const Color kInk{0.12f, 0.16f, 0.30f, 1.0f};
const Color kSoftInk{0.36f, 0.40f, 0.52f, 1.0f};
const Color kVip{0.62f, 0.36f, 0.95f, 1.0f};
const Color kEpic{1.0f, 0.62f, 0.12f, 1.0f};
const Color kRare{0.16f, 0.55f, 0.92f, 1.0f};
const Color kCardFill{0.93f, 0.95f, 1.0f, 1.0f};
constexpr const char* kCardSprite = "shop_card";
constexpr const char* kDotSprite = "shop_dot";
constexpr const char* kFrameSprite = "shop_frame";

const Vec2 kPanelSize{1000.0f, 1560.0f};
const Vec2 kPanelPosition{0.0f, -130.0f};
// The skins shop's panel leaves the top of the screen to the preview stand in the scene.
const Vec2 kSkinsPanelSize{1000.0f, 1290.0f};
const Vec2 kSkinsPanelPosition{0.0f, -275.0f};
// Distance between cell centres. Four columns and three rows take 840 by 630, which just fits the
// page height of 640 below, so a larger pitch also needs a taller page.
constexpr float kCellPitch = 210.0f;
constexpr float kPagesHeight = 640.0f;
// In front of the lobby camera, high in the picture above the panel.
const Vec3 kStandPosition{0.0f, 2.7f, -1.6f};

// Both shop builders call this, so each sprite is checked before it is added and a second call
// changes nothing in the registry for the names defined here.
void RegisterSprites() {
    UiFactory::RegisterSprites();
    SuitIcons::Register();
    SpriteRegistry& sprites = SpriteRegistry::Current();
    if (!sprites.Has(kCardSprite)) {
        // The card is plain white so that the image colour alone decides how it looks: one sprite
        // serves cells, rarity stripes, tabs, offers and the notice.
        SpriteDesc card = SpriteDesc::RoundedRect(Colors::White, 28.0f, Vec2(200.0f));
        // Wider than the corner radius of 28, so the rounded corners stay in the fixed slices when
        // a card is stretched.
        card.border = Vec4(32.0f);
        sprites.Register(kCardSprite, card);
    }
    if (!sprites.Has(kDotSprite)) {
        SpriteDesc dot;
        dot.shape = SpriteShape::Circle;
        dot.nativeSize = Vec2(64.0f);
        sprites.Register(kDotSprite, dot);
    }
    if (!sprites.Has(kFrameSprite)) {
        // Clear inside with a white outline, so tinting it colours the ring alone and the cell
        // under it stays visible.
        SpriteDesc frame = SpriteDesc::RoundedRect(Colors::Clear, 30.0f, Vec2(200.0f));
        frame.outline = Colors::White;
        frame.outlineWidth = 10.0f;
        frame.border = Vec4(36.0f);
        sprites.Register(kFrameSprite, frame);
    }
}

Color RarityColor(ShopItemType type) {
    switch (type) {
        case ShopItemType::Vip: return kVip;
        case ShopItemType::Epic: return kEpic;
        case ShopItemType::Rare: return kRare;
    }
    // Reached only by a value outside the three cases. Leaving out a default branch lets the
    // compiler warn when a new item type has no colour yet.
    return kRare;
}

// Takes the colour by value, so the shared constants keep their own alpha.
Color Faded(Color color, float alpha) {
    color.a = alpha;
    return color;
}

Label* Text(const std::string& name, Transform* parent, const std::string& text, int size, const Color& color,
            const Anchors& anchors, const Vec2& position, const Vec2& box, bool bold = false) {
    Label* label = UiFactory::CreateLabel(name, parent, text, size, color, anchors, position, box);
    label->SetAlignment(TextAlignment::MiddleCenter);
    label->SetBold(bold);
    // Most labels here lie on buttons or inside the scrolling list, where catching touches would
    // block presses and drags.
    label->SetRaycastTarget(false);
    return label;
}

// Keeps the sprite's proportions inside the given box and lets touches through, so an icon on a
// button doesn't make part of that button dead.
Image* Icon(const std::string& name, Transform* parent, const std::string& sprite, const Vec2& position,
            const Vec2& size, const Anchors& anchors = Anchors::Center()) {
    Image* image = UiFactory::CreateImage(name, parent, Colors::White, anchors, position, size);
    image->SetSprite(sprite);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// Touch handling is left as the factory sets it, because some cards are buttons and others are
// decoration. Callers that only decorate switch it off themselves.
Image* Card(const std::string& name, Transform* parent, const Color& color, const Anchors& anchors,
            const Vec2& position, const Vec2& size) {
    Image* card = UiFactory::CreateImage(name, parent, color, anchors, position, size);
    card->SetSprite(kCardSprite);
    card->SetType(ImageType::Sliced);
    return card;
}

// A kit button whose caption sits right of a small icon slot.
Button* PayButton(const std::string& name, Transform* parent, const std::string& caption, const Color& color,
                  const Anchors& anchors, const Vec2& position, const Vec2& size) {
    Button* button = UiFactory::CreateButton(name, parent, caption, color, anchors, position, size);
    if (auto* label = button->GetComponentInChildren<Label>(true)) {
        // The shift grows with the button's height, 42 units at a height of 120, so the caption
        // moves along with the icon slot made by PayIcons.
        label->rectTransform()->SetAnchoredPosition(Vec2(size.y * 0.35f, 0.0f));
        label->rectTransform()->SetSizeDelta(Vec2(size.x - size.y * 0.9f, size.y - 20.0f));
        label->SetBestFit(true);
        label->SetBestFitSizes(24, 48);
    }
    return button;
}

// The ticket, video and loader icons at a pay button's left end.
VideoPayIcons PayIcons(Transform* button, float height) {
    // For a button 120 high this gives a square of 72 centred 66 from the left edge, so it covers
    // 30 to 102.
    const Vec2 size(height * 0.6f);
    auto place = [&](const char* name, const char* sprite) {
        Image* icon = Icon(name, button, sprite, Vec2(height * 0.55f, 0.0f), size, Anchors::Left());
        return Ref<GameObject>(icon->gameObject());
    };
    // The three icons share one spot and are all left active, so whoever receives the set has to
    // show one and hide the others.
    VideoPayIcons icons;
    icons.ticket = place("TicketIcon", SuitIcons::kTicket);
    icons.video = place("VideoIcon", SuitIcons::kVideo);
    icons.loader = place("LoaderIcon", SuitIcons::kLoader);
    return icons;
}

Image* Backdrop(const std::string& name, Transform* parent) {
    return UiFactory::CreateImage(name, parent, kBackdrop, Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
}

// The distance is a parameter because the two shops leave different room under their contents: 78
// in one and 100 in the other.
Button* CloseButton(Transform* panel, float fromBottom) {
    Button* close = UiFactory::CreateButton("CloseButton", panel, "Close", UiFactory::kDecline, Anchors::Bottom(),
                                            Vec2(0.0f, fromBottom), Vec2(400.0f, 130.0f));
    if (auto* caption = close->GetComponentInChildren<Label>(true)) caption->SetBestFitSizes(28, 52);
    return close;
}

// Builds one skin cell. The index counts across all pages and decides the type, which in turn sets
// the colours and the currency icon. Children are added from back to front: tint, rarity stripe,
// icons, price, the "Soon" text and finally the selection ring, so the ring isn't covered by the
// rest.
ShopItemBehaviour* BuildCell(ShopUIBehaviour* shop, Transform* page, int index, const Vec2& position) {
    const ShopItemType type = SkinsShopRules::CellType(index);
    Image* background = Card(fmt::format("Cell{}", index + 1), page, kCardFill, Anchors::Center(), position,
                             Vec2(kCellPitch - 14.0f));
    auto* button = background->gameObject()->AddComponent<Button>();
    // The background is the button's graphic and the touch surface. The images laid over it have
    // touches switched off, so a press anywhere on the cell counts for the button.
    button->SetTargetGraphic(background);
    auto* cell = background->gameObject()->AddComponent<ShopItemBehaviour>();
    Transform* t = background->transform();
    cell->shopUIBehaviour = shop;
    cell->type = type;
    cell->button = button;
    Image* unlocked = Card("UnlockedBg", t, Faded(RarityColor(type), 0.35f), Anchors::Stretch(), Vec2(0.0f),
                           Vec2(0.0f));
    unlocked->SetRaycastTarget(false);
    cell->unlockedBg = unlocked->gameObject();
    // The stripe sits 26 above the lower edge, the same height as the currency icon and the price,
    // so it acts as their backing. Move the three together.
    Image* stripe = Card("Rarity", t, RarityColor(type), Anchors::StretchBottom(), Vec2(0.0f, 26.0f),
                         Vec2(-16.0f, 44.0f));
    stripe->SetRaycastTarget(false);
    cell->rarityStripe = stripe->gameObject();
    cell->itemIcon = Icon("ItemIcon", t, "", Vec2(0.0f, 22.0f), Vec2(140.0f));
    // Only epic items are priced in coins here. The other two types both get the video icon, rare
    // ones included.
    const char* currency = type == ShopItemType::Epic ? HudContent::kCoinSprite : SuitIcons::kVideo;
    cell->currencyIcon =
        Icon("CurrencyIcon", t, currency, Vec2(-58.0f, 26.0f), Vec2(34.0f), Anchors::Bottom())->gameObject();
    Label* price = Text("PriceLabel", t, "", 30, Colors::White, Anchors::Bottom(), Vec2(18.0f, 26.0f),
                        Vec2(120.0f, 40.0f), true);
    price->SetOutline(UiFactory::kTextOutline, 2.5f);
    // Starts empty and is handed to the cell, which has to supply the price text.
    cell->priceLabel = price;
    RectTransform* soon = UiFactory::CreateStretched("ComingSoon", t);
    Text("Label", soon->transform(), "Soon", 34, kSoftInk, Anchors::Center(), Vec2(0.0f, 20.0f), Vec2(170.0f, 50.0f),
         true);
    cell->comingSoonContainer = soon->gameObject();
    soon->gameObject()->SetActive(false);
    // The ring is 14 larger than the cell, 7 on each side. A cell measures 210 - 14 = 196, so the
    // ring comes to exactly one pitch and meets the neighbouring cells' area without overlapping
    // it.
    Image* selector = Card("Selector", t, Colors::White, Anchors::Stretch(), Vec2(0.0f), Vec2(14.0f));
    // Replaces the card's sprite but keeps its sliced drawing, which the ring needs to hold an
    // even thickness at this size.
    selector->SetSprite(kFrameSprite);
    selector->SetColor(UiFactory::kGo);
    selector->SetRaycastTarget(false);
    cell->selector = selector->gameObject();
    selector->gameObject()->SetActive(false);
    return cell;
}

}  // namespace

ShopUIBehaviour* ShopScreensContent::BuildSkinsShop(Transform* screensCanvas) {
    RegisterSprites();
    // See-through over the stand, but every touch stays with the shop.
    Image* root = UiFactory::CreateImage("SkinsShop", screensCanvas, Colors::Clear, Anchors::Stretch(), Vec2(0.0f),
                                         Vec2(0.0f));
    auto* shop = root->gameObject()->AddComponent<ShopUIBehaviour>();
    const UiFactory::Panel frame = UiFactory::CreatePanel("Panel", root->transform(), kSkinsPanelPosition,
                                                          kSkinsPanelSize, UiFactory::kNavigate);
    frame.title->SetText("Skins shop");
    Transform* p = frame.box->transform();

    // How the selected item unlocks, under the ribbon.
    Button* vip = PayButton("UnlockVipButton", p, "0/1", kVip, Anchors::Top(), Vec2(0.0f, -225.0f),
                            Vec2(460.0f, 120.0f));
    // This button, the epic and coins pair and the rare notice share one row at -225 and overlap.
    // All are left active here, so the shop has to show only what suits the selected item.
    shop->unlockVipButton = vip;
    shop->unlockVipPriceLabel = vip->GetComponentInChildren<Label>(true);
    shop->unlockVipIcons = PayIcons(vip->transform(), 120.0f);

    Button* epic = PayButton("UnlockEpicButton", p, "0", UiFactory::kGo, Anchors::Top(), Vec2(-225.0f, -225.0f),
                             Vec2(420.0f, 120.0f));
    // Epic items have one way to pay, so a fixed coin takes the place of the switchable icon set.
    // Its offset of 66 matches the one PayIcons uses at this height.
    Icon("CoinIcon", epic->transform(), HudContent::kCoinSprite, Vec2(66.0f, 0.0f), Vec2(66.0f), Anchors::Left());
    shop->unlockEpicButton = epic;
    shop->unlockEpicPriceLabel = epic->GetComponentInChildren<Label>(true);

    Button* coins = PayButton("RewardedCoinsButton", p, "+500", UiFactory::kReward, Anchors::Top(),
                              Vec2(225.0f, -225.0f), Vec2(420.0f, 120.0f));
    // The caption label is not handed over as it is for the other two buttons, so the "+500" text
    // is set only here.
    shop->rewardedCoinsButton = coins;
    shop->rewardedCoinsIcons = PayIcons(coins->transform(), 120.0f);

    Label* rare = Text("UnlockRareNotification", p, "Find this item in the levels", 40, kInk, Anchors::Top(),
                       Vec2(0.0f, -225.0f), Vec2(800.0f, 110.0f), true);
    rare->SetBestFit(true);
    rare->SetBestFitSizes(26, 40);
    shop->unlockRareNotification = rare->gameObject();

    // The department tabs.
    for (int d = 0; d < 5; ++d) {
        // The cast relies on the enum having consecutive values 0 to 4. The same number gives the
        // position: -380, -190, 0, 190 and 380, with tabs 180 wide and 10 apart.
        const auto department = static_cast<ShopDepartment>(d);
        Image* tabImage = Card(fmt::format("Tab{}", EnumName(department)), p, Colors::White, Anchors::Top(),
                               Vec2(-380.0f + 190.0f * static_cast<float>(d), -365.0f), Vec2(180.0f, 96.0f));
        auto* tabButton = tabImage->gameObject()->AddComponent<Button>();
        tabButton->SetTargetGraphic(tabImage);
        auto* tab = tabImage->gameObject()->AddComponent<ShopUITabBehaviour>();
        tab->department = department;
        tab->shopUIBehaviour = shop;
        Label* caption = Text("Label", tabImage->transform(), std::string(EnumName(department)), 32, Colors::White,
                              Anchors::Stretch(), Vec2(0.0f), Vec2(-16.0f, -20.0f), true);
        caption->SetBestFit(true);
        caption->SetBestFitSizes(20, 32);
        caption->SetOutline(UiFactory::kTextOutline, 2.5f);
        // Added in enum order, so a tab's index in the list equals its department value.
        shop->tabs.emplace_back(tab);
    }

    // Three pages of twelve cells that slide sideways inside a clipped window; the window
    // takes the swipes.
    Image* window = UiFactory::CreateImage("PagesViewport", p, Colors::Clear, Anchors::Top(), Vec2(0.0f, -745.0f),
                                           Vec2(SkinsShopRules::kPageWidth, kPagesHeight));
    // Clips the strip to one page width. Without it the neighbouring pages would be drawn across
    // the panel and beyond.
    window->gameObject()->AddComponent<RectMask>();
    window->gameObject()->AddComponent<ShopSwipeArea>()->shop = shop;
    RectTransform* pages = UiFactory::CreateElement(
        "Pages", window->transform(), Anchors::Left(), Vec2(0.0f),
        Vec2(SkinsShopRules::kPageWidth * SkinsShopRules::kPageCount, kPagesHeight));
    // With the pivot on the left edge, x = 0 shows the first page and x = -kPageWidth * n shows
    // page n, counted from zero. A centred pivot would add half the strip's width to every offset.
    pages->SetPivot(Vec2(0.0f, 0.5f));
    shop->pages = pages;
    // Each page is centred half a page width past its left edge: at 0.5, 1.5 and so on times the
    // page width.
    for (int page = 0; page < SkinsShopRules::kPageCount; ++page) {
        RectTransform* pageRoot = UiFactory::CreateElement(
            fmt::format("Page{}", page + 1), pages->transform(), Anchors::Left(),
            Vec2(SkinsShopRules::kPageWidth * (static_cast<float>(page) + 0.5f), 0.0f),
            Vec2(SkinsShopRules::kPageWidth, kPagesHeight));
        for (int k = 0; k < SkinsShopRules::kCellsPerPage; ++k) {
            // Four columns at x = -315, -105, 105 and 315, rows at y = 210, 0 and -210. Cell k = 6
            // is column 2 of row 1, so it lands at (105, 0). A thirteenth cell would go to y =
            // -420, outside the window, whose half height is 320.
            const Vec2 at(-1.5f * kCellPitch + kCellPitch * static_cast<float>(k % 4),
                          kCellPitch - kCellPitch * static_cast<float>(k / 4));
            // Page and cell together give the running index, so the position in the items list is
            // the same number that BuildCell used to choose the type.
            shop->items.emplace_back(
                BuildCell(shop, pageRoot->transform(), page * SkinsShopRules::kCellsPerPage + k, at));
        }
    }
    // Faint marks for every page under the bright one of the current page.
    for (int page = 0; page < SkinsShopRules::kPageCount; ++page) {
        // The centres at -50, 0 and 50 are balanced for three pages; another page count needs a
        // different start value.
        Image* mark = UiFactory::CreateImage(fmt::format("Page{}Mark", page + 1), p, Faded(UiFactory::kNavigate, 0.25f),
                                             Anchors::Top(), Vec2(-50.0f + 50.0f * static_cast<float>(page), -1088.0f),
                                             Vec2(30.0f));
        mark->SetSprite(kDotSprite);
        mark->SetRaycastTarget(false);
    }
    // A second loop, so that the bright dots are created after all the marks and drawn over them.
    // Only these dots go into the list; the faint marks stay as they are.
    for (int page = 0; page < SkinsShopRules::kPageCount; ++page) {
        Image* dot = UiFactory::CreateImage(fmt::format("Page{}Icon", page + 1), p, UiFactory::kNavigate,
                                            Anchors::Top(), Vec2(-50.0f + 50.0f * static_cast<float>(page), -1088.0f),
                                            Vec2(30.0f));
        dot->SetSprite(kDotSprite);
        dot->SetRaycastTarget(false);
        shop->pageIcons.emplace_back(dot->gameObject());
    }

    shop->closeButton = CloseButton(p, 78.0f);
    // The shop component sits on this same object, so it is inactive too until the object is
    // activated from outside.
    root->gameObject()->SetActive(false);
    return shop;
}

namespace {

// The fixed part of one free offer: what it grants, its object name, its title and its icon. The
// pointers are borrowed, which is enough because the helpers that receive them take strings of
// their own.
struct OfferLook {
    IapShopRewardType type;
    const char* name;
    const char* title;
    const char* sprite;
};

// Builds one free offer card and registers it with the shop. The button's right end holds three
// alternatives: the "Free" caption with its pay icons, the "Take!" label, and a countdown in place
// of the button. Only the first is visible at the start, and the offer receives all the parts so
// that it can switch between them.
void BuildOffer(IAPShopUIBehaviour* shop, Transform* content, const OfferLook& look, float y) {
    Image* card = Card(look.name, content, kCardFill, Anchors::Top(), Vec2(0.0f, y), Vec2(860.0f, 280.0f));
    // Decoration must not catch touches here, so that a drag that starts on a card still reaches
    // the scrolling viewport behind it.
    card->SetRaycastTarget(false);
    Transform* t = card->transform();
    auto* offer = card->gameObject()->AddComponent<IAPShopRewardButtonBehaviour>();
    offer->type = look.type;
    offer->iapShopUIBehaviour = shop;
    Icon("RewardIcon", t, look.sprite, Vec2(120.0f, 0.0f), Vec2(150.0f), Anchors::Left());
    Text("Title", t, look.title, 46, kInk, Anchors::Left(), Vec2(340.0f, 60.0f), Vec2(300.0f, 70.0f), true);
    Text("Subtitle", t, "Free every day", 32, kSoftInk, Anchors::Left(), Vec2(340.0f, -10.0f), Vec2(300.0f, 50.0f));
    Button* button = PayButton("Button", t, "Free", UiFactory::kReward, Anchors::Right(), Vec2(-180.0f, -40.0f),
                               Vec2(300.0f, 120.0f));
    offer->button = button;
    offer->icons = PayIcons(button->transform(), 120.0f);
    // Fetched before the "Take!" label is added, while the button's own caption is the only label
    // beneath it. After that the search could return the wrong one. The object is kept, not the
    // label, because it is only shown or hidden.
    offer->priceLabel = button->GetComponentInChildren<Label>(true)->gameObject();
    Label* get = Text("GetLabel", button->transform(), "Take!", 46, Colors::White, Anchors::Stretch(), Vec2(0.0f),
                      Vec2(-30.0f, -20.0f), true);
    get->SetOutline(UiFactory::kTextOutline, 3.0f);
    offer->getLabel = get->gameObject();
    get->gameObject()->SetActive(false);
    // Same position and size as the button but parented to the card, so the countdown can be shown
    // while the button is hidden.
    RectTransform* timer = UiFactory::CreateElement("Timer", t, Anchors::Right(), Vec2(-180.0f, -40.0f),
                                                    Vec2(300.0f, 120.0f));
    offer->timerLabel = Text("TimerLabel", timer->transform(), "23:59:59", 44, kInk, Anchors::Stretch(), Vec2(0.0f),
                             Vec2(0.0f), true);
    offer->timerContainer = timer->gameObject();
    timer->gameObject()->SetActive(false);
    shop->iapShopRewardButtons.emplace_back(offer);
}

// Builds a card that sells an amount for gems and returns only its buy button. The amount and
// price are written once here and not handed over, so a later price change would not reach the
// card.
Button* BuildPack(Transform* content, const std::string& name, const char* sprite, const std::string& amount, int gems,
                  const Vec2& position) {
    Image* card = Card(name, content, kCardFill, Anchors::Top(), position, Vec2(270.0f, 330.0f));
    card->SetRaycastTarget(false);
    Transform* t = card->transform();
    Icon("Icon", t, sprite, Vec2(0.0f, 70.0f), Vec2(120.0f));
    Text("Amount", t, amount, 42, kInk, Anchors::Center(), Vec2(0.0f, -20.0f), Vec2(240.0f, 60.0f), true);
    Button* buy = PayButton("BuyButton", t, fmt::format("{}", gems), UiFactory::kGo, Anchors::Bottom(),
                            Vec2(0.0f, 65.0f), Vec2(240.0f, 100.0f));
    Icon("GemIcon", buy->transform(), HudContent::kGemSprite, Vec2(50.0f, 0.0f), Vec2(56.0f), Anchors::Left());
    return buy;
}

}  // namespace

// Builds the scrolling list from top to bottom: three free offers, three ticket packs, then five
// coin packs. Positions are fixed numbers measured down from the top of the content, so inserting
// a section means moving what follows and raising the content height.
IAPShopUIBehaviour* ShopScreensContent::BuildRewardsShop(Transform* screensCanvas) {
    RegisterSprites();
    Image* root = Backdrop("IapShop", screensCanvas);
    auto* shop = root->gameObject()->AddComponent<IAPShopUIBehaviour>();
    const UiFactory::Panel frame = UiFactory::CreatePanel("Panel", root->transform(), kPanelPosition, kPanelSize,
                                                          UiFactory::kReward);
    frame.title->SetText("Rewards shop");
    shop->titleLabel = frame.title;
    // The panel the shop opens and closes is its own root, so the backdrop disappears together
    // with the window.
    shop->panel = root->gameObject();
    Transform* p = frame.box->transform();

    Image* view = UiFactory::CreateImage("Viewport", p, Colors::Clear, Anchors::Top(), Vec2(0.0f, -770.0f),
                                         Vec2(900.0f, 1160.0f));
    view->gameObject()->AddComponent<RectMask>();
    // The content is 2560 high and the window 1160, so 1400 can be scrolled. The last row of packs
    // is centred at -2280 and 330 high, so it ends at -2445, inside the content.
    RectTransform* content = UiFactory::CreateElement("Content", view->transform(), Anchors::StretchTop(), Vec2(0.0f),
                                                      Vec2(0.0f, 2560.0f));
    // The pivot on the top edge makes position 0 the start of the list, and extra height then
    // grows downwards only.
    content->SetPivot(Vec2(0.5f, 1.0f));
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // The scroll area is on the viewport itself, whose clear image gives drags something to hit
    // between the cards.
    scroll->SetContent(content);
    scroll->SetViewport(view->rectTransform());
    scroll->SetHorizontal(false);
    shop->viewportContent = content;
    shop->viewport = view->rectTransform();

    Text("FreeHeader", content->transform(), "Free offers", 48, kInk, Anchors::Top(), Vec2(0.0f, -50.0f),
         Vec2(600.0f, 70.0f), true);
    const std::array<OfferLook, 3> offers = {{
        {IapShopRewardType::TicketCoins, "TicketCoinsOffer", "1 ticket + 200", HudContent::kTicketSprite},
        {IapShopRewardType::Gems, "GemsOffer", "100 gems", HudContent::kGemSprite},
        {IapShopRewardType::Coins, "CoinsOffer", "500 coins", HudContent::kCoinSprite},
    }};
    // The cards sit at -240, -560 and -880: a step of 320 for a height of 280 leaves 40 between
    // them.
    for (std::size_t i = 0; i < offers.size(); ++i)
        BuildOffer(shop, content->transform(), offers[i], -240.0f - 320.0f * static_cast<float>(i));

    // The tickets packs start at the section's Y.
    Text("TicketsHeader", content->transform(), "Tickets", 48, kInk, Anchors::Top(),
         Vec2(0.0f, -IAPShopUIBehaviour::kTicketsSectionY - 40.0f), Vec2(600.0f, 70.0f), true);
    for (int i = 0; i < 3; ++i) {
        const auto size = static_cast<PackSize>(i);
        // The result is dereferenced directly, so the rules must provide a ticket pack for each of
        // the first three sizes. The coins loop below has the same need for five sizes.
        const ExchangePack pack = *RewardsShopRules::TicketsPack(size);
        // Stored in size order, so the button's index equals its PackSize value. The offset is
        // negated because the section constant counts downwards while y grows upwards.
        shop->buyTicketsButtons.emplace_back(
            BuildPack(content->transform(), fmt::format("TicketsPack{}", EnumName(size)), HudContent::kTicketSprite,
                      fmt::format("x{}", pack.amount), pack.gems,
                      Vec2(-290.0f + 290.0f * static_cast<float>(i), -IAPShopUIBehaviour::kTicketsSectionY - 260.0f)));
    }
    // Unlike the tickets, the coins section has its own fixed position, so changing
    // kTicketsSectionY doesn't move it.
    Text("CoinsHeader", content->transform(), "Coins", 48, kInk, Anchors::Top(), Vec2(0.0f, -1700.0f),
         Vec2(600.0f, 70.0f), true);
    for (int i = 0; i < 5; ++i) {
        const auto size = static_cast<PackSize>(i);
        const ExchangePack pack = *RewardsShopRules::CoinsPack(size);
        const float row = static_cast<float>(i / 3);
        // Three packs in the first row at -290, 0 and 290, and the remaining two centred below at
        // -145 and 145. For i = 4 the row is 1, which gives x = 145 and y = -2280.
        const float x = i < 3 ? -290.0f + 290.0f * static_cast<float>(i) : -145.0f + 290.0f * static_cast<float>(i - 3);
        shop->buyCoinsButtons.emplace_back(BuildPack(content->transform(), fmt::format("CoinsPack{}", EnumName(size)),
                                                     HudContent::kCoinSprite, fmt::format("{}", pack.amount), pack.gems,
                                                     Vec2(x, -1920.0f - 360.0f * row)));
    }

    // The flown icons copy these hidden templates.
    shop->coinIconTemplate =
        Icon("CoinIconTemplate", p, HudContent::kCoinSprite, Vec2(0.0f), Vec2(80.0f))->gameObject();
    shop->gemIconTemplate = Icon("GemIconTemplate", p, HudContent::kGemSprite, Vec2(0.0f), Vec2(80.0f))->gameObject();
    shop->ticketIconTemplate =
        Icon("TicketIconTemplate", p, HudContent::kTicketSprite, Vec2(0.0f), Vec2(80.0f))->gameObject();
    // The list copies the three references, but they still point at the same objects, so the
    // templates themselves are hidden. They are children of the panel, not of the viewport, so its
    // mask doesn't clip them.
    for (const Ref<GameObject>& icon : {shop->coinIconTemplate, shop->gemIconTemplate, shop->ticketIconTemplate})
        icon->SetActive(false);

    // Placed on the root after the panel, so it appears in front of it and doesn't scroll with the
    // list. It lets touches through, so the shop stays usable while it is shown.
    Image* notice = Card("NotEnoughNotification", root->transform(), Colors::White, Anchors::Center(), Vec2(0.0f, 0.0f),
                         Vec2(760.0f, 160.0f));
    notice->SetColor(Color(0.05f, 0.08f, 0.16f, 0.9f));
    notice->SetRaycastTarget(false);
    Text("Label", notice->transform(), "Not enough gems", 54, Colors::White, Anchors::Stretch(), Vec2(0.0f),
         Vec2(-40.0f, -20.0f), true);
    shop->notEnoughNotification = notice->gameObject();
    notice->gameObject()->SetActive(false);

    shop->closeButton = CloseButton(p, 100.0f);
    root->gameObject()->SetActive(false);
    return shop;
}

// Builds the stand as ordinary scene objects: an empty slot for the previewed item, a ring of
// locks around it and a confetti effect. Children are placed relative to the root, so the whole
// stand moves by changing its position alone.
ShopBehaviour* ShopScreensContent::BuildPreviewStand() {
    GameObject* root = GameObject::Create("PreviewStand");
    root->transform()->SetPosition(kStandPosition);
    auto* stand = root->AddComponent<ShopBehaviour>();
    stand->itemSlot = GameObject::Create("ItemSlot", root->transform())->transform();
    GameObject* lockers = GameObject::Create("Lockers", root->transform());
    // The same values as kVip, but written out separately, so a change to one doesn't carry over
    // to the other. One material is shared by all the locks.
    const auto lockMaterial = Material::Create("StandLock", Color(0.62f, 0.36f, 0.95f, 1.0f));
    constexpr int kLocks = 6;
    for (int i = 0; i < kLocks; ++i) {
        // Six locks at 60 degree steps on a circle of radius 0.55. Lock 0 is at z = 0.55 and lock
        // 3, half a turn on, at z = -0.55. The cast to float keeps the division from being done in
        // integers.
        const float angle = 6.2831853f * static_cast<float>(i) / kLocks;
        GameObject* lock = GameObject::Create(fmt::format("Lock{}", i + 1), lockers->transform());
        lock->transform()->SetLocalPosition(Vec3(std::sin(angle) * 0.55f, 0.2f, std::cos(angle) * 0.55f));
        lock->AddComponent<MeshRenderer>(Mesh::Box(Vec3(0.12f, 0.14f, 0.06f)), lockMaterial);
    }
    // The parent of the locks is handed over, so the ring can be hidden or turned as a whole.
    stand->lockers = lockers->transform();
    GameObject* confetti = GameObject::Create("Confetti", root->transform());
    confetti->transform()->SetLocalPosition(Vec3(0.0f, 0.3f, 0.0f));
    auto* effect = confetti->AddComponent<ParticleSystem>();
    ParticleMainSettings& main = effect->main();
    main.duration = 0.8f;
    main.loop = false;
    // Together with looping switched off, this makes the effect run once per explicit start.
    // Otherwise activating the stand could set the confetti off by itself.
    main.playOnAwake = false;
    main.startLifetime = RandomRange(0.6f, 1.0f);
    main.startSpeed = RandomRange(1.5f, 3.0f);
    main.startSize = RandomRange(0.04f, 0.08f);
    main.startColor = RandomColor(UiFactory::kReward, UiFactory::kNavigate);
    // In world space, particles already released keep their own course if the stand moves or
    // turns.
    main.simulationSpace = ParticleSimulationSpace::World;
    // With no continuous emission, the confetti comes from the burst alone, as one pop and not a
    // stream.
    effect->emission().rateOverTime = 0.0f;
    effect->emission().bursts = {ParticleBurst{0.0f, 60, 1, 0.01f}};
    effect->shape().type = ParticleShapeType::Sphere;
    effect->shape().radius = 0.3f;
    stand->confettiEffect = effect;
    root->SetActive(false);
    return stand;
}

}  // namespace kestrel
