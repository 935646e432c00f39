// The events' rules without a screen: entry, locks, the don't-die prizes and stage cycle, the
// clocks of both events, the arena's spawn draw and the survival bonuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/SettingsStore.h"
#include "game/behaviours/modes/GameModeRules.h"
#include "game/behaviours/modes/events/ArenaSpawns.h"
#include "game/behaviours/modes/events/DontDieCountdown.h"
#include "game/behaviours/modes/events/DontDiePrizes.h"
#include "game/behaviours/modes/events/EventEntry.h"
#include "game/behaviours/modes/events/SurvivalRewardChoice.h"
#include "game/behaviours/modes/events/SurvivalWaveClock.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

// The fixture's members are built before SetUp runs, so it is the reset in the previous test's
// TearDown that a new profile meets. The engine is declared first because members are initialised
// in that order, and the Data object is created with the engine already there. The fixture holds
// only a reference to the component.
class EventRulesTest : public ::testing::Test {
protected:
    void SetUp() override { SettingsStore::Install(nullptr); }
    void TearDown() override { SettingsStore::Install(nullptr); }

    Engine engine{1};
    PlayerDataManager& profile = *GameObject::Create("Data")->AddComponent<PlayerDataManager>();
};

// Fills the prizes of stages 1 to 4, alternating coins and gems. The fifth prize is not part of a
// set: it comes from the item list.
EventPrizeConfig Set(int a1, int a2, int a3, int a4) {
    EventPrizeConfig c;
    c.prizeType1 = PrizeType::Coins;
    c.amount1 = a1;
    c.prizeType2 = PrizeType::Gems;
    c.amount2 = a2;
    c.prizeType3 = PrizeType::Coins;
    c.amount3 = a3;
    c.prizeType4 = PrizeType::Gems;
    c.amount4 = a4;
    return c;
}

// The twelve amounts all differ, so a wrong set or a wrong cell shows up in the failing value.
// There are three sets but only two items, so prize index 2 has a set of its own and no item left.
EventPrizeConfigs ThreeSets() {
    EventPrizeConfigs configs;
    configs.configs = {Set(100, 10, 300, 30), Set(200, 20, 400, 40), Set(500, 50, 600, 60)};
    configs.itemsIds = {"body_28", "hands_9"};
    return configs;
}

// ---- entry

TEST_F(EventRulesTest, EnteringAnUnpaidEventTakesFiveHundredGemsAndNeedsThem) {
    // At 499 both events refuse, and the failed entry must change neither the gems nor the paid
    // flag.
    profile.SetTotalGems(499);
    EXPECT_FALSE(EventEntry::CanEnterDontDie(profile));
    EXPECT_FALSE(EventEntry::CanEnterSurvival(profile));
    EXPECT_FALSE(EventEntry::EnterSurvival(profile));
    EXPECT_EQ(profile.TotalGems(), 499);
    EXPECT_FALSE(profile.EventEndlessSurvivalPaid());

    profile.SetTotalGems(500);
    // Entering survival, not finishing it, raises the run number here: 0 becomes 1.
    profile.SetCurrentEventSurvivalNumber(0);
    ASSERT_TRUE(EventEntry::CanEnterSurvival(profile));
    EXPECT_TRUE(EventEntry::EnterSurvival(profile));
    EXPECT_EQ(profile.TotalGems(), 0);
    EXPECT_TRUE(profile.EventEndlessSurvivalPaid());
    EXPECT_EQ(profile.CurrentEventSurvivalNumber(), 1);

    profile.SetTotalGems(500);
    // From stage 0 a paid entry also starts the cycle at stage 1.
    profile.SetEventDontDieCurrentStage(0);
    EXPECT_TRUE(EventEntry::EnterDontDie(profile));
    EXPECT_EQ(profile.TotalGems(), 0);
    EXPECT_EQ(profile.EventDontDieCurrentStage(), 1);
    EXPECT_TRUE(profile.EventDontDiePaid());
}

TEST_F(EventRulesTest, APaidDontDieCycleContinuesWithoutGemsAndALostOneMustBePaidAgain) {
    profile.SetTotalGems(0);
    profile.SetEventDontDieCurrentStage(3);
    profile.SetEventDontDiePaid(true);
    EXPECT_TRUE(EventEntry::CanEnterDontDie(profile));
    // EnterDontDie returns whether it took the fee, so false here is no refusal: CanEnterDontDie
    // answers that question.
    EXPECT_FALSE(EventEntry::EnterDontDie(profile));  // nothing to pay
    EXPECT_EQ(profile.TotalGems(), 0);
    EXPECT_EQ(profile.EventDontDieCurrentStage(), 3);

    // A loss withdraws the paid entry but keeps the stage. Entering again costs 500 of the 600
    // gems, and stage 3 stays as it is, where stage 0 would move to 1.
    DontDiePrizes::BookStageLost(profile);
    EXPECT_FALSE(EventEntry::CanEnterDontDie(profile));
    profile.SetTotalGems(600);
    EXPECT_TRUE(EventEntry::EnterDontDie(profile));
    EXPECT_EQ(profile.EventDontDieCurrentStage(), 3);  // resumes the same stage
    EXPECT_EQ(profile.TotalGems(), 100);
}

TEST_F(EventRulesTest, StageThreeShowsTwoWonIconsTwoReceivedCellsAndTheThirdCurrent) {
    // Stages count from 1 and cells from 0: at stage 3, cells 0 and 1 are received and cell 2 is
    // current. It holds the third amount of set 0, 300 coins.
    const auto row = DontDiePrizes::Row(ThreeSets(), 3, 0);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(EventEntry::IsStageIconWon(i, 3), i < 2);
        EXPECT_EQ(row[static_cast<std::size_t>(i)].received, i < 2);
        EXPECT_EQ(row[static_cast<std::size_t>(i)].current, i == 2);
    }
    EXPECT_EQ(DontDiePrizes::Current(row).type, PrizeType::Coins);
    EXPECT_EQ(DontDiePrizes::Current(row).amount, 300);
}

// ---- locks

TEST_F(EventRulesTest, TheLockCountsDownFromTwentyMinutesAndEndsByClearingTheDate) {
    const DateTime done = DateTime::FromCalendar(2026, 5, 1, 12, 0, 0);
    const auto at = [&](double seconds) { return done + TimeSpan::FromSeconds(seconds); };
    EXPECT_FALSE(EventEntry::Lock(DateTime::MinValue(), at(0), 20).visible);
    const auto running = EventEntry::Lock(done, at(5 * 60 + 30), 20);
    EXPECT_TRUE(running.visible);
    // 20 min less 5 min 30 s leaves 14 min 30 s, yet the label reads one second less. In the same
    // way, the last second of the lock already shows 0m 0s.
    EXPECT_EQ(running.label, "Available in 14m 29s");
    EXPECT_EQ(EventEntry::Lock(done, at(20 * 60 - 1), 20).label, "Available in 0m 0s");

    profile.SetEventDontDieCompletedDate(done);
    // Survival ends a minute after don't-die, so at 20 minutes exactly one lock runs out and the
    // other has 60 s left. RefreshLocks writes to the profile: the expired date becomes MinValue,
    // which reads as no lock, and the running one is kept.
    profile.SetEventEndlessSurvivalCompletedDate(at(60));
    const auto locks = EventEntry::RefreshLocks(profile, at(20 * 60));
    EXPECT_TRUE(locks.dontDie.expired);
    EXPECT_FALSE(locks.dontDie.visible);
    EXPECT_EQ(profile.EventDontDieCompletedDate(), DateTime::MinValue());
    EXPECT_TRUE(locks.survival.visible);
    EXPECT_EQ(profile.EventEndlessSurvivalCompletedDate(), at(60));

    // The cheat shortens the lock as well: survival's date is only 60 s old at this moment and has
    // already expired.
    profile.SetFastEventsCheatEnabled(true);
    EXPECT_TRUE(EventEntry::RefreshLocks(profile, at(2 * 60)).survival.expired);
}

// ---- prizes and the stage cycle

TEST_F(EventRulesTest, PrizeSetsWrapAndTheFifthPrizeIsTheItemOrElseAThousandGems) {
    const EventPrizeConfigs configs = ThreeSets();
    const auto first = DontDiePrizes::Row(configs, 5, 0);
    EXPECT_EQ(first[4].type, PrizeType::Item);
    EXPECT_EQ(first[4].itemId, "body_28");
    EXPECT_TRUE(first[4].current);
    // Winning the fifth stage leaves 0 in the profile, so stage 0 is read as the fifth stage, not
    // as the first.
    EXPECT_EQ(DontDiePrizes::StageInCycle(0), 5);
    EXPECT_EQ(DontDiePrizes::StageInCycle(5), 5);

    // Items sit at indices 0 and 1, so index 2 finds none and the gems take the fifth cell.
    const auto usedUp = DontDiePrizes::Row(configs, 5, 2);  // prize index == number of items
    EXPECT_EQ(usedUp[4].type, PrizeType::Gems);
    EXPECT_EQ(usedUp[4].amount, 1000);
    EXPECT_TRUE(usedUp[4].itemId.empty());

    const auto wrapped = DontDiePrizes::Row(configs, 1, 4);  // three sets: index 4 is set 1
    EXPECT_EQ(wrapped[0].amount, 200);
    EXPECT_EQ(wrapped[3].amount, 40);
}

TEST_F(EventRulesTest, FiveWonStagesPayTheirPrizesAndTheFifthResetsTheCycle) {
    const EventPrizeConfigs configs = ThreeSets();
    profile.SetTotalGems(500);
    profile.SetTotalCoins(0);
    profile.SetEventDontDieCurrentStage(0);
    // Index 2 selects the 500/50/600/60 set and has no item, so every prize of this cycle is an
    // amount that can be summed.
    profile.SetCurrentEventPrizeIndex(2);
    ASSERT_TRUE(EventEntry::EnterDontDie(profile));
    const DateTime now = DateTime::FromCalendar(2026, 5, 1, 12, 0, 0);
    for (int stage = 1; stage <= 5; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(profile.EventDontDieCurrentStage(), stage);
        // Pay must come before BookStageWon: the row is read from the stage and prize index in the
        // profile, and booking moves them on. The other order would pay the next stage's prize.
        DontDiePrizes::Pay(DontDiePrizes::Current(DontDiePrizes::Row(configs, profile)), profile);
        DontDiePrizes::BookStageWon(profile, now);
        EXPECT_EQ(profile.LastGameEndWasDontDieEvent(), stage < 5);
    }
    // The entry took all 500 gems, so the gem total is the prizes alone: stages 2 and 4 plus the
    // thousand that replaces the item.
    EXPECT_EQ(profile.TotalCoins(), 500 + 600);
    EXPECT_EQ(profile.TotalGems(), 50 + 60 + 1000);
    EXPECT_EQ(profile.EventDontDieCurrentStage(), 0);
    EXPECT_FALSE(profile.EventDontDiePaid());
    EXPECT_EQ(profile.EventDontDieCompletedDate(), now);
    EXPECT_EQ(profile.CurrentEventPrizeIndex(), 3);
}

// ---- the clocks

TEST_F(EventRulesTest, DontDieSpawnsAtEveryMultipleOfThePeriodOfTheTimeLeftOnce) {
    struct Case {
        int stage;
        int period;
        float firstSeconds;
    };
    // Periods are in tenths of a second, which keeps the multiples exact: 15 means a spawn every
    // 1.5 s of the time left.
    for (const Case c : {Case{1, 15, 30.0f}, Case{0, 17, 28.9f}, Case{5, 7, 29.4f}, Case{9, 4, 30.0f}}) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(SpawnMoments::PeriodTenths(c.stage), c.period);
        // Frames of 0.25 s skip over many moments; none may be lost or doubled.
        DontDieCountdown clock(c.stage, false);
        std::vector<float> moments;
        float t = 0;
        for (;; t += 0.25f) {
            // Update takes the time since the start, not a frame's step. Steps of 0.25 are exact
            // in binary, so t reaches 30 without rounding error.
            const auto tick = clock.Update(t);
            for (int i = 0; i < tick.spawns; ++i) moments.push_back(clock.remainingSeconds());
            if (tick.finished) break;
        }
        EXPECT_FLOAT_EQ(t, 30.0f);
        // The countdown is 300 tenths and the moment at 0 counts too. P = 15 gives 20 + 1 = 21
        // spawns, including the one at 30.0 s; P = 17 gives 17 + 1 = 18, from 28.9 s down to 0.
        EXPECT_EQ(static_cast<int>(moments.size()), 300 / c.period + 1);
        EXPECT_EQ(clock.Label(), "0 sec");
    }
    DontDieCountdown clock(0, false);
    EXPECT_EQ(clock.Update(1.1f).spawns, 1);  // 28.9 s left: the first moment with P = 17
    EXPECT_EQ(clock.Label(), "28.9 sec");
    EXPECT_EQ(clock.Update(1.2f).spawns, 0);
    EXPECT_EQ(clock.Update(2.8f).spawns, 1);  // 27.2 s
    EXPECT_TRUE(DontDieCountdown(1, true).Update(2.0f).finished);
}

TEST_F(EventRulesTest, ASurvivalWaveSpawnsFromItsStartAndEndsOnAnEvenSecondAfterTheSpawnPhase) {
    // Wave 1 spawns for 21 s and wave 2 for 22 s, but wave 9 for 27 s, not 29: the growth does not
    // go on with every wave.
    SurvivalWaveClock wave1(1, false);
    EXPECT_EQ(wave1.spawnSeconds(), 21);
    EXPECT_EQ(wave1.Update(0.0f, false).spawns, 1);  // the first group at t = 0
    EXPECT_EQ(wave1.Update(0.04f, false).spawns, 0);
    // A long frame over 1.5 s and 3.0 s brings both groups.
    EXPECT_EQ(wave1.Update(3.1f, false).spawns, 2);
    // Cleared early: the wave still lasts its spawn phase, ending on the next even second.
    int spawns = 3;
    float end = -1;
    for (float t = 3.2f; t < 80.0f; t += 0.1f) {
        const auto tick = wave1.Update(t, true);
        spawns += tick.spawns;
        if (tick.finished) {
            end = t;
            break;
        }
    }
    // Groups come every 15 tenths over 210 tenths, both ends included: 14 + 1 = 15, three of them
    // before the loop. The wave is cleared throughout, yet it lasts past 21 s to the next even
    // second, 22. The float steps of 0.1 add up small errors, hence the tolerance on the end.
    EXPECT_EQ(spawns, 210 / 15 + 1);
    EXPECT_NEAR(end, 22.0f, 0.05f);

    SurvivalWaveClock wave2(2, false);  // D = 22: 22.1 s is already an even second
    wave2.Update(22.0f, true);
    // At 22.0 s the spawn phase is only just complete; the wave can end once the time is past it.
    EXPECT_FALSE(wave2.Update(22.0f, true).finished);
    EXPECT_TRUE(wave2.Update(22.1f, true).finished);

    SurvivalWaveClock neverCleared(9, false);
    EXPECT_EQ(neverCleared.spawnSeconds(), 27);
    // Without a clear the wave is cut off at 80 s, so a surviving enemy cannot hold the run up for
    // good.
    EXPECT_FALSE(neverCleared.Update(79.9f, false).finished);
    EXPECT_TRUE(neverCleared.Update(80.0f, false).finished);
    EXPECT_EQ(SurvivalWaveClock(3, true).spawnSeconds(), 2);
}

// ---- the arena and the bonuses

TEST_F(EventRulesTest, TheArenaDrawsAmongTheSixFarthestPointsAndSlowsShotsByWave) {
    std::vector<Vec3> points;
    // Eight points about 45 degrees apart on a circle of 12 m.
    for (int i = 0; i < 8; ++i)
        points.push_back(Vec3(std::cos(i * 0.785f) * 12.0f, 0.0f, std::sin(i * 0.785f) * 12.0f));
    const Vec3 player = points[0] + Vec3(0.5f, 0.0f, 0.0f);  // next to point 0
    // The order holds indices into `points`, not positions. Entry 7 is point 0, beside the player,
    // and entry 6 is one of its two neighbours; the draw must leave both out.
    const auto order = ArenaSpawns::FarthestFirst(points, player);
    EXPECT_EQ(order.back(), 0u);
    Rng rng(7);
    std::set<std::size_t> chosen;
    // With 400 draws among six points, missing one is practically impossible, and the fixed seed
    // makes the result repeatable.
    for (int i = 0; i < 400; ++i) chosen.insert(ArenaSpawns::Pick(points, player, rng));
    EXPECT_EQ(chosen.size(), 6u);
    EXPECT_FALSE(chosen.count(0));
    EXPECT_FALSE(chosen.count(order[6]));
    // An empty list also gives 0, which is no valid index into it, so a caller has to check for
    // points before using the result.
    EXPECT_EQ(ArenaSpawns::Pick({}, player, rng), 0u);

    // Two waves add 0.2 s, but wave 9 stays at 1.4 s where the same steps would reach 1.8 s: the
    // delay has a ceiling.
    EXPECT_FLOAT_EQ(ArenaSpawns::ShotDelay(1), 1.0f);
    EXPECT_FLOAT_EQ(ArenaSpawns::ShotDelay(3), 1.2f);
    EXPECT_FLOAT_EQ(ArenaSpawns::ShotDelay(9), 1.4f);
}

TEST_F(EventRulesTest, RewardRowsByWaveAreDealtToTheCardsInARandomOrder) {
    using T = SurvivalRewardType;
    // Multisets compare which rewards were dealt regardless of order; the set of vectors below
    // records the orders themselves. Three different cards have six orders, and at least two must
    // turn up in 60 deals.
    const std::multiset<T> wave1 = {T::RestoreSuit, T::ExtraGems, T::BecomeBigger};
    const std::multiset<T> wave9 = {T::RestoreSuit, T::ExtraCoins, T::ExtraGems};
    Rng rng(3);
    std::set<std::vector<T>> orders;
    for (int i = 0; i < 60; ++i) {
        const auto cards = SurvivalRewardChoice::Deal(1, rng);
        EXPECT_EQ(std::multiset<T>(cards.begin(), cards.end()), wave1);
        orders.insert(std::vector<T>(cards.begin(), cards.end()));
    }
    EXPECT_GT(orders.size(), 1u);
    const auto late = SurvivalRewardChoice::Deal(9, rng);
    EXPECT_EQ(std::multiset<T>(late.begin(), late.end()), wave9);
    EXPECT_EQ(SurvivalRewardChoice::WaveLabel(3), "WAVE 3\nCLEARED!");

    SurvivalRewardConfigs configs;
    configs.configs = {{T::Speed, "speed", "Faster"}, {T::Shield, "shield", "Shield"}};
    EXPECT_EQ(SurvivalRewardChoice::ConfigFor(configs, T::Shield)->title, "Shield");
    // A type without an entry falls back to the first one in the list, so here the returned
    // config's type differs from the one asked for.
    EXPECT_EQ(SurvivalRewardChoice::ConfigFor(configs, T::LongKick)->type, T::Speed);
}

TEST_F(EventRulesTest, BothEventsAreFullRowsOfTheRulesTable) {
    for (GameMode mode : {GameMode::EventsDontDie, GameMode::EventsSurvival}) {
        const GameModeRules& rules = RulesOf(mode);
        EXPECT_FALSE(rules.stub) << rules.name;
        EXPECT_TRUE(rules.IsEvent()) << rules.name;
    }
    // In survival death is how a run is completed, so it has no loss to show. Don't-die can be
    // lost and needs its handler.
    EXPECT_TRUE(RulesOf(GameMode::EventsSurvival).deathCompletes);
    EXPECT_EQ(RulesOf(GameMode::EventsSurvival).showLoss, nullptr);
    EXPECT_NE(RulesOf(GameMode::EventsDontDie).showLoss, nullptr);
}

}  // namespace
}  // namespace kestrel
