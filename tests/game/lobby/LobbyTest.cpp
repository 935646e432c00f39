/*
 * Boots the lobby and checks what a player meets there: the buttons a level opens, the PvP
 * cooldown, the screens behind the buttons and what remains when the lobby goes away. A test
 * writes the saved settings first, then launches, then acts through taps, bus events or ticked
 * time, and reads the result from the scene, the profile or the sound pools. Two kinds of time are
 * at work: ticks drive frames and animations, while the cooldown follows the wall clock, which the
 * tests move by hand.
 */
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "LobbyTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/ui/MissionsPopupBehaviour.h"
#include "game/behaviours/ui/screens/EventsPopupBehaviour.h"
#include "game/behaviours/ui/screens/IAPShopUIBehaviour.h"
#include "game/behaviours/ui/screens/PvPModeRewardedPopupUIBehaviour.h"
#include "game/behaviours/ui/screens/PvPModeWelcomePopupUIBehaviour.h"
#include "game/behaviours/ui/screens/ShopUIBehaviour.h"
#include "game/behaviours/ui/store/StoreBehaviour.h"

namespace kestrel::lobbytest {
namespace {

constexpr const char* kPvpButton = "Lobby/MainButtons/PvpModeButton";

class LobbyTest : public LobbyGame {
protected:
    // Boots the lobby at `level` with the last PvP game ended `sinceLastPvp` ago (never when
    // unset).
    void LaunchAt(int level, std::optional<TimeSpan> sinceLastPvp = std::nullopt) {
        // Both values go into the store before Launch, so that the boot finds them. With
        // `sinceLastPvp` unset the key is left as it is, not erased. A negative span puts the
        // start in the future, as after a clock set back.
        SetInt("CurrentLevel", level);
        if (sinceLastPvp) SetDate("PvPTimerStart", Clock::Current().UtcNow() - *sinceLastPvp);
        Launch(level);
    }
    StoreBehaviour* Store() const { return Lobby()->storeBehaviour.Get(); }
};

TEST_F(LobbyTest, PvpAndTheEventsOpenByLevel) {
    struct Case {
        int level;
        bool pvp, pvpLocked, events, eventsLocked;
    };
    // The rows sit on both sides of each limit: level 1 shows neither mode, level 2 shows both
    // locked, 10 opens PvP and 15 opens the events. An open button and its locked twin are not
    // expected together in any row.
    const Case cases[] = {
        {1, false, false, false, false}, {2, false, true, false, true},  {9, false, true, false, true},
        {10, true, false, false, true},  {14, true, false, false, true}, {15, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LaunchAt(c.level);
        EXPECT_EQ(Active(kPvpButton), c.pvp);
        EXPECT_EQ(Active("Lobby/MainButtons/PvpModeButtonLocked"), c.pvpLocked);
        EXPECT_EQ(Active("Lobby/MainButtons/EventsButton"), c.events);
        EXPECT_EQ(Active("Lobby/MainButtons/EventsButtonLocked"), c.eventsLocked);
    }
}

TEST_F(LobbyTest, ThePvpCooldownRunsThirtyMinutesFromTheLastGame) {
    struct Case {
        const char* name;
        std::optional<TimeSpan> since;
        bool available;
        const char* label;  // shown only while the cooldown runs
    };
    // The case without a start comes first, because LaunchAt writes none for it and would not
    // remove one left by an earlier row.
    const Case cases[] = {
        {"never played", std::nullopt, true, ""},
        {"10 min 5 s ago", TimeSpan::FromSeconds(10 * 60 + 5), false, "00:19:54"},
        {"30 min 0 s ago", TimeSpan::FromMinutes(30), true, ""},
        // Total minutes count, not the minutes of the hour.
        {"1 h 10 min ago", TimeSpan::FromMinutes(70), true, ""},
        {"clock set back 5 min", TimeSpan::FromMinutes(-5), false, "00:30:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchAt(10, c.since);
        EXPECT_EQ(Lobby()->pvpModeAvailable(), c.available);
        EXPECT_EQ(Lobby()->pvpModeCooldownTimer->activeSelf(), !c.available);
        EXPECT_EQ(Lobby()->pvpModeButtonIndicator->gameObject()->activeSelf(), c.available);
        if (!c.available) {
            EXPECT_EQ(Lobby()->CooldownTimerFormatted(), c.label);
            EXPECT_EQ(Lobby()->pvpModeCooldownTimerLabel->text(), c.label);
        }
    }
}

TEST_F(LobbyTest, DuringTheCooldownThePvpButtonOffersToEnterNowUntilTheCooldownEnds) {
    LaunchAt(10, TimeSpan::FromSeconds(10 * 60 + 5));
    auto* popup = ScreenOf<PvPModeRewardedPopupUIBehaviour>();
    // The welcome popup has not been shown yet either, but the running cooldown takes precedence:
    // only the offer opens.
    ASSERT_TRUE(Tap(kPvpButton));
    ASSERT_TRUE(popup->isOpen());
    EXPECT_EQ(popup->pvpModeCooldownTimerLabel->text(), "00:19:54");
    EXPECT_FALSE(ScreenOf<PvPModeWelcomePopupUIBehaviour>()->isOpen());

    // The periodic check (every 30 frames) keeps both labels in step and, once the 30 minutes
    // have passed, makes PvP free and closes the offer.
    WallClock().Advance(TimeSpan::FromSeconds(60));
    // 31 frames hold at least one run of a check made every 30. By now 11:05 have passed since the
    // game, so both labels read 18:54.
    engine->TickFrames(31);
    EXPECT_EQ(Lobby()->CooldownTimerFormatted(), "00:18:54");
    EXPECT_EQ(popup->pvpModeCooldownTimerLabel->text(), "00:18:54");
    // 19 more minutes make 30:05 since the game, just past the cooldown.
    WallClock().Advance(TimeSpan::FromMinutes(19));
    engine->TickFrames(31);
    EXPECT_TRUE(Lobby()->pvpModeAvailable());
    EXPECT_FALSE(popup->isOpen());
    EXPECT_FALSE(Lobby()->pvpModeCooldownTimer->activeSelf());
}

TEST_F(LobbyTest, DecliningTheEnterNowOfferStaysInTheLobby) {
    LaunchAt(10, TimeSpan::FromMinutes(3));
    int modeChanges = 0;
    // The handler writes to a local of this test, so it is removed again, under the same owner and
    // name, before the test ends.
    Bus().GameModeChanged.Add(game, "test", [&](GameMode) { ++modeChanges; });
    ASSERT_TRUE(Tap(kPvpButton));
    ASSERT_TRUE(Tap("Screens/PvpRewardedPopup/Panel/CloseButton"));
    engine->TickSeconds(1.0f);
    EXPECT_EQ(modeChanges, 0);
    EXPECT_FALSE(Lobby()->pvpModeActivated());
    EXPECT_TRUE(Active(kPvpButton));
    Bus().GameModeChanged.Remove(game, "test");
}

TEST_F(LobbyTest, AClockSetBackKeepsPvpClosedUntilThirtyMinutesPastTheStart) {
    LaunchAt(10, TimeSpan::FromMinutes(-5));
    ASSERT_FALSE(Lobby()->pvpModeAvailable());
    // The start lies 5 minutes ahead. After 34 minutes only 29 have passed since it, so PvP stays
    // closed; one more minute makes the full 30.
    WallClock().Advance(TimeSpan::FromMinutes(34));
    engine->TickFrames(31);
    EXPECT_FALSE(Lobby()->pvpModeAvailable());
    WallClock().Advance(TimeSpan::FromMinutes(1));
    engine->TickFrames(31);
    EXPECT_TRUE(Lobby()->pvpModeAvailable());
}

TEST_F(LobbyTest, TheFirstFreeEntryWelcomesThePlayerThenFadesIntoPvp) {
    // Without a stored start no cooldown runs, so the tap is a free entry, and the welcome still
    // pending puts its popup in between.
    LaunchAt(10);
    std::vector<GameMode> modes;
    Bus().GameModeChanged.Add(game, "test", [&](GameMode mode) { modes.push_back(mode); });
    ASSERT_TRUE(Tap(kPvpButton));
    // The welcome is recorded as soon as the popup opens, not when it is closed.
    EXPECT_TRUE(Profile().PvpModeWelcomePopupShown());
    ASSERT_TRUE(ScreenOf<PvPModeWelcomePopupUIBehaviour>()->isOpen());
    EXPECT_TRUE(modes.empty());

    ASSERT_TRUE(Tap("Screens/PvpWelcomePopup/Panel/CloseButton"));
    Image* overlay = Lobby()->overlaySwitcher.Get();
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    EXPECT_TRUE(Lobby()->pvpModeActivated());
    EXPECT_FALSE(Active(kPvpButton));
    // At level 10 the events are still locked, so it is their locked button that has to disappear.
    EXPECT_FALSE(Active("Lobby/MainButtons/EventsButtonLocked"));
    EXPECT_FALSE(Lobby()->pvpModeButtonIndicator->gameObject()->activeSelf());
    // The overlay fades in first, and the mode changes once it is nearly opaque, between 0.2 and
    // 0.3 s after the tap. It then fades out and is switched off by 0.9 s.
    engine->TickSeconds(0.2f);
    EXPECT_TRUE(modes.empty());
    engine->TickSeconds(0.1f);
    ASSERT_EQ(modes, std::vector<GameMode>{GameMode::PvP});
    EXPECT_NEAR(overlay->color().a, 1.0f, 0.05f);
    engine->TickSeconds(0.6f);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    // The rest of the lobby stays for dressing.
    EXPECT_TRUE(Active("Lobby/MainButtons/ShopButton"));
    Bus().GameModeChanged.Remove(game, "test");
}

TEST_F(LobbyTest, LaterFreeEntriesGoStraightIntoPvp) {
    SetInt("PvpModeWelcomePopupShown", 1);
    LaunchAt(12);
    int changes = 0;
    Bus().GameModeChanged.Add(game, "test", [&](GameMode) { ++changes; });
    ASSERT_TRUE(Tap(kPvpButton));
    EXPECT_FALSE(ScreenOf<PvPModeWelcomePopupUIBehaviour>()->isOpen());
    engine->TickSeconds(0.3f);
    EXPECT_EQ(changes, 1);
    Bus().GameModeChanged.Remove(game, "test");
}

TEST_F(LobbyTest, MarksPulseBetweenOneAndOnePointTwoEverySixTenthsOfASecond) {
    // The mark has to be showing before its pulse can be measured; 500 gems at level 15 are just
    // enough for that.
    SetInt("TotalGems", 500);
    LaunchAt(15);
    Image* mark = Lobby()->eventsButtonIndicator.Get();
    ASSERT_TRUE(mark->gameObject()->activeInHierarchy());
    // Restart the pulse at a known moment.
    Lobby()->CheckEventsIndicatorState();
    EXPECT_FLOAT_EQ(mark->transform()->localScale().x, 1.0f);
    // The scale takes 0.6 s up and 0.6 s down: 1.1 at 0.3 s, 1.2 at 0.6 s, back to 1.0 at 1.2 s
    // and 1.2 again at 1.8 s.
    engine->TickSeconds(0.3f);
    EXPECT_NEAR(mark->transform()->localScale().x, 1.1f, 0.02f);
    engine->TickSeconds(0.3f);
    EXPECT_NEAR(mark->transform()->localScale().x, 1.2f, 0.01f);
    engine->TickSeconds(0.6f);
    EXPECT_NEAR(mark->transform()->localScale().x, 1.0f, 0.01f);
    engine->TickSeconds(0.6f);
    EXPECT_NEAR(mark->transform()->localScale().x, 1.2f, 0.01f);
}

TEST_F(LobbyTest, TheEventsMarkShowsWhenAnEventIsOpenAndAffordable) {
    struct Case {
        const char* name;
        int level;
        int gems;
        bool dontDiePaid;
        bool bothCompleted;
        bool shown;
    };
    // The mark needs level 15, an event not yet completed, and either 500 gems or an entry already
    // paid. 499 gems fail alone but pass with the paid flag, and even 5000 do not help once both
    // events are completed.
    const Case cases[] = {
        {"500 gems", 15, 500, false, false, true},
        {"level 14", 14, 500, false, false, false},
        {"499 gems", 15, 499, false, false, false},
        {"499 gems, paid", 15, 499, true, false, true},
        {"both events locked", 15, 5000, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with a new store, so the VIP date that SetUp wrote has to be written
        // again, or the reward popup could cover the lobby.
        SettingsStore::Install(nullptr);
        SetDate("LastVipRewardEarnedDate", Clock::Current().Now());
        SetInt("TotalGems", c.gems);
        SetInt("GemsWelcomeBonusReceived", 1);
        SetInt("EventDontDiePaid", c.dontDiePaid ? 1 : 0);
        if (c.bothCompleted) {
            SetDate("EventDontDieCompletedDate", Clock::Current().UtcNow());
            SetDate("EventEndlessSurvivalCompletedDate", Clock::Current().UtcNow());
        }
        LaunchAt(c.level);
        EXPECT_EQ(Lobby()->eventsButtonIndicator->gameObject()->activeSelf(), c.shown);
    }
}

TEST_F(LobbyTest, ThePageArrowsTurnTheGarageButNotWhileASuitIsDragged) {
    LaunchAt(1);
    StoreBehaviour* store = Store();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->CurrentPage(), 1);
    EXPECT_FALSE(Lobby()->leftArrowButton->IsInteractable());
    EXPECT_TRUE(Lobby()->rightArrowButton->IsInteractable());

    store->SetAnySuitIsInDragging(true);
    // The tap still reaches the button, which is why Tap returns true. It is the click that has no
    // effect: the page stays and no whoosh is played.
    ASSERT_TRUE(Tap("Lobby/RightArrowButton"));
    EXPECT_EQ(store->CurrentPage(), 1);
    EXPECT_EQ(Playing(AudioId::Whoosh), 0);

    store->SetAnySuitIsInDragging(false);
    ASSERT_TRUE(Tap("Lobby/RightArrowButton"));
    EXPECT_EQ(store->CurrentPage(), 2);
    EXPECT_EQ(Playing(AudioId::Whoosh), 1);
    EXPECT_TRUE(Lobby()->leftArrowButton->IsInteractable());
    engine->TickSeconds(0.3f);
    Image* leftArrow = Lobby()->leftArrowButton->transform()->Find("Arrow")->gameObject()->GetComponent<Image>();
    EXPECT_FLOAT_EQ(leftArrow->color().a, 1.0f);
}

TEST_F(LobbyTest, TheButtonsOpenTheirScreens) {
    SetInt("GemsWelcomeBonusReceived", 1);
    LaunchAt(15);

    ASSERT_TRUE(Tap("Lobby/MainButtons/ShopButton"));
    auto* shop = ScreenOf<ShopUIBehaviour>();
    ASSERT_TRUE(shop->isOpen());
    EXPECT_EQ(shop->selectedDepartment(), Store()->CurrentDepartment());
    EXPECT_EQ(shop->openingMode(), OpeningMode::FirstSlot);
    // An open screen hides the main buttons, so each screen is closed before the next button is
    // tapped.
    EXPECT_FALSE(Active("Lobby/MainButtons/ShopButton"));
    EXPECT_EQ(Playing(AudioId::ButtonClick), 1);
    ASSERT_TRUE(Tap("Screens/SkinsShop/Panel/CloseButton"));
    EXPECT_FALSE(shop->isOpen());
    EXPECT_TRUE(Active("Lobby/MainButtons/ShopButton"));
    EXPECT_TRUE(Active("Lobby/MainButtons/EventsButton"));

    // A click on a locked item arrives over the bus, and its slot type decides where the shop
    // opens: a VIP slot leads to the first locked VIP item, a regular one to the first locked epic
    // item.
    Bus().RaiseLockedItemClicked(SlotType::VipOnly);
    EXPECT_EQ(shop->openingMode(), OpeningMode::FirstLockedVip);
    ASSERT_TRUE(Tap("Screens/SkinsShop/Panel/CloseButton"));
    Bus().RaiseLockedItemClicked(SlotType::Regular);
    EXPECT_EQ(shop->openingMode(), OpeningMode::FirstLockedEpic);
    ASSERT_TRUE(Tap("Screens/SkinsShop/Panel/CloseButton"));

    ASSERT_TRUE(Tap("Lobby/MainButtons/IapShopButton"));
    EXPECT_TRUE(ScreenOf<IAPShopUIBehaviour>()->isOpen());
    EXPECT_EQ(ScreenOf<IAPShopUIBehaviour>()->section(), ShopSection::Default);
    ASSERT_TRUE(Tap("Screens/IapShop/Panel/CloseButton"));

    ASSERT_TRUE(Tap("Lobby/MainButtons/MissionsButton"));
    // The missions popup has its own root outside the screens canvas, so ScreenOf would not find
    // it.
    auto* missions = GameObject::Find("MissionsPopup")->GetComponent<MissionsPopupBehaviour>();
    EXPECT_TRUE(missions->isOpen());
    ASSERT_TRUE(Tap("MissionsPopup/Popup/Panel/CloseButton"));
    EXPECT_FALSE(missions->isOpen());

    ASSERT_TRUE(Tap("Lobby/MainButtons/EventsButton"));
    EXPECT_TRUE(ScreenOf<EventsPopupBehaviour>()->isOpen());
    EXPECT_FALSE(Active("Lobby/MainButtons/ShopButton"));
    ASSERT_TRUE(Tap("Screens/EventsPopup/Panel/CloseButton"));
    EXPECT_TRUE(Active("Lobby/MainButtons/ShopButton"));
}

TEST_F(LobbyTest, WhileASuitIsDraggedOnlyTheModeButtonsAnswer) {
    SetInt("GemsWelcomeBonusReceived", 1);
    LaunchAt(15);
    Store()->SetAnySuitIsInDragging(true);
    // These taps land but open nothing while the drag flag is set, and the bus event for a locked
    // item is ignored as well. The events button below still works under the same flag.
    for (const char* button : {"ShopButton", "MissionsButton", "IapShopButton"}) {
        ASSERT_TRUE(Tap(std::string("Lobby/MainButtons/") + button));
    }
    Bus().RaiseLockedItemClicked(SlotType::VipOnly);
    EXPECT_FALSE(ScreenOf<ShopUIBehaviour>()->isOpen());
    EXPECT_FALSE(ScreenOf<IAPShopUIBehaviour>()->isOpen());
    EXPECT_FALSE(GameObject::Find("MissionsPopup")->GetComponent<MissionsPopupBehaviour>()->isOpen());
    ASSERT_TRUE(Tap("Lobby/MainButtons/EventsButton"));
    EXPECT_TRUE(ScreenOf<EventsPopupBehaviour>()->isOpen());
}

TEST_F(LobbyTest, AfterADontDieGameTheLobbyGoesBackToTheEvents) {
    struct Case {
        const char* flag;
        bool opens;
    };
    for (const Case c : {Case{"LastGameEndWasFailedDontDieEvent", true}, Case{"LastGameEndWasDontDieEvent", true},
                         Case{"LastGameEndWasFailedEndlessSurvivalEvent", true}, Case{"", false}}) {
        SCOPED_TRACE(c.flag);
        SettingsStore::Install(nullptr);
        SetDate("LastVipRewardEarnedDate", Clock::Current().Now());
        if (*c.flag != '\0') SetInt(c.flag, 1);
        LaunchAt(16);
        EXPECT_EQ(ScreenOf<EventsPopupBehaviour>()->isOpen(), c.opens);
        // The flags are used up by this launch, so a later one does not bring the player back to
        // the events again.
        EXPECT_FALSE(Profile().LastGameEndWasFailedDontDieEvent());
        EXPECT_FALSE(Profile().LastGameEndWasFailedEndlessSurvivalEvent());
        // The popup decides about the won stage (an unpaid one is not re-entered) and clears
        // the flag.
        EXPECT_FALSE(Profile().LastGameEndWasDontDieEvent());
    }
}

TEST_F(LobbyTest, AnEngagedSuitFadesTheLobbyAndTakesItAwayOnRealTime) {
    LaunchAt(10);
    Image* shop = Lobby()->shopButton->GetComponent<Image>();
    Label* caption = Lobby()->shopButton->GetComponentInChildren<Label>(true);
    Bus().RaiseSuitEngaged();
    // Input stops at once, while the buttons are still visible, so nothing can be pressed during
    // the fade.
    EXPECT_FALSE(Lobby()->shopButton->IsInteractable());
    EXPECT_FALSE(Lobby()->pvpModeButton->IsInteractable());
    EXPECT_FALSE(Lobby()->rightArrowButton->IsInteractable());
    // The fade is over by 0.26 s, and the whole layer is switched off between 0.26 and 0.32 s.
    // TearDown sets the time scale back to 1.
    engine->TickSeconds(0.26f);
    EXPECT_FLOAT_EQ(shop->color().a, 0.0f);
    EXPECT_FLOAT_EQ(caption->color().a, 0.0f);
    // A stopped game clock does not hold the lobby back.
    Time::SetTimeScale(0.0f);
    GameObject* layer = Lobby()->gameObject();
    EXPECT_TRUE(layer->activeSelf());
    engine->TickSeconds(0.06f);
    EXPECT_FALSE(layer->activeSelf());
}

TEST_F(LobbyTest, TheMainButtonsRiseOnAOneToTwoScreen) {
    LaunchAt(1);
    // The boot has already shifted the buttons: at this size the shift is 120 pixels and a pixel
    // is one unit, hence 130 + 120 = 250.
    auto* rect = Lobby()->mainButtonsContainer->GetComponent<RectTransform>();
    // Built 130 above the bottom; the phone screen of the test is 1080 x 1920.
    EXPECT_NEAR(rect->anchoredPosition().y, 250.0f, 0.5f);
    // The shift is in screen pixels: a 1200 x 1600 screen fits the layout's height (1600 / 1920
    // pixels per unit), so 50 of them are 60 reference units.
    for (const auto& [w, h, y] : {std::tuple{1080, 2160, 130.0f}, std::tuple{1200, 1600, 190.0f}}) {
        SCOPED_TRACE(::testing::Message() << w << "x" << h);
        kestrel::Screen::SetSize(w, h);
        // The shift is added to the current position, so the buttons go back to 130 first.
        // Otherwise the 120 units from the boot would be counted in as well.
        rect->SetAnchoredPosition(Vec2(0.0f, 130.0f));
        Lobby()->AdjustMainButtonsPosition();
        EXPECT_NEAR(rect->anchoredPosition().y, y, 0.5f);
    }
    // The screen size is shared by all tests, so the phone size is put back for those that follow.
    kestrel::Screen::SetSize(1080, 1920);
}

// The lobby alone, with its buttons outside it, so that what it leaves behind can be seen.
TEST_F(LobbyTest, ADestroyedLobbyLeavesNoListenerOrSubscriptionBehind) {
    LaunchAt(10);
    // The booted lobby has its own subscriptions, so this count is the baseline and only the
    // difference belongs to the second lobby.
    const std::size_t subscribers = Bus().SubscriberCount();
    GameObject* buttons = GameObject::Create("LooseButtons");
    GameObject* layer = GameObject::Create("LooseLobby");
    auto* lobby = layer->AddComponent<MidUIBehaviour>();
    std::vector<Button*> all;
    // The fields are filled after AddComponent, so the lobby can add its listeners only in the
    // frames ticked afterwards, when every button is in place.
    for (Ref<Button>* field : {&lobby->shopButton, &lobby->missionsButton, &lobby->iapShopButton, &lobby->pvpModeButton,
                               &lobby->eventsButton, &lobby->leftArrowButton, &lobby->rightArrowButton}) {
        GameObject* go = GameObject::Create("Button", buttons->transform());
        Button* button = go->AddComponent<Button>();
        *field = button;
        all.push_back(button);
    }
    engine->TickFrames(2);
    for (Button* button : all) EXPECT_EQ(button->onClick.listenerCount(), 1u);
    EXPECT_EQ(Bus().SubscriberCount(), subscribers + 3);

    Object::Destroy(layer);
    // One frame lets the destruction take place before the counts are read. The buttons hang from
    // another object and are still there to be asked.
    engine->TickFrames(1);
    for (Button* button : all) EXPECT_EQ(button->onClick.listenerCount(), 0u);
    EXPECT_EQ(Bus().SubscriberCount(), subscribers);
}

}  // namespace
}  // namespace kestrel::lobbytest
