/*
 * Checks the HUD's coin, gem and ticket bars, its key bar, its settings button and its fades.
 * Tests act through direct calls on the HUD, events raised on the bus, or taps sent by a driver,
 * and then read object state and colour alpha. Each one starts from a freshly booted rig at
 * 1080x1920 with the shop and the settings closed. Time is advanced in whole ticks, so a check
 * made straight after a call sees what the call did at once, and one made after some ticks sees
 * the fade.
 */
#include <vector>

#include "HudRig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/utils/UiFactory.h"

namespace kestrel::hudtest {
namespace {

using ResourceBarsTest = HudRig;

TEST_F(ResourceBarsTest, TheVerticalBarsNeedTheLobbyOrTheSkinsShopAndAScreenAtLeastOneToTwo) {
    struct Case {
        float aspect;
        View view;
        bool vertical;
    };
    // Aspect is width over height: 1080x1920 gives 0.5625. The 0.5 row pins the limit as
    // inclusive, and the 0.46 rows show that a narrower screen gets the horizontal bars even in
    // the two views that otherwise use the vertical ones.
    const Case cases[] = {
        {0.5625f, View::Lobby, true},   {0.5625f, View::SkinsShop, true}, {0.5625f, View::IapShop, false},
        {0.5625f, View::Events, false}, {0.5f, View::Lobby, true},        {0.75f, View::SkinsShop, true},
        {0.46f, View::Lobby, false},    {0.46f, View::SkinsShop, false},  {0.46f, View::Events, false},
    };
    for (const Case& c : cases) {
        // No frame is ticked before the checks, so SetBarsLayoutFor has to switch the layouts
        // itself, using the aspect set just before it.
        camera->SetAspect(c.aspect);
        top->SetBarsLayoutFor(c.view);
        EXPECT_EQ(top->verticalBarsLayout->activeSelf(), c.vertical) << c.aspect << " " << static_cast<int>(c.view);
        EXPECT_EQ(top->horizontalBarsLayout->activeSelf(), !c.vertical) << c.aspect;
    }
}

TEST_F(ResourceBarsTest, ATallPhoneStartsTheLobbyWithTheHorizontalBars) {
    // SetUp has already booted at 1080x1920; this second boot replaces that engine and refills the
    // rig's pointers, so nothing fetched earlier may be kept. 1080 / 2400 is 0.45, under the 0.5
    // limit, and the layout must be right without a call to SetBarsLayoutFor.
    Boot(1080, 2400);
    EXPECT_FALSE(top->verticalBarsLayout->activeSelf());
    EXPECT_TRUE(top->horizontalBarsLayout->activeSelf());
}

TEST_F(ResourceBarsTest, EachBarOpensTheShopAtItsSectionAndTheGearOpensTheSettings) {
    Driver input = driver();
    struct Case {
        const char* bar;
        ShopSection section;
    };
    for (const Case c : {Case{"CoinsBar", ShopSection::Coins}, Case{"TicketsBar", ShopSection::Tickets},
                         Case{"GemsBar", ShopSection::Gems}}) {
        for (const char* layout : {"VerticalBars", "HorizontalBars"}) {
            // The tapped bar must belong to the active layout: at 0.5625 the lobby shows the
            // vertical bars and the events view the horizontal ones. Building a std::string makes
            // this compare the text, not the pointers.
            top->SetBarsLayoutFor(std::string(layout) == "VerticalBars" ? View::Lobby : View::Events);
            // Closed before each tap, or the shop left open by the previous pass would satisfy the
            // check below.
            shop->Close();
            ASSERT_TRUE(input.Tap(input.Find(std::string("TopUI/") + layout + "/" + c.bar))) << layout << c.bar;
            EXPECT_TRUE(shop->isOpen()) << layout << c.bar;
            EXPECT_EQ(shop->section(), c.section) << layout << c.bar;
        }
    }
    shop->Close();
    ASSERT_TRUE(input.Tap(input.Find("TopUI/SettingsButton")));
    EXPECT_TRUE(settings->isOpen());
}

TEST_F(ResourceBarsTest, AfterTheSuitIsCompleteTheBarsNoLongerOpenTheShop) {
    bus().RaiseSuitEngaged();
    Driver input = driver();
    for (const char* bar : {"CoinsBar", "GemsBar", "TicketsBar"}) {
        // The tap's result is ignored on purpose: whether or not the tap lands, only the shop
        // staying closed counts.
        input.Tap(input.Find(std::string("TopUI/VerticalBars/") + bar));
        EXPECT_FALSE(shop->isOpen()) << bar;
    }
    top->SetBarsLayoutFor(View::Events);
    input.Tap(input.Find("TopUI/HorizontalBars/CoinsBar"));
    EXPECT_FALSE(shop->isOpen());
    for (const auto* buttons : {&top->coinsBarButtons, &top->gemsBarButtons, &top->ticketsBarButtons}) {
        // The size is asserted first because an empty list would let the loop below pass without
        // checking a button.
        ASSERT_EQ(buttons->size(), 2u);
        for (const Ref<Button>& button : *buttons) EXPECT_FALSE(button->interactable());
    }
}

TEST_F(ResourceBarsTest, TheKeyBarShowsTheKeyJustFoundOnTopOfTheStoredOnes) {
    struct Case {
        int stored;
        std::vector<bool> shown;
    };
    // The profile counts the keys of finished levels; three is the most the bar shows.
    const Case cases[] = {{0, {true, false, false}},
                          {1, {true, true, false}},
                          {2, {true, true, true}},
                          {3, {true, true, true}},
                          {4, {true, true, true}}};
    for (const Case& c : cases) {
        // The stored count is set before the event, and the bar adds the new key itself: 1 stored
        // shows 2 keys, while 3 stored would make 4 and stays at 3.
        profile().SetKeysCollected(c.stored);
        bus().RaiseKeyCollected();
        ASSERT_TRUE(top->keysBarContainer->activeSelf()) << c.stored;
        const std::vector<bool> shown = {top->key1Active->activeSelf(), top->key2Active->activeSelf(),
                                         top->key3Active->activeSelf()};
        EXPECT_EQ(shown, c.shown) << c.stored;
        Image* key = top->key1Active->GetComponent<Image>();
        // The first key is shown in every case, so it stands for the fade: clear when the event is
        // raised, opaque 24 frames later.
        EXPECT_FLOAT_EQ(key->color().a, 0.0f);
        Seconds(0.4f);
        EXPECT_FLOAT_EQ(key->color().a, 1.0f);
        // Brings the total to 2.4 s with the bar still up; the next 9 frames reach 2.55 s, so the
        // bar must hide between the two. It is hidden again before the next case raises its event.
        Seconds(2.0f);
        EXPECT_TRUE(top->keysBarContainer->activeSelf()) << c.stored;
        Seconds(0.15f);
        EXPECT_FALSE(top->keysBarContainer->activeSelf()) << c.stored;
    }
}

TEST_F(ResourceBarsTest, TheSettingsButtonGoesAndComesBack) {
    GameObject* button = top->settingsButton->gameObject();
    Image* image = button->GetComponent<Image>();
    settings->Open();
    // False asks for a fade: the button is still active after 6 frames and inactive, with zero
    // alpha, after 18. The open popup closes at once, before any frame is ticked.
    top->HideSettings(false);
    EXPECT_FALSE(settings->isOpen());
    Seconds(0.1f);
    EXPECT_TRUE(button->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);

    // True skips the fade, so state and alpha are checked with no tick in between.
    top->ShowSettings(true);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    top->HideSettings(true);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
    top->ShowSettings(false);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
}

TEST_F(ResourceBarsTest, HidingTheBarsFadesThemWhileTheyStayInPlace) {
    top->SetBarsLayoutFor(View::Events);
    // The argument picks the layout, true for vertical and false for horizontal. The vertical
    // label fades although the events view has that layout switched off, and the horizontal label
    // must keep its alpha.
    top->HideResourcesBars(true);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(top->coinsLabelVertical->color().a, 0.0f);
    EXPECT_FLOAT_EQ(top->coinsLabelHorizontal->color().a, 1.0f);
    top->HideResourcesBars(false);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(top->coinsLabelHorizontal->color().a, 0.0f);
    EXPECT_FLOAT_EQ(top->coinIcon->color().a, 0.0f);
    EXPECT_TRUE(top->horizontalBarsLayout->activeSelf());

    // Switched off by hand so that the show call has to reactivate the layout as well as fade it
    // back in.
    top->horizontalBarsLayout->SetActive(false);
    top->ShowHorizontalResourcesBar();
    EXPECT_TRUE(top->horizontalBarsLayout->activeSelf());
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(top->coinsLabelHorizontal->color().a, 1.0f);
    EXPECT_FLOAT_EQ(top->coinIcon->color().a, 1.0f);
}

TEST_F(ResourceBarsTest, HideFadesTheWholeHudButNotTheJoystick) {
    top->fog->SetColor(Color(0.5f, 0.6f, 0.7f, 0.8f));
    settings->Open();
    const std::vector<Image*> stickImages = stick->gameObject()->GetComponentsInChildren<Image>(true);
    // Alphas are recorded before hiding, so each joystick image is compared with its own starting
    // value and need not be opaque.
    std::vector<float> stickAlphas;
    for (Image* image : stickImages) stickAlphas.push_back(image->color().a);
    top->Hide(true);
    EXPECT_FALSE(settings->isOpen());
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(top->fog->color().a, 0.0f);
    EXPECT_FLOAT_EQ(top->coinsLabelVertical->color().a, 0.0f);
    EXPECT_FLOAT_EQ(top->assemblyBarLabel->color().a, 0.0f);
    EXPECT_FALSE(top->settingsButton->gameObject()->activeSelf());
    for (std::size_t i = 0; i < stickImages.size(); ++i) EXPECT_FLOAT_EQ(stickImages[i]->color().a, stickAlphas[i]);
}

TEST_F(ResourceBarsTest, ADestroyedHudLeavesNoHandlerAndNoButtonListenerBehind) {
    // Buttons outside the HUD's own tree, so that they outlive it.
    Button* coins = nullptr;
    Button* gems = nullptr;
    Button* gear = nullptr;
    TopUIBehaviour* loose = nullptr;
    // The rig's own HUD is already subscribed, so the test compares against this count and not
    // against zero.
    const std::size_t before = bus().SubscriberCount();
    {
        Engine::ConstructionScope scope;
        Canvas* canvas = UiFactory::CreateCanvas("Other", 0);
        coins = UiFactory::CreateButton("Coins", canvas->transform(), "", Colors::White, {}, {}, Vec2(100.0f));
        gems = UiFactory::CreateButton("Gems", canvas->transform(), "", Colors::White, {}, {}, Vec2(100.0f));
        gear = UiFactory::CreateButton("Gear", canvas->transform(), "", Colors::White, {}, {}, Vec2(100.0f));
        loose = GameObject::Create("LooseHud")->AddComponent<TopUIBehaviour>();
        // Assigned after AddComponent but inside the construction scope; the listener count below
        // confirms that the HUD hooks up buttons given to it this late.
        loose->coinsBarButtons = {coins};
        loose->gemsBarButtons = {gems};
        loose->settingsButton = gear;
    }
    Frames(1);
    EXPECT_EQ(bus().SubscriberCount(), before + 4);
    EXPECT_EQ(coins->onClick.listenerCount(), 1u);
    // The frame ticked next lets the destruction finish before the counts are read; the loose
    // pointer must not be used from here on.
    Object::Destroy(loose->gameObject());
    Frames(1);
    EXPECT_EQ(bus().SubscriberCount(), before);
    EXPECT_TRUE(bus().FindLeakedHandlers().empty());
    for (Button* button : {coins, gems, gear}) EXPECT_EQ(button->onClick.listenerCount(), 0u);
}

}  // namespace
}  // namespace kestrel::hudtest
