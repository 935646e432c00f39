#include "game/content/screens/PopupScreensContent.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/behaviours/ui/MissionsPopupBehaviour.h"
#include "game/behaviours/ui/screens/ChestScreenUIBehaviour.h"
#include "game/behaviours/ui/screens/ChooseRewardScreenUIBehaviour.h"
#include "game/behaviours/ui/screens/EventsPopupBehaviour.h"
#include "game/behaviours/ui/screens/GameEndPvpUIBehaviour.h"
#include "game/behaviours/ui/screens/GemsWelcomeBonusPopupUIBehaviour.h"
#include "game/behaviours/ui/screens/IAPShopUIBehaviour.h"
#include "game/behaviours/ui/screens/PvPModeRewardedPopupUIBehaviour.h"
#include "game/behaviours/ui/screens/PvPModeWelcomePopupUIBehaviour.h"
#include "game/behaviours/ui/screens/ShopUIBehaviour.h"
#include "game/behaviours/ui/screens/VipMembershipRewardPopupUiBehaviour.h"
#include "game/content/hud/HudContent.h"
#include "game/content/screens/EventsLobbyContent.h"
#include "game/content/screens/EventsResultContent.h"
#include "game/content/screens/EventsScreensContent.h"
#include "game/content/screens/GameEndPvpContent.h"
#include "game/content/screens/PvpPopupsContent.h"
#include "game/content/screens/RewardChoiceContent.h"
#include "game/content/screens/RewardScreensContent.h"
#include "game/content/screens/SettingsScreensContent.h"
#include "game/content/screens/ShopScreensContent.h"
#include "game/utils/UiFactory.h"

namespace kestrel {

namespace {

constexpr const char* kPanelSprite = "popup_panel";
constexpr const char* kButtonSprite = "popup_button";

const Color kBackdrop{0.02f, 0.04f, 0.10f, 0.72f};
const Color kTitleColor{0.10f, 0.16f, 0.32f, 1.0f};
const Color kMessageColor{0.22f, 0.26f, 0.36f, 1.0f};
const Color kButtonColor{0.16f, 0.55f, 0.90f, 1.0f};

// The popups' images; a sprite already registered is left as it is.
void RegisterSprites() {
    using S = SpriteShape;
    const SpriteRecord sprites[] = {
        {kPanelSprite,
         {.shape = S::RoundedRect,
          .outline = Color(0.16f, 0.55f, 0.90f, 1.0f),
          .outlineWidth = 8.0f,
          .gradient = true,
          .gradientTop = Colors::White,
          .gradientBottom = Color(0.86f, 0.91f, 0.98f, 1.0f),
          .cornerRadius = 48.0f,
          .border = Vec4(64.0f),
          .nativeSize = Vec2(400.0f)}},
        {kButtonSprite, {.shape = S::RoundedRect, .cornerRadius = 36.0f, .nativeSize = Vec2(300.0f, 120.0f)}},
    };
    SpriteRegistry::Current().RegisterAll(sprites, /*keepExisting=*/true);
}

// Centres the text in its box, both ways. The message and the gem amount come from here; titles
// are made by the kit's panel and only get their text set.
Label* Text(const std::string& name, Transform* parent, const std::string& text, int size, const Color& color,
            const Anchors& anchors, const Vec2& position, const Vec2& sizeDelta) {
    Label* label = UiFactory::CreateLabel(name, parent, text, size, color, anchors, position, sizeDelta);
    label->SetAlignment(TextAlignment::MiddleCenter);
    return label;
}

}  // namespace

// Fills the fields that popups share through PopupScreenBehaviour: title, message and close
// button. The large flag only picks the panel size; the children are placed relative to the panel
// and need no second layout.
void PopupScreensContent::BuildPanel(PopupScreenBehaviour* screen, Transform* root, const Texts& texts) {
    const Vec2 size = texts.large ? Vec2(960.0f, 1300.0f) : Vec2(900.0f, 820.0f);
    // The kit's panel: shadow, rounded panel and a header ribbon holding the title.
    const UiFactory::Panel frame = UiFactory::CreatePanel("Panel", root, Vec2(0.0f, 40.0f), size, UiFactory::kNavigate);
    Transform* p = frame.box->transform();
    screen->titleLabel = frame.title;
    screen->titleLabel->SetText(texts.title);
    // The box is stretched, so the negative size is what it leaves free: on a panel of 900 by 820
    // the message gets 780 by 360, on the large one of 960 by 1300 it gets 840 by 840.
    screen->messageLabel = Text("Message", p, texts.message, 46, kMessageColor, Anchors::Stretch(), Vec2(0.0f, -10.0f),
                                Vec2(-120.0f, -460.0f));
    Button* close = UiFactory::CreateButton(kCloseButtonName, p, texts.button, kButtonColor, Anchors::Bottom(),
                                            Vec2(0.0f, 130.0f), Vec2(460.0f, 150.0f));
    if (auto* caption = close->GetComponentInChildren<Label>(true)) {
        caption->SetFontSize(54);
        caption->SetBestFitSizes(28, 54);
        caption->SetAlignment(TextAlignment::MiddleCenter);
    }
    screen->closeButton = close;
}

// T has to derive from PopupScreenBehaviour, because BuildPanel fills its fields through that
// base. The component sits on the backdrop object, so switching this one object shows or hides the
// whole popup. The template's body can stay in this source file because it is private and used
// only here.
template <class T>
T* PopupScreensContent::BuildPopup(const std::string& name, Transform* parent, const Texts& texts) {
    // The backdrop covers the screen and takes every touch while the popup is open.
    Image* root = UiFactory::CreateImage(name, parent, kBackdrop, Anchors::Stretch(), Vec2(0.0f), Vec2(0.0f));
    auto* screen = root->gameObject()->AddComponent<T>();
    BuildPanel(screen, root->transform(), texts);
    root->gameObject()->SetActive(false);
    return screen;
}

// Moving a call changes which screen covers which when two are open. Each field of Screens is set
// on the way, so a new field needs its own call here.
PopupScreensContent::Screens PopupScreensContent::Build(Transform* screensCanvas) {
    RegisterSprites();
    Transform* c = screensCanvas;
    Screens s;
    s.chests = RewardScreensContent::BuildChestScreen(c);
    s.callToAction = SettingsScreensContent::BuildCallToAction(c);
    s.gameEndPvp = GameEndPvpContent::Build(c);
    s.gameEndEvents = EventsResultContent::BuildDontDie(c);
    s.gameEndSurvival = EventsResultContent::BuildSurvival(c);
    s.rateUs = SettingsScreensContent::BuildRateUsPopup(c);
    s.vipReward = RewardScreensContent::BuildVipRewardPopup(c);
    s.welcomeBonus = BuildPopup<GemsWelcomeBonusPopupUIBehaviour>(
        "GemsWelcomeBonus", c, {"Welcome bonus", "A gift for reaching level 15!", "Get"});
    {
        // The gift itself between the message and the button.
        Transform* panel = s.welcomeBonus->transform()->Find("Panel");
        // Makes room for the gift. BuildPanel gave the message a height of 360 around -10; now it
        // is 820 - 640 = 180 high around 150, so it covers 60 to 240 above the centre. The gem,
        // 150 high around -50, ends at 25 and stays clear of it.
        s.welcomeBonus->messageLabel->rectTransform()->SetAnchoredPosition(Vec2(0.0f, 150.0f));
        s.welcomeBonus->messageLabel->rectTransform()->SetSizeDelta(Vec2(-120.0f, -640.0f));
        Image* gem = UiFactory::CreateImage("GemIcon", panel, Colors::White, Anchors::Center(), Vec2(-110.0f, -50.0f),
                                            Vec2(150.0f));
        gem->SetSprite(HudContent::kGemSprite);
        gem->SetPreserveAspect(true);
        gem->SetRaycastTarget(false);
        // The number follows the behaviour's constant, while the level in the message above is
        // plain text and has to be edited by hand.
        Label* amount = Text("Amount", panel, fmt::format("{}", GemsWelcomeBonusPopupUIBehaviour::kBonusGems), 90,
                             kTitleColor, Anchors::Center(), Vec2(90.0f, -50.0f), Vec2(260.0f, 120.0f));
        amount->SetBold(true);
        // Both fields name the same button, so listeners added through either of them run on the
        // same tap.
        s.welcomeBonus->getButton = s.welcomeBonus->closeButton;
        // Taking a reward is the kit's reward colour.
        if (auto* image = s.welcomeBonus->closeButton->GetComponent<Image>()) image->SetColor(UiFactory::kReward);
    }
    // The events lobby lies under the shops, which its bars open.
    s.eventsLobby = EventsLobbyContent::Build(c, nullptr);
    s.skinsShop = ShopScreensContent::BuildSkinsShop(c);
    s.iapShop = ShopScreensContent::BuildRewardsShop(c);
    // The message stays empty because the popup's real content, the selection, is added to the
    // finished panel by the next call.
    s.eventsPopup = BuildPopup<EventsPopupBehaviour>("EventsPopup", c, {"Events", "", "Close", true});
    EventsScreensContent::BuildSelection(s.eventsPopup);
    // The one popup whose pointer is not kept in Screens: it goes straight to RewardChoiceContent,
    // so a caller cannot reach it through the returned struct.
    RewardChoiceContent::Build(BuildPopup<ChooseRewardScreenUIBehaviour>("ChooseRewardScreen", c,
                                                                         {"WAVE 1\nCLEARED!", "", "Finish now", true}));
    s.pvpWelcome = PvpPopupsContent::BuildWelcome(c);
    s.pvpRewarded = PvpPopupsContent::BuildEnterNow(c);
    s.settings = SettingsScreensContent::BuildSettingsPopup(c);
    return s;
}

// Takes a sort order where Build takes a parent, since this popup is layered as a canvas of its
// own and not by its place among the other screens.
MissionsPopupBehaviour* PopupScreensContent::BuildMissionsPopup(int sortOrder) {
    return RewardScreensContent::BuildMissionsPopup(sortOrder);
}

}  // namespace kestrel
