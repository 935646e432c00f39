// The shops in the booted game: what a press pays, what it books and what it reports.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/FindObjects.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/ui/DraggableSuitBehaviour.h"
#include "game/behaviours/ui/screens/GemsWelcomeBonusPopupUIBehaviour.h"
#include "game/behaviours/ui/screens/IAPShopUIBehaviour.h"
#include "game/behaviours/ui/screens/ShopUIBehaviour.h"
#include "game/behaviours/ui/shop/IAPShopRewardButtonBehaviour.h"
#include "game/behaviours/ui/shop/ShopItemBehaviour.h"
#include "game/behaviours/ui/store/ShopBehaviour.h"
#include "game/behaviours/ui/store/StoreBehaviour.h"
#include "game/lobby/LobbyTestSupport.h"
#include "game/managers/AdsManager.h"
#include "game/managers/EventsManager.h"

namespace kestrel::lobbytest {
namespace {

constexpr const char* kSkins = "Screens/SkinsShop/Panel/";
constexpr const char* kRewards = "Screens/IapShop/Panel/";

// Boots the whole game and drives its shops through taps, bus events and direct calls to the
// screens. Tests seed saved values with SetInt before Boot, then compare the profile, the visible
// objects and the sent analytics events.
class ShopScreensTest : public LobbyGame {
protected:
    void Boot(int level = 15) {
        SetInt("CurrentLevel", level);
        // Marking the welcome bonus as received keeps its popup from opening over the lobby; the
        // welcome bonus test leaves this out on purpose.
        SetInt("GemsWelcomeBonusReceived", 1);
        Launch(level);
    }
    StoreBehaviour* Store() const { return Lobby()->storeBehaviour.Get(); }
    ShopUIBehaviour* Skins() { return ScreenOf<ShopUIBehaviour>(); }
    IAPShopUIBehaviour* Rewards() { return ScreenOf<IAPShopUIBehaviour>(); }
    bool OnTable(const std::string& id) {
        for (DraggableSuitBehaviour* suit : FindObjectsOfType<DraggableSuitBehaviour>()) {
            // The whole parent chain must be active, so a suit under a hidden parent does not
            // count as being on the table.
            if (suit->id == id && suit->gameObject()->activeInHierarchy()) return true;
        }
        return false;
    }
    // Time passes in steps of a sixtieth of a second, so 1.5 seconds is 90 frames; a fraction of a
    // frame is dropped.
    void Seconds(float s) { engine->TickFrames(static_cast<int>(s * 60.0f), 1.0f / 60.0f); }
    std::string Text(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        Label* label = go != nullptr ? go->GetComponentInChildren<Label>(true) : nullptr;
        // A missing object or label yields an empty string, so a wrong path fails the comparison
        // instead of crashing the test.
        return label != nullptr ? label->text() : "";
    }
};

TEST_F(ShopScreensTest, AnEpicItemAtExactlyTheBalanceIsBoughtAndReachesTheTableWhenTheShopCloses) {
    // The balance equals the price of body_6, so the purchase must accept equality and leave 1500
    // − 1500 = 0 coins.
    SetInt("TotalCoins", 1500);
    Boot();
    // Counted before the purchase, so the later check measures only the event this one sends.
    const std::size_t unlocksBefore = Sent("skin_unlock").size();
    Transform* camera = Camera::main()->transform();
    const float pitch = camera->localEulerAngles().x;
    Bus().RaiseLockedItemClicked(SlotType::Regular);
    ASSERT_TRUE(Skins()->IsOpened());
    EXPECT_FALSE(Store()->gameObject()->activeSelf()) << "the garage hides behind the shop";
    // 9:16 is wider than 1:2: the camera tilts (0.5625 − 0.5) × 28 degrees further down.
    EXPECT_NEAR(camera->localEulerAngles().x, pitch + 1.75f, 0.01f);
    ASSERT_NE(Skins()->selectedItem(), nullptr);
    EXPECT_EQ(Skins()->selectedItem()->Id(), "body_6") << "the first locked Epic body item";
    EXPECT_EQ(Text(std::string(kSkins) + "UnlockEpicButton"), "1500");
    ShopBehaviour* stand = Skins()->shopBehaviour.Get();
    ASSERT_NE(stand, nullptr);
    EXPECT_TRUE(stand->gameObject()->activeSelf());
    engine->TickFrames(1);
    ASSERT_NE(stand->currentItem(), nullptr);
    EXPECT_EQ(stand->currentItem()->name(), "body_6");
    EXPECT_TRUE(stand->lockers->gameObject()->activeSelf()) << "locks ring a locked item";

    ASSERT_TRUE(Tap(std::string(kSkins) + "UnlockEpicButton"));
    EXPECT_EQ(Profile().TotalCoins(), 0);
    EXPECT_TRUE(Profile().IsUnlocked("body_6"));
    // Each entry ends with a comma, and searching with it keeps a longer id such as body_60 from
    // matching.
    EXPECT_NE(Profile().NewItems().find("body_6,"), std::string::npos);
    EXPECT_FALSE(Active(std::string(kSkins) + "UnlockEpicButton"));
    const auto unlocks = Sent("skin_unlock");
    ASSERT_EQ(unlocks.size(), unlocksBefore + 1);
    EXPECT_EQ(unlocks.back().parameters["skin_name"], "body_6");
    EXPECT_EQ(unlocks.back().parameters["skin_rarity"], "epic");
    // The unlock type names the means that completed the purchase: currency for coins here, ads or
    // tickets for VIP items in the tests below.
    EXPECT_EQ(unlocks.back().parameters["unlock_type"], "specific_currency");

    EXPECT_FALSE(stand->lockers->gameObject()->activeSelf());
    EXPECT_TRUE(stand->confettiEffect->isPlaying());
    ASSERT_TRUE(Tap(std::string(kSkins) + "CloseButton"));
    EXPECT_FALSE(stand->gameObject()->activeSelf());
    EXPECT_NEAR(camera->localEulerAngles().x, pitch, 0.01f);
    EXPECT_TRUE(Store()->gameObject()->activeSelf());
    EXPECT_TRUE(OnTable("body_6")) << "closing the shop rebuilds the table";
}

// A VIP price counts steps, and a ticket or a watched video pays one. A single tap spends both
// tickets and moves 0/3 to 2/3; with no ticket left, the same button then offers a video for the
// last step.
TEST_F(ShopScreensTest, TwoTicketsOnAPriceThreeVipStoreTwoStepsAndTheThirdIsAVideo) {
    SetInt("TotalTickets", 2);
    Boot();
    Bus().RaiseLockedItemClicked(SlotType::VipOnly);
    ShopUIBehaviour* shop = Skins();
    ASSERT_TRUE(shop->IsOpened());
    shop->OnItemSelected("body_8");
    ASSERT_EQ(shop->selectedItem()->Id(), "body_8");
    EXPECT_EQ(Text(std::string(kSkins) + "UnlockVipButton"), "0/3");
    EXPECT_TRUE(Active(std::string(kSkins) + "UnlockVipButton/TicketIcon"));

    ASSERT_TRUE(Tap(std::string(kSkins) + "UnlockVipButton"));
    EXPECT_EQ(Profile().TotalTickets(), 0);
    EXPECT_EQ(ShopUIBehaviour::CheckVipItemProgress("body_8"), 2);
    EXPECT_EQ(Text(std::string(kSkins) + "UnlockVipButton"), "2/3");
    EXPECT_FALSE(Active(std::string(kSkins) + "UnlockVipButton/TicketIcon"));

    const std::size_t watchedBefore = Sent("video_ads_watch").size();
    // The video becomes ready only as frames pass. The limit of 1800 frames turns one that never
    // arrives into a failed assertion instead of an endless loop.
    for (int i = 0; i < 60 * 30 && !GameManager::Ads().IsRewardedVideoReady(); ++i) engine->TickFrames(1);
    ASSERT_TRUE(GameManager::Ads().IsRewardedVideoReady());
    EXPECT_TRUE(Active(std::string(kSkins) + "UnlockVipButton/VideoIcon"));
    ASSERT_TRUE(Tap(std::string(kSkins) + "UnlockVipButton"));
    EXPECT_TRUE(shop->rewardedVideoInProgress());
    // Changing department in mid-video would move the selection away from the item being paid for,
    // so the request must be ignored.
    shop->OnTabSelected(ShopDepartment::Legs, OpeningMode::FirstSlot);
    EXPECT_EQ(shop->selectedDepartment(), ShopDepartment::Body) << "the tabs wait for the video";
    for (int i = 0; i < 60 * 60 && shop->rewardedVideoInProgress(); ++i) engine->TickFrames(1);
    EXPECT_TRUE(Profile().IsUnlocked("body_8"));
    const auto watched = Sent("video_ads_watch");
    ASSERT_GT(watched.size(), watchedBefore);
    EXPECT_EQ(watched.back().parameters["placement"], "shop_unlock_vip_item");
    // Two of the three steps were paid with tickets, yet the event reports the last means used.
    EXPECT_EQ(Sent("skin_unlock").back().parameters["unlock_type"], "specific_ads");
}

TEST_F(ShopScreensTest, ADamagedProgressEntryKeepsTheTicketsPaid) {
    // The progress after the equals sign is not a number. It has to count as zero steps, so that
    // the two tickets bring it to 2 and the damaged entry is replaced by a readable one.
    SettingsStore::Current().SetString("VipItemsProgress", "body_8=x");
    SetInt("TotalTickets", 2);
    Boot();
    Bus().RaiseLockedItemClicked(SlotType::VipOnly);
    Skins()->OnItemSelected("body_8");
    ASSERT_TRUE(Tap(std::string(kSkins) + "UnlockVipButton"));
    EXPECT_EQ(Profile().TotalTickets(), 0);
    EXPECT_EQ(ShopUIBehaviour::CheckVipItemProgress("body_8"), 2);

    // One more ticket completes 2 + 1 = 3 steps, so this time the unlock is reported as paid by
    // tickets.
    SetInt("TotalTickets", 1);
    Skins()->OnItemSelected("body_8");
    ASSERT_TRUE(Tap(std::string(kSkins) + "UnlockVipButton"));
    EXPECT_TRUE(Profile().IsUnlocked("body_8"));
    EXPECT_EQ(Sent("skin_unlock").back().parameters["unlock_type"], "specific_tickets");
}

TEST_F(ShopScreensTest, OneTicketBuysFiveHundredCoinsAndTheSwipeTurnsPages) {
    SetInt("TotalTickets", 1);
    SetInt("TotalCoins", 100);
    Boot();
    Bus().RaiseLockedItemClicked(SlotType::Regular);
    ShopUIBehaviour* shop = Skins();
    ASSERT_TRUE(Tap(std::string(kSkins) + "RewardedCoinsButton"));
    EXPECT_EQ(Profile().TotalTickets(), 0);
    // The 100 coins held plus 500 for the ticket make 600.
    EXPECT_EQ(Profile().TotalCoins(), 600);
    EXPECT_FALSE(Active(std::string(kSkins) + "RewardedCoinsButton/TicketIcon"));

    // A regular slot opens the shop on an Epic item, so a VIP item is selected first to start the
    // swipes from page 1.
    shop->OnItemSelected("body_5");
    // The finger ends at 300 after starting at 500, a move to the left, which turns to the next
    // page.
    shop->OnSwipeEnded(300.0f, 500.0f);
    EXPECT_EQ(shop->currentPage(), 2);
    EXPECT_EQ(shop->selectedItem()->Type(), ShopItemType::Epic);
    shop->OnSwipeEnded(300.0f, 500.0f);
    EXPECT_EQ(shop->currentPage(), 3);
    EXPECT_EQ(shop->selectedItem()->Type(), ShopItemType::Rare);
    // The selected Rare item may already be owned, so either the notice or an unlocked item is
    // accepted.
    EXPECT_TRUE(Active(std::string(kSkins) + "UnlockRareNotification") || shop->selectedItem()->IsUnlocked());
    // Page 3 is the last, so another swipe to the left must leave it in place.
    shop->OnSwipeEnded(300.0f, 500.0f);
    EXPECT_EQ(shop->currentPage(), 3);
    shop->OnSwipeEnded(700.0f, 500.0f);
    EXPECT_EQ(shop->currentPage(), 2);
}

TEST_F(ShopScreensTest, UnderUnlockAllItemsNoUnlockButtonIsOffered) {
    SetInt("UnlockAllItems", 1);
    Boot();
    Bus().RaiseLockedItemClicked(SlotType::VipOnly);
    for (const char* button : {"UnlockVipButton", "UnlockEpicButton", "RewardedCoinsButton"})
        EXPECT_FALSE(Active(std::string(kSkins) + button)) << button;
    for (const Ref<ShopItemBehaviour>& cell : Skins()->items) {
        // Unfilled cells carry no id and have nothing to unlock, so they are passed over.
        if (!cell->Id().empty()) {
            EXPECT_TRUE(cell->IsUnlocked()) << cell->Id();
        }
    }
}

TEST_F(ShopScreensTest, GemExchangesPayOnlyWithEnoughGems) {
    // One gem short of the 400 the tiny pack costs: the tap must take nothing, give nothing and
    // show the notice.
    SetInt("TotalGems", 399);
    Boot();
    int purchased = 0;
    // The handler refers to a local counter, so the event must not be raised after the test body
    // ends.
    Bus().TicketsPurchased.Add(game, "test", [&purchased] { ++purchased; });
    Rewards()->Open(ShopSection::Tickets);
    const std::string tiny = std::string(kRewards) + "Viewport/Content/TicketsPackTiny/BuyButton";
    ASSERT_TRUE(Tap(tiny));
    EXPECT_EQ(Profile().TotalGems(), 399);
    EXPECT_EQ(Profile().TotalTickets(), 0);
    EXPECT_TRUE(Active("Screens/IapShop/NotEnoughNotification"));
    Seconds(2.0f);
    EXPECT_FALSE(Active("Screens/IapShop/NotEnoughNotification")) << "the notice goes after about 1.85 s";

    Profile().SetTotalGems(400);
    ASSERT_TRUE(Tap(tiny));
    EXPECT_EQ(Profile().TotalGems(), 0);
    EXPECT_EQ(Profile().TotalTickets(), 1);
    // Two taps but one event: the refused purchase must not announce itself.
    EXPECT_EQ(purchased, 1);

    Profile().SetTotalGems(5000);
    // The test never sets the coins, so the gain is measured from whatever the booted profile
    // holds.
    const int coins = Profile().TotalCoins();
    Rewards()->OnBuyCoinsButtonClicked(PackSize::Huge);
    EXPECT_EQ(Profile().TotalGems(), 0);
    EXPECT_EQ(Profile().TotalCoins(), coins + 100000);
    // The flying icons are given 90 frames to land and remove themselves.
    Seconds(1.5f);
    EXPECT_TRUE(GameObject::Find("Screens/FlyingIcon") == nullptr) << "every flown icon is gone";
}

// The first tap pays the ticket and leaves the reward waiting; the second claims one ticket and
// 200 coins and starts the timer. Tickets therefore go 1, 0, 1.
TEST_F(ShopScreensTest, AFreeOfferTakesTwoTapsAndOpensAgainAfterTwentyFourHours) {
    SetInt("TotalTickets", 1);
    Boot();
    const int coins = Profile().TotalCoins();
    ASSERT_TRUE(Tap("Lobby/MainButtons/IapShopButton"));
    IAPShopUIBehaviour* shop = Rewards();
    EXPECT_TRUE(shop->IsThereAnyAvailableBonus()) << "a new player finds every offer open";
    IAPShopRewardButtonBehaviour* offer = shop->iapShopRewardButtons[0].Get();
    // The test reaches offers by index, so it first makes sure that index 0 is the offer it is
    // about to tap.
    ASSERT_EQ(offer->type, IapShopRewardType::TicketCoins);
    for (const Ref<IAPShopRewardButtonBehaviour>& card : shop->iapShopRewardButtons)
        EXPECT_EQ(card->state(), FreeOfferState::Open);

    const std::string button = std::string(kRewards) + "Viewport/Content/TicketCoinsOffer/Button";
    ASSERT_TRUE(Tap(button));
    EXPECT_EQ(Profile().TotalTickets(), 0);
    EXPECT_EQ(offer->state(), FreeOfferState::RewardWaiting);
    // The waiting reward is recorded in the profile as well as in the button's own state.
    EXPECT_TRUE(Profile().TicketCoinsRewardReadyToClaim());
    ASSERT_TRUE(Tap(button));
    EXPECT_EQ(Profile().TotalTickets(), 1);
    EXPECT_EQ(Profile().TotalCoins(), coins + 200);
    EXPECT_EQ(offer->state(), FreeOfferState::TimerRunning);
    EXPECT_EQ(Text(std::string(kRewards) + "Viewport/Content/TicketCoinsOffer/Timer"), "23:59:59");

    WallClock().Advance(TimeSpan::FromMinutes(1440));
    // The wall clock was moved without running frames, so the offer is told to look at the time
    // again.
    offer->CheckOfferAvailability();
    EXPECT_EQ(offer->state(), FreeOfferState::TimerRunning) << "still running at exactly 1440 minutes";
    WallClock().Advance(TimeSpan::FromSeconds(1));
    offer->CheckOfferAvailability();
    EXPECT_EQ(offer->state(), FreeOfferState::Open);

    // The clock set back: the full day shows, never a negative time.
    Profile().SetGemsRewardTimerStarted(Clock::Current().UtcNow().AddMinutes(120));
    IAPShopRewardButtonBehaviour* gems = shop->iapShopRewardButtons[1].Get();
    gems->CheckOfferAvailability();
    EXPECT_EQ(gems->state(), FreeOfferState::TimerRunning);
    // The start lies 120 minutes ahead of now, so the elapsed time is negative and the label is
    // capped at its starting value.
    EXPECT_EQ(Text(std::string(kRewards) + "Viewport/Content/GemsOffer/Timer"), "23:59:59");
}

TEST_F(ShopScreensTest, TheHudBarsOpenTheRewardsShopAtTheirSection) {
    Boot();
    Rewards()->Open(ShopSection::Coins);
    EXPECT_EQ(Rewards()->section(), ShopSection::Coins);
    const float end = Rewards()->viewportContent->anchoredPosition().y;
    EXPECT_GT(end, IAPShopUIBehaviour::kTicketsSectionY);
    Rewards()->Open(ShopSection::Tickets);
    // The second opening gets 36 frames to bring the content to the tickets section, after which
    // it must rest exactly on the constant.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Rewards()->viewportContent->anchoredPosition().y, IAPShopUIBehaviour::kTicketsSectionY);
    ASSERT_TRUE(Tap(std::string(kRewards) + "CloseButton"));
    EXPECT_FALSE(Rewards()->isOpen());
}

TEST_F(ShopScreensTest, TheWelcomeBonusFliesItsGemsIntoTheBar) {
    // Launches directly instead of through Boot, which would mark the bonus as received and keep
    // the popup closed.
    SetInt("CurrentLevel", 15);
    Launch(15);
    ASSERT_TRUE(ScreenOf<GemsWelcomeBonusPopupUIBehaviour>()->isOpen());
    const int gems = Profile().TotalGems();
    ASSERT_TRUE(Tap("Screens/GemsWelcomeBonus/Panel/CloseButton"));
    // The gems are booked at the tap, while their icons are still in flight; the animation only
    // shows the gain.
    EXPECT_EQ(Profile().TotalGems(), gems + 1000);
    EXPECT_NE(GameObject::Find("Screens/FlyingIcon"), nullptr);
    Seconds(1.5f);
    EXPECT_EQ(GameObject::Find("Screens/FlyingIcon"), nullptr);
}

}  // namespace
}  // namespace kestrel::lobbytest
