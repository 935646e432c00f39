/*
 * Covers the way a VIP item is paid for in steps, with tickets or rewarded videos, until it is
 * unlocked. The first tests check the text that stores the progress and the number of tickets to
 * spend. The others pull the suit of one VIP item towards the character, which starts the payment,
 * and then read the player data, the price tag and the event counters. A suit has to be back in
 * its slot before it can be pulled again, which is why half a second passes between two pulls.
 */
#include <gtest/gtest.h>

#include <string>

#include "GarageRig.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "game/behaviours/ui/LobbyRewardedButtonBehaviour.h"
#include "game/behaviours/ui/store/VipItemsProgress.h"

namespace kestrel::testing {
namespace {

// Entries are an id, an equals sign and one digit, joined without a separator. The equals sign
// belongs to the key, which keeps body_1 from matching body_18=4. A missing entry or a character
// that is no digit reads as 0.
TEST(VipItemsProgressTest, ReadsTheDigitAfterTheItemsKey) {
    struct Case {
        const char* text;
        const char* id;
        int expected;
    };
    const Case cases[] = {
        {"", "body_8", 0},
        {"body_8=2", "body_8", 2},
        {"hands_5=1body_8=7legs_9=3", "body_8", 7},
        {"hands_5=1body_8=7legs_9=3", "legs_9", 3},
        // body_1 is no key of body_18's entry.
        {"body_18=4", "body_1", 0},
        {"body_8=x", "body_8", 0},
        {"body_8=", "body_8", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VipItemsProgress::CheckIn(c.text, c.id), c.expected) << c.text << " / " << c.id;
    }
}

// A valid digit is replaced in place and the entries around it stay. Without an entry one is
// appended. Where no digit follows the key, the new one is inserted and nothing is removed, so
// body_8=x becomes body_8=2x.
TEST(VipItemsProgressTest, ReplacesAppendsOrRepairsADamagedEntryToTheStepsPaid) {
    struct Case {
        const char* text;
        const char* id;
        int progress;
        const char* expected;
    };
    const Case cases[] = {
        {"", "body_8", 1, "body_8=1"},
        {"body_8=1", "body_8", 2, "body_8=2"},
        {"hands_5=1body_8=1legs_9=3", "body_8", 2, "hands_5=1body_8=2legs_9=3"},
        {"hands_5=1", "body_8", 1, "hands_5=1body_8=1"},
        // A damaged entry takes the steps paid in front of what follows it, which may be the
        // next item's entry; reading it back gives those steps.
        {"body_8=x", "body_8", 2, "body_8=2x"},
        {"body_8=", "body_8", 1, "body_8=1"},
        {"body_8=hands_5=1", "body_8", 2, "body_8=2hands_5=1"},
    };
    for (const Case& c : cases) {
        const std::string updated = VipItemsProgress::UpdatedIn(c.text, c.id, c.progress);
        EXPECT_EQ(updated, c.expected) << c.text;
        // Reading the result back matters most for damaged entries, whose leftover text stays
        // behind the new digit.
        EXPECT_EQ(VipItemsProgress::CheckIn(updated, c.id), c.progress) << c.text;
    }
}

// The result is price minus progress, raised to at least 1 and cut to the tickets held. Price 3 at
// progress 1 with 5 tickets takes 2, price 9 with 4 tickets takes all 4, and a fully paid item
// still takes 1.
TEST(VipItemsProgressTest, TicketsCompleteTheItemAtLeastOneAtMostAllHeld) {
    struct Case {
        int price, progress, tickets, expected;
    };
    const Case cases[] = {
        {3, 1, 5, 2}, {3, 1, 1, 1}, {3, 1, 2, 2}, {3, 0, 9, 3}, {3, 2, 1, 1}, {3, 3, 4, 1}, {9, 0, 4, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VipItemsProgress::TicketsToSpend(c.price, c.progress, c.tickets), c.expected)
            << c.price << " " << c.progress << " " << c.tickets;
    }
}

// body_8 is a VIP item of price 3 on the first step's table.
constexpr const char* kVipItem = "body_8";
// Far enough for any row to reach the character.
constexpr float kPull = 0.4f;

LobbyRewardedButtonBehaviour* Tag(DraggableSuitBehaviour* suit) { return suit->rewardedButton(); }

// Price 3 at progress 1 leaves two steps, so two of the five tickets are spent and three remain.
TEST(VipUnlockTest, FiveTicketsUnlockAnItemWithOneStepLeftForTwoTickets) {
    GarageRig::Options options;
    options.tickets = 5;
    options.vipProgress = "body_8=1";
    GarageRig rig(options);
    DraggableSuitBehaviour* suit = rig.Suit(kVipItem);
    ASSERT_NE(suit, nullptr);
    EXPECT_EQ(Tag(suit)->Price(), 3);
    EXPECT_EQ(Tag(suit)->priceLabel->text(), "1/3");

    rig.Pull(suit, kPull);

    EXPECT_EQ(rig.data().TotalTickets(), 3);
    EXPECT_TRUE(rig.data().IsUnlocked(kVipItem));
    // The comma is part of the search, so an id that merely begins with body_8 would not match.
    EXPECT_NE(rig.data().NewItems().find("body_8,"), std::string::npos);
    EXPECT_EQ(rig.allTicketsUsed, 0);
    EXPECT_FALSE(suit->Activated()) << "a step that unlocks the item does not dress it";
    EXPECT_FALSE(Tag(suit)->gameObject()->activeSelf()) << "the tag goes once the item is unlocked";
    EXPECT_EQ(rig.haptics->Count(HapticImpulse::Light), 1);

    rig.Seconds(0.5f);
    EXPECT_TRUE(suit->availableToDrag());
    EXPECT_TRUE(suit->IsNewLabelActive()) << "back in its slot, the newly unlocked item shows its marker";
    // The suit is a child of its slot, so a local position of zero means it is back in its resting
    // place.
    EXPECT_EQ(suit->transform()->localPosition(), Vec3(0.0f));
}

// Two steps are missing and one ticket is held, so the progress goes from 1 to 2, the item stays
// locked and the ticket count reaches zero.
TEST(VipUnlockTest, TheLastTicketStoresProgressAndRaisesAllTicketsUsedOnce) {
    GarageRig::Options options;
    options.tickets = 1;
    options.vipProgress = "body_8=1";
    GarageRig rig(options);
    DraggableSuitBehaviour* suit = rig.Suit(kVipItem);
    ASSERT_NE(suit, nullptr);
    EXPECT_TRUE(Tag(suit)->ticketIcon->activeSelf());

    rig.Pull(suit, kPull);

    EXPECT_EQ(rig.data().TotalTickets(), 0);
    EXPECT_EQ(rig.data().VipItemsProgress(), "body_8=2");
    EXPECT_FALSE(rig.data().IsUnlocked(kVipItem));
    EXPECT_EQ(rig.allTicketsUsed, 1);
    EXPECT_EQ(Tag(suit)->priceLabel->text(), "2/3");
    // Every tag on the table leaves the ticket icon for the loader (no video is loaded).
    for (const char* id : {"body_5", "body_8", "body_9"}) {
        // Running out of tickets concerns the other VIP items as well, so tags that were not
        // touched must change too.
        LobbyRewardedButtonBehaviour* tag = Tag(rig.Suit(id));
        EXPECT_FALSE(tag->ticketIcon->activeSelf()) << id;
        EXPECT_TRUE(tag->loaderIcon->activeSelf()) << id;
    }

    // A second drag before the suit is back in its slot does nothing.
    PointerEventData data;
    // No time has passed since the pull, so the suit is still on its way back and the press must
    // not count as a second move.
    suit->OnPointerDown(data);
    EXPECT_EQ(rig.storeItemMoved, 1);
}

TEST(VipUnlockTest, AnEarnedVideoAddsOneStepAndAClosedOneNothing) {
    GarageRig::Options options;
    options.vipProgress = "body_8=1";
    options.videoReady = true;
    GarageRig rig(options);
    DraggableSuitBehaviour* suit = rig.Suit(kVipItem);
    ASSERT_NE(suit, nullptr);
    EXPECT_TRUE(Tag(suit)->rewardedIcon->activeSelf());

    rig.Pull(suit, kPull);
    ASSERT_EQ(rig.fake->shownPlacements, std::vector<std::string>{"lobby_unlock_vip_item"});
    EXPECT_EQ(rig.data().VipItemsProgress(), "body_8=1") << "nothing is paid before the video ends";
    // The reward comes before the video closes. The step is looked for after both, with two frames
    // for the result to arrive.
    rig.fake->GrantReward();
    rig.fake->Hide();
    rig.Frames(2);
    EXPECT_EQ(rig.data().VipItemsProgress(), "body_8=2");
    EXPECT_EQ(Tag(suit)->priceLabel->text(), "2/3");

    // A second round needs the suit back in its slot and another video loaded, as the first one
    // has been shown.
    rig.Seconds(0.5f);
    rig.fake->LoadSucceeds();
    rig.Pull(suit, kPull);
    ASSERT_EQ(rig.fake->shownPlacements.size(), 2u);
    // Closed without a reward. A third step would have completed the price of 3, so both the
    // stored progress and the lock are checked.
    rig.fake->Hide();
    rig.Frames(2);
    EXPECT_EQ(rig.data().VipItemsProgress(), "body_8=2");
    EXPECT_FALSE(rig.data().IsUnlocked(kVipItem));
}

TEST(VipUnlockTest, WithoutVideoOrTicketTheNoticeShowsForThreeRealSeconds) {
    GarageRig rig;
    DraggableSuitBehaviour* suit = rig.Suit(kVipItem);
    ASSERT_NE(suit, nullptr);
    LobbyRewardedButtonBehaviour* tag = Tag(suit);
    EXPECT_EQ(tag->priceLabel->text(), "0/3");
    EXPECT_TRUE(tag->loaderIcon->activeSelf());
    EXPECT_FALSE(tag->noAdsNotification->activeSelf());

    rig.Pull(suit, kPull);
    EXPECT_TRUE(tag->noAdsNotification->activeSelf());
    EXPECT_EQ(rig.data().VipItemsProgress(), "");

    // With game time stopped, the notice can go away only if its timer runs on real time. 3.1
    // seconds is just past the three it stays.
    Time::SetTimeScale(0.0f);
    rig.Seconds(3.1f);
    EXPECT_FALSE(tag->noAdsNotification->activeSelf());
    // The time scale is global, so it is set back for the tests that follow.
    Time::SetTimeScale(1.0f);
}

TEST(VipUnlockTest, BuyingTicketsSwitchesTheTagsToTheTicketIcon) {
    GarageRig rig;
    LobbyRewardedButtonBehaviour* tag = Tag(rig.Suit(kVipItem));
    EXPECT_TRUE(tag->loaderIcon->activeSelf());
    // The total is set before the event is raised, so the tags find the four tickets when they
    // react.
    rig.data().SetTotalTickets(4);
    rig.events().RaiseTicketsPurchased();
    EXPECT_TRUE(tag->ticketIcon->activeSelf());
    EXPECT_FALSE(tag->loaderIcon->activeSelf());
    EXPECT_FALSE(tag->rewardedIcon->activeSelf());
}

}  // namespace
}  // namespace kestrel::testing
