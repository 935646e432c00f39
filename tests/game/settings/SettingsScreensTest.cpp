// The settings popup, the rating popup, the hints, the developer panel and the scaler, in the
// booted game, plus the few rules that are plain numbers.
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/services/Haptics.h"
#include "engine/services/RecordingStorePage.h"
#include "engine/services/ScriptedConsent.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/UIScalerBehaviour.h"
#include "game/behaviours/ui/screens/CallToActionUIBehaviour.h"
#include "game/behaviours/ui/screens/CheatConfigUIBehaviour.h"
#include "game/behaviours/ui/screens/RateUsPopupBehaviour.h"
#include "game/behaviours/ui/screens/SettingsPopupBehaviour.h"
#include "game/lobby/LobbyTestSupport.h"

namespace kestrel::lobbytest {
namespace {

// With a threshold of 0.6 and a slope of 1, the scale drops by the excess aspect: 0.75 gives 1 -
// 0.15 = 0.85. An aspect of 2.0 would give -0.4 and is held at 0.1, while 0.6 itself still gives
// full size.
TEST(UIScalerTest, ShrinksOnlyFromTheThresholdOnAndNeverBelowATenth) {
    struct Case {
        float aspect, expected;
    };
    for (const Case c : {Case{0.75f, 0.85f}, Case{0.5625f, 1.0f}, Case{2.0f, 0.1f}, Case{0.6f, 1.0f}}) {
        EXPECT_NEAR(UIScalerBehaviour::ScaleAt(c.aspect, 0.6f, 1.0f), c.expected, 1e-5f) << "aspect " << c.aspect;
    }
}

// The height part of the target grows with the screen: 1422 of 1920 becomes 1599.75 of 2160, and
// the exact 1600 expected here shows that it is rounded to whole pixels.
TEST(CallToActionTest, TheGarageHandAimsAtTheSamePartOfEveryScreen) {
    EXPECT_EQ(CallToActionUIBehaviour::StoreHandTarget(1080, 1920), Vec2(544.0f, 1422.0f));
    EXPECT_EQ(CallToActionUIBehaviour::StoreHandTarget(1080, 2160), Vec2(544.0f, 1600.0f));
}

// Each text must give either a number or a message naming the field. The message is matched as a
// substring, which lets the last row ask only for the words that matter.
TEST(CheatInputTest, OnlyWholeNumbersInRangePass) {
    struct Case {
        const char* text;
        int minimum;
        std::optional<int> value;
        const char* error;
    };
    // Surrounding spaces and a leading plus are accepted. Form is judged before range, so -3 is a
    // valid number that falls below its minimum while a lone minus is no number at all. 2147483647
    // is the largest 32-bit int and passes; one more is refused, and so is a text of 23 digits,
    // which would not fit a 64-bit integer either.
    const Case cases[] = {
        {"83", 1, 83, ""},
        {" 2500 ", 0, 2500, ""},
        {"+7", 0, 7, ""},
        {"2147483647", 0, 2147483647, ""},
        {"12abc", 0, std::nullopt, "Coins: '12abc' is not a whole number"},
        {"", 0, std::nullopt, "Coins: '' is not a whole number"},
        {"-", 0, std::nullopt, "Coins: '-' is not a whole number"},
        {"1.5", 0, std::nullopt, "Coins: '1.5' is not a whole number"},
        {"-3", 1, std::nullopt, "Coins: -3 is below 1"},
        {"0", 1, std::nullopt, "Coins: 0 is below 1"},
        {"2147483648", 0, std::nullopt, "Coins: 2147483648 is too large (at most 2147483647)"},
        {"99999999999999999999999", 0, std::nullopt, "too large"},
    };
    for (const Case& c : cases) {
        const CheatConfigUIBehaviour::Parsed parsed = CheatConfigUIBehaviour::ParseWholeNumber("Coins", c.text,
                                                                                               c.minimum);
        EXPECT_EQ(parsed.value, c.value) << c.text;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.text << ": " << parsed.error;
    }
}

// Adds shortcuts to the shared lobby fixture for the popup, the music and the passing of time. The
// two button paths are constants because tests both tap them and extend them with a child name
// such as /Off.
class SettingsScreensTest : public LobbyGame {
protected:
    SettingsPopupBehaviour* Settings() { return ScreenOf<SettingsPopupBehaviour>(); }
    // Converts seconds to frames at 60 per second, so 1.35 s is 81 frames. Rounding keeps a
    // product that lands just under a whole number from losing a frame.
    void Tick(float seconds) { engine->TickFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
    int MusicPlays() { return GameManager::Audio().PlayCount(AudioId::Music); }
    static constexpr const char* kSound = "Screens/SettingsPopup/Popup/Panel/SoundButton";
    static constexpr const char* kVibration = "Screens/SettingsPopup/Popup/Panel/VibrationButton";
};

TEST_F(SettingsScreensTest, SoundOnRestartsTheMusicInTheLobbyButNotDuringAGame) {
    Launch(1);
    Settings()->Open();
    // PlayCount goes up with each start of the music, whereas Playing tells what sounds now. The
    // test needs the first to tell a restart from silence, so the count is taken before any tap.
    const int before = MusicPlays();
    ASSERT_TRUE(Tap(kSound));
    EXPECT_FALSE(Profile().SoundEnabled());
    EXPECT_TRUE(GameManager::Audio().isMuted());
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(Playing(AudioId::Music), 0) << "sound off stops what plays";
    ASSERT_TRUE(Tap(kSound));
    EXPECT_EQ(MusicPlays(), before + 1);
    EXPECT_EQ(AudioListener::volume(), 1.0f);

    // Stands for the start of a game. The popup can still be opened afterwards, but switching
    // sound off and on again must leave the play count where the lobby restart put it.
    Bus().RaiseSuitEngaged();
    EXPECT_FALSE(Settings()->isOpen()) << "a game start closes the popup";
    EXPECT_TRUE(Settings()->isSuitEngaged());
    Settings()->Open();
    ASSERT_TRUE(Tap(kSound));
    ASSERT_TRUE(Tap(kSound));
    EXPECT_EQ(MusicPlays(), before + 1);
}

TEST_F(SettingsScreensTest, StoredSwitchesHoldFromTheFirstFrameOfTheNextGame) {
    // Stored before Launch, because the point is that the game applies the switches while
    // starting, before the popup is ever opened.
    SetInt("SoundEnabled", 0);
    SetInt("VibrationEnabled", 0);
    Launch(1);
    EXPECT_TRUE(GameManager::Audio().isMuted());
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_FALSE(Services::haptics().enabled());
    Settings()->Open();
    EXPECT_TRUE(Active(std::string(kSound) + "/Off"));
    EXPECT_FALSE(Active(std::string(kVibration) + "/On"));
    // One tap must change both the stored profile and the live haptics service; if only one
    // followed, the switch would be lost now or at the next start.
    ASSERT_TRUE(Tap(kVibration));
    EXPECT_TRUE(Profile().VibrationEnabled());
    EXPECT_TRUE(Services::haptics().enabled());
}

TEST_F(SettingsScreensTest, TheConsentButtonTakesTheSlotTheConsentServiceAsksFor) {
    Launch(1);
    for (const bool needed : {false, true}) {
        // A new service is installed before the popup opens, so that Open lays out its buttons for
        // this pass. Services takes ownership; the returned pointer is used only to read the
        // counters.
        auto* consent = Services::Install(std::make_unique<ScriptedConsent>(true, needed));
        SettingsPopupBehaviour* settings = Settings();
        settings->Open();
        Transform* slot = needed ? settings->consentButtonGroupSlot.Get() : settings->consentButtonSoloSlot.Get();
        EXPECT_EQ(settings->consentButton->transform()->parent(), slot) << "needed " << needed;
        // Changing the parent is not enough: the button must also sit at the slot's origin,
        // without an offset kept from its earlier place.
        EXPECT_EQ(settings->consentButton->transform()->localPosition(), Vec3(0.0f));
        EXPECT_EQ(settings->privacyButton->gameObject()->activeSelf(), needed);
        if (needed) {
            // When consent is needed, the privacy button is visible and leads to consent
            // management. Otherwise the consent button stands alone in the solo slot and leads to
            // the data protection dialog.
            ASSERT_TRUE(Tap("Screens/SettingsPopup/Popup/Panel/PrivacyButton"));
            EXPECT_EQ(consent->consentManagementShown(), 1);
        } else {
            ASSERT_TRUE(Tap("Screens/SettingsPopup/Popup/Panel/ConsentSoloSlot/ConsentButton"));
            EXPECT_EQ(consent->dataProtectionShown(), 1);
        }
        EXPECT_FALSE(settings->isOpen()) << "a consent dialog takes the popup's place";
    }
}

TEST_F(SettingsScreensTest, StarsLightUpToTheChoiceAndOnlyFiveOpenTheStorePage) {
    Launch(1);
    auto* store = Services::Install(std::make_unique<RecordingStorePage>());
    RateUsPopupBehaviour* rateUs = ScreenOf<RateUsPopupBehaviour>();
    struct Case {
        int stars;
        bool storePage;
    };
    // Runs a low rating, the top rating and a close without a choice on the same popup. Opening it
    // again must clear the earlier stars, which the hidden rate button confirms at the start of
    // each pass.
    for (const Case c : {Case{3, false}, Case{5, true}, Case{0, false}}) {
        rateUs->Open();
        engine->TickFrames(2);
        EXPECT_FALSE(Active("Screens/RateUsPopup/Panel/RateButton")) << "no rating before a star";
        // The store double keeps its list over the passes, so each pass compares with the count at
        // its own start.
        const std::size_t pages = store->urls().size();
        if (c.stars == 0) {
            ASSERT_TRUE(Tap("Screens/RateUsPopup/Panel/CloseButton"));
        } else {
            ASSERT_TRUE(Tap("Screens/RateUsPopup/Panel/Star" + std::to_string(c.stars)));
            for (int i = 0; i < 5; ++i) {
                const Image* fill =
                    rateUs->starsButtons[i]->transform()->Find("Fill")->gameObject()->GetComponent<Image>();
                // Stars fill from the left up to the chosen one: a choice of three gives indices 0
                // to 2 full alpha and leaves 3 and 4 transparent.
                EXPECT_EQ(fill->color().a, i < c.stars ? 1.0f : 0.0f) << c.stars << " stars, star " << i + 1;
            }
            EXPECT_TRUE(Active("Screens/RateUsPopup/Panel/RateButton"));
            EXPECT_FALSE(Active("Screens/RateUsPopup/Panel/RateButtonDisabled"));
            ASSERT_TRUE(Tap("Screens/RateUsPopup/Panel/RateButton"));
        }
        EXPECT_FALSE(rateUs->isOpen());
        const std::vector<AnalyticsRecord> sent = Sent("rate_us");
        ASSERT_FALSE(sent.empty());
        // Closing without a choice is reported too, as a result of 0, so each way out of the popup
        // sends an event.
        EXPECT_EQ(sent.back().parameters.at("rate_result").get<int>(), c.stars);
        EXPECT_EQ(store->urls().size(), pages + (c.storePage ? 1 : 0)) << c.stars << " stars";
    }
    ASSERT_EQ(store->urls().size(), 1u);
    EXPECT_EQ(store->urls()[0], RateUsPopupBehaviour::kStorePageUrl);
}

TEST_F(SettingsScreensTest, TheSwipeLabelFollowsTheFirstMoveOfLevelOneOnly) {
    for (const int level : {1, 2}) {
        SetInt("CurrentLevel", level);
        Launch(level);
        auto* hints = ScreenOf<CallToActionUIBehaviour>();
        Router()->ProcessLevelStarted();
        EXPECT_TRUE(hints->callToActionGameStartContainer->gameObject()->activeSelf());
        Tick(1.0f);
        // The position compared against is the hand's resting point; after a second of animation
        // it must have moved away from it.
        EXPECT_TRUE(hints->hand->transform()->localPosition() != Vec3(20.0f, -70.0f, 0.0f)) << "the hand circles";
        for (const Graphic* graphic :
             hints->callToActionGameStartContainer->gameObject()->GetComponentsInChildren<Graphic>())
            EXPECT_FLOAT_EQ(graphic->color().a, 1.0f) << graphic->gameObject()->name() << " fades in whole";
        Bus().RaiseMovementStarted();
        EXPECT_FALSE(hints->callToActionGameStartContainer->gameObject()->activeSelf());
        // The first movement hides the start hint on both levels, but only level one goes on to
        // show the swipe label.
        EXPECT_EQ(hints->swipeToAttackLabel->gameObject()->activeSelf(), level == 1) << "level " << level;
        Tick(1.0f);
        if (level == 1) {
            EXPECT_FLOAT_EQ(hints->swipeToAttackLabel->color().a, 1.0f);
        }
        // Together with the second above, four seconds have passed since the first move, which is
        // beyond the label's 3.25 s.
        Tick(3.0f);
        EXPECT_FALSE(hints->swipeToAttackLabel->gameObject()->activeSelf()) << "gone after 3.25 s";
    }
}

TEST_F(SettingsScreensTest, TheGarageHandDragsFromTheFirstSlotToTheCharacter) {
    for (const int height : {1920, 2160}) {
        Launch(1);
        Screen::SetSize(1080, height);
        engine->TickFrames(1);
        auto* hints = ScreenOf<CallToActionUIBehaviour>();
        Image* hand = hints->callToActionStoreHand.Get();
        ASSERT_TRUE(hand->gameObject()->activeSelf()) << "a fresh profile is shown the garage hand";
        hints->ShowStoreCallToAction();
        // Read before another frame runs, so this is where the drag begins; 1.35 s later the hand
        // must be at the target for this screen height.
        const Vec3 start = hand->transform()->position();
        EXPECT_LT(start.y, static_cast<float>(height) * 0.6f) << "it starts low, at the first item";
        Tick(1.35f);
        const Vec2 target = CallToActionUIBehaviour::StoreHandTarget(1080, height);
        EXPECT_NEAR(hand->transform()->position().x, target.x, 0.5f) << height;
        EXPECT_NEAR(hand->transform()->position().y, target.y, 0.5f) << height;
        // A temporary hide can be undone as long as the hint is still wanted.
        // HideCallToActionStore stores the tutorial as shown, and from then on ending a temporary
        // hide no longer brings the hand back.
        hints->TemporaryHideCallToActionStore(true);
        EXPECT_FALSE(hand->gameObject()->activeSelf());
        hints->TemporaryHideCallToActionStore(false);
        EXPECT_TRUE(hand->gameObject()->activeSelf());
        hints->HideCallToActionStore();
        EXPECT_TRUE(Profile().StoreTutorialShown());
        hints->TemporaryHideCallToActionStore(false);
        EXPECT_FALSE(hand->gameObject()->activeSelf()) << "done for good";
        // The loop launches again for the next height and expects the hand to be active, so the
        // stored flag has to be cleared first.
        Profile().SetStoreTutorialShown(false);
    }
}

// Apply works through level, coins, gems and tickets in that order and stops at the first bad one.
// Fields before it stay applied, with no rollback, and the valid ticket count after it is never
// reached.
TEST_F(SettingsScreensTest, ABadPanelInputStopsTheApplyAtThatField) {
    Launch(1);
    auto* cheats = GameObject::Find("CheatConfig")->GetComponent<CheatConfigUIBehaviour>();
    cheats->Open();
    cheats->levelInput->SetText("7");
    cheats->coinsInput->SetText("300");
    cheats->gemsInput->SetText("ten");
    cheats->ticketsInput->SetText("4");
    EXPECT_FALSE(cheats->Apply());
    EXPECT_EQ(Profile().CurrentLevel(), 7);
    EXPECT_EQ(Profile().TotalCoins(), 300);
    EXPECT_EQ(Profile().TotalGems(), 0);
    EXPECT_EQ(Profile().TotalTickets(), 0);
    EXPECT_EQ(cheats->cheatPanelMessageLabel->text(), "Gems: 'ten' is not a whole number");
    EXPECT_TRUE(cheats->applyButton->interactable()) << "the developer mends the field and tries again";
    // Waits half a second's worth of frames so that a restart begun with a delay would show up as
    // a different game.
    engine->TickFrames(30);
    EXPECT_EQ(FindGame(), game) << "no new game was started";

    // The service is reached through its general interface; the cast gives access to the simulated
    // network's counter and yields null if another implementation is installed.
    auto* ads = dynamic_cast<SimulatedAdNetwork*>(&Services::adMediation());
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(Tap("CheatConfig/CheatPanel/Panel/MediationDebuggerButton"));
    EXPECT_EQ(ads->mediationDebuggerShown(), 1);
}

}  // namespace
}  // namespace kestrel::lobbytest
