/*
 * Wins levels on the game end screen of a GameEndRig and checks the suit it then offers for a
 * ticket or a video: when the offer opens, which suit it names and what accepting or declining
 * leaves in the profile. A stored index picks from the suits the player doesn't fully own yet, and
 * moves on by one when an offer opens. The rig starts with one game counted, so a count of 2 means
 * the screen went on to the next game.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "GameEndRig.h"
#include "game/behaviours/ui/events/MannequinForEventsLobbyBehaviour.h"

namespace kestrel::testing {
namespace {

// A reference to the screen's own list, so the expected suits follow its order. It begins with 26,
// 27 and 6, which the tests below rely on.
constexpr auto& kSuits = GameEndUIBehaviour::kRewardSuits;

// Every item of the first `count` suits of the offer list, and of any suit in `more`.
void OwnSuits(PlayerDataManager& data, std::size_t count, std::vector<int> more = {}) {
    // The vector is a copy, so the caller's list stays as it was. The count may not exceed the
    // size of kSuits.
    for (std::size_t i = 0; i < count; ++i) more.push_back(kSuits[i]);
    std::string unlocked = data.UnlockedItems();
    // The one argument is used four times: suit 26 adds body_26, helmet_26, hands_26 and legs_26,
    // each after a space, behind what the profile already holds.
    for (int suit : more) unlocked += fmt::format(" body_{0} helmet_{0} hands_{0} legs_{0}", suit);
    data.SetUnlockedItems(unlocked);
}

// A classic win with no multiplier to choose (no video, no ticket), continued at once.
void WinAndContinue(GameEndRig& rig, int storedLevel, float multiplier = 1.0f) {
    // The stored level is the one to play next, so 4 means that level 3 was just won.
    rig.data().SetCurrentLevel(storedLevel);
    rig.screen->ShowLevelCompleted(8, multiplier, {});
    ASSERT_TRUE(GameEndRig::Active(rig.screen->continueButton));
    GameEndRig::Click(rig.screen->continueButton);
}

bool OfferOpen(const GameEndRig& rig) { return GameEndRig::Active(rig.screen->newItemContainer); }

TEST(SuitOffer, IsDueAfterTheThirdLevelAndAfterLaterBossFightsButNeverAfterAFailure) {
    struct Case {
        int storedLevel;
        float multiplier;
        bool failed;
        bool offered;
    };
    // A win stored as level 4 gets the offer with or without a multiplier. Later ones need a
    // multiplier above 1: level 7 gets it at x1.5 but not at x1. Level 6 gets none even at x2.
    for (const Case c : {Case{4, 1.0f, false, true}, Case{4, 2.0f, false, true}, Case{3, 1.0f, false, false},
                         Case{5, 1.0f, false, false}, Case{7, 1.0f, false, false}, Case{6, 2.0f, false, false},
                         Case{7, 1.5f, false, true}, Case{30, 3.0f, false, true}, Case{4, 1.0f, true, false},
                         Case{9, 1.0f, true, false}}) {
        SCOPED_TRACE(fmt::format("level {} x{} failed {}", c.storedLevel, c.multiplier, c.failed));
        GameEndRig rig(AdViewerMode::None);
        rig.data().SetCurrentLevel(c.storedLevel);
        if (c.failed) {
            rig.screen->ShowLevelFailed();
        } else {
            rig.screen->ShowLevelCompleted(8, c.multiplier, {});
        }
        EXPECT_EQ(rig.screen->IsNeedToOfferSuitForReward(), c.offered);
        GameEndRig::Click(rig.screen->continueButton);
        EXPECT_EQ(OfferOpen(rig), c.offered);
        // An open offer holds the next game back, so the count stays at 1; without an offer,
        // continue starts game 2.
        EXPECT_EQ(rig.gamesStarted(), c.offered ? 1 : 2);
    }
}

TEST(SuitOffer, StoredIndexThatCameRoundStartsTheListAgain) {
    GameEndRig rig(AdViewerMode::None);
    // Seven of the ten suits are owned, so three remain, at places 0 to 2. Index 3 wraps to 0,
    // which is kSuits[7], and opening the offer stores 1.
    OwnSuits(rig.data(), 7);
    rig.data().SetCurrentSuitForRewardOfferIndex(3);
    WinAndContinue(rig, 4);
    ASSERT_TRUE(OfferOpen(rig));
    EXPECT_EQ(rig.screen->offeredSuit(), kSuits[7]);
    EXPECT_EQ(rig.data().CurrentSuitForRewardOfferIndex(), 1);
}

TEST(SuitOffer, DecliningTwiceOffersTheNextSuitEachTime) {
    GameEndRig rig(AdViewerMode::None);
    OwnSuits(rig.data(), 0, {26, 27, 6, 7, 16, 32});  // leaves 15, 5, 17 and 33
    const std::vector<int> expected = {15, 5};
    for (int offer : expected) {
        SCOPED_TRACE(offer);
        const int games = rig.gamesStarted();
        WinAndContinue(rig, 4);
        ASSERT_TRUE(OfferOpen(rig));
        EXPECT_EQ(rig.screen->offeredSuit(), offer);
        // The refusal shows (and works) only after a while.
        GameEndRig::Click(rig.screen->newItemNoThanksButton);
        EXPECT_EQ(rig.gamesStarted(), games);
        rig.Seconds(2.7f);
        GameEndRig::Click(rig.screen->newItemNoThanksButton);
        // The refusal has already ended the offer, so this click must neither unlock the suit nor
        // start a second game.
        GameEndRig::Click(rig.screen->newItemUnlockButton);
        EXPECT_EQ(rig.gamesStarted(), games + 1);
        rig.NewScreen();
    }
    // Nothing was taken, so the four suits left kept their places: 15 was offered at 0 and 5 at 1,
    // which leaves the index at 2.
    EXPECT_EQ(rig.data().CurrentSuitForRewardOfferIndex(), 2);
    EXPECT_FALSE(rig.data().IsUnlocked("body_15"));
}

TEST(SuitOffer, AcceptingWithATicketUnlocksTheSuitAndKeepsTheIndex) {
    GameEndRig rig(AdViewerMode::None);
    rig.data().SetTotalTickets(1);
    OwnSuits(rig.data(), 1);
    // One piece doesn't complete suit 27, so it is still offered, and the unlock has three pieces
    // left to give.
    rig.data().SetUnlockedItems(rig.data().UnlockedItems() + " hands_27");
    rig.data().SetCurrentLevel(4);
    rig.screen->ShowLevelCompleted(8, 1.0f, {});
    // The ticket also paid for nothing else: refuse the multiplier.
    rig.Seconds(2.4f);
    GameEndRig::Click(rig.multiplier()->noThanksButton);
    ASSERT_TRUE(OfferOpen(rig));
    EXPECT_EQ(rig.screen->offeredSuit(), 27);
    EXPECT_EQ(rig.data().CurrentSuitForRewardOfferIndex(), 1);
    EXPECT_TRUE(GameEndRig::Active(rig.screen->newItemUnlockButtonTicketIcon));
    EXPECT_FALSE(GameEndRig::Active(rig.screen->newItemUnlockButtonLoaderIcon));

    rig.Seconds(0.2f);
    ASSERT_NE(rig.screen->mannequin, nullptr);
    EXPECT_EQ(rig.screen->mannequin->GetSuit()[0], "body_27");
    EXPECT_EQ(rig.screen->mannequin->GetSuit()[4], "element_1");
    EXPECT_TRUE(GameEndRig::Active(rig.screen->itemSlot));

    const std::size_t sentBefore = GameEndRig::Sent("skin_unlock").size();
    const std::string newItems = rig.data().NewItems();
    GameEndRig::Click(rig.screen->newItemUnlockButton);
    EXPECT_EQ(rig.data().TotalTickets(), 0);
    // Opening the offer had stored 1. Taking the suit steps back to 0, because 27 drops out of the
    // remaining suits and 6 moves into its place; without that step 6 would be passed over.
    EXPECT_EQ(rig.data().CurrentSuitForRewardOfferIndex(), 0);
    for (const char* id : {"body_27", "helmet_27", "hands_27", "legs_27"}) EXPECT_TRUE(rig.data().IsUnlocked(id)) << id;
    // hands_27 was owned before, so it is neither listed as new nor reported: three entries here
    // and three records below.
    EXPECT_EQ(rig.data().NewItems(), newItems + "body_27,helmet_27,legs_27,");
    const std::vector<AnalyticsRecord> sent = GameEndRig::Sent("skin_unlock");
    ASSERT_EQ(sent.size(), sentBefore + 3);
    EXPECT_EQ(sent.back().parameters["skin_rarity"], "vip");
    EXPECT_EQ(sent.back().parameters["unlock_type"], "random_game_end_reward");
    EXPECT_EQ(rig.gamesStarted(), 2);

    // The same place of the list now names the suit after the one taken.
    rig.NewScreen();
    WinAndContinue(rig, 4);
    EXPECT_EQ(rig.screen->offeredSuit(), 6);
}

TEST(SuitOffer, UnlockByVideoPaysOnlyWhenWatched) {
    for (const AdViewerMode mode : {AdViewerMode::Watch, AdViewerMode::Cancel}) {
        const bool watched = mode == AdViewerMode::Watch;
        SCOPED_TRACE(watched ? "watched" : "declined");
        GameEndRig rig(mode);
        rig.data().SetCurrentLevel(4);
        rig.screen->ShowLevelCompleted(0, 1.0f, {});
        GameEndRig::Click(rig.screen->continueButton);
        ASSERT_TRUE(OfferOpen(rig));
        EXPECT_TRUE(GameEndRig::Active(rig.screen->newItemUnlockButtonRewardIcon));
        GameEndRig::Click(rig.screen->newItemUnlockButton);
        rig.Seconds(1.0f);
        EXPECT_EQ(rig.data().IsUnlocked("legs_26"), watched);
        // A video that isn't watched to its end leaves the index moved on, just as a refusal does,
        // so the next offer names another suit.
        EXPECT_EQ(rig.data().CurrentSuitForRewardOfferIndex(), watched ? 0 : 1);
        EXPECT_EQ(rig.gamesStarted(), 2);
    }
}

TEST(SuitOffer, UnlockWithoutTicketOrVideoGoesOnWithNothingAndTheLoaderSpins) {
    GameEndRig rig(AdViewerMode::None);
    WinAndContinue(rig, 4);
    ASSERT_TRUE(OfferOpen(rig));
    EXPECT_TRUE(GameEndRig::Active(rig.screen->newItemUnlockButtonLoaderIcon));
    EXPECT_FALSE(GameEndRig::Active(rig.screen->newItemUnlockButtonRewardIcon));
    EXPECT_FALSE(GameEndRig::Active(rig.screen->newItemUnlockButtonTicketIcon));
    const float before = rig.screen->newItemUnlockButtonLoaderIcon->transform()->localEulerAngles().z;
    rig.Seconds(0.4f);
    EXPECT_GT(std::abs(rig.screen->newItemUnlockButtonLoaderIcon->transform()->localEulerAngles().z - before), 1.0f);
    GameEndRig::Click(rig.screen->newItemUnlockButton);
    EXPECT_FALSE(rig.data().IsUnlocked("body_26"));
    EXPECT_EQ(rig.data().CurrentSuitForRewardOfferIndex(), 1);
    EXPECT_EQ(rig.gamesStarted(), 2);
    // The screen's subscription goes with it.
    rig.NewScreen();
    EXPECT_TRUE(GameManager::Events().FindLeakedHandlers().empty());
}

TEST(SuitOffer, EverySuitCompleteGoesStraightToTheNewGame) {
    GameEndRig rig(AdViewerMode::None);
    OwnSuits(rig.data(), kSuits.size());
    rig.data().SetCurrentSuitForRewardOfferIndex(5);
    WinAndContinue(rig, 4);
    EXPECT_FALSE(OfferOpen(rig));
    EXPECT_EQ(rig.gamesStarted(), 2);
    // No offer was opened, so the stored index is neither wrapped nor moved on.
    EXPECT_EQ(rig.data().CurrentSuitForRewardOfferIndex(), 5);
}

TEST(SuitOffer, ADamagedNegativeIndexStillNamesASuit) {
    GameEndRig rig(AdViewerMode::None);
    rig.data().SetCurrentSuitForRewardOfferIndex(-3);
    const std::optional<int> suit = GameEndUIBehaviour::GetSuitIdForReward();
    ASSERT_TRUE(suit.has_value());
    // With all ten suits open, -3 counts back from the end: 10 - 3 = 7. A plain C++ remainder
    // would stay at -3, which is no place in the list.
    EXPECT_EQ(*suit, kSuits[7]);
}

}  // namespace
}  // namespace kestrel::testing
