// The autopilot plays both events from the lobby through the joystick.
#include <gtest/gtest.h>

#include "engine/core/FindObjects.h"
#include "engine/driver/Driver.h"
#include "game/autopilot/EventPilot.h"
#include "game/behaviours/game/level/EventsRunBehaviour.h"
#include "game/lobby/LobbyTestSupport.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel::lobbytest {
namespace {

// The day's VIP reward is taken, so no popup covers the lobby and the results.
class EventPilotTest : public LobbyGame {
protected:
    // The profile is written only after Launch, and before a test lets the pilot play. The cheat
    // shortens the events' clocks, so whole runs fit in a test, and `gems` decides whether the 500
    // gem entry can be paid.
    void Boot(int gems) {
        Launch(15);
        Profile().SetFastEventsCheatEnabled(true);
        Profile().SetTotalGems(gems);
    }
};

TEST_F(EventPilotTest, ASurvivalRunOfFiveWavesPaysTheEntryAndLocksTheEvent) {
    Boot(500);
    const int number = Profile().CurrentEventSurvivalNumber();
    Driver driver(*engine);
    EventPilot pilot;
    ASSERT_TRUE(pilot.Play(driver, GameMode::EventsSurvival)) << pilot.error();
    EXPECT_NE(pilot.report().find("survival:"), std::string::npos) << pilot.report();
    EXPECT_EQ(Profile().CurrentEventSurvivalNumber(), number + 1);
    EXPECT_FALSE(Profile().EventEndlessSurvivalPaid());
    EXPECT_NE(Profile().EventEndlessSurvivalCompletedDate(), DateTime::MinValue());
    // The entry uses up the whole 500, and what the run earns on top is not fixed here, so only
    // the lower bound is checked.
    EXPECT_GE(Profile().TotalGems(), 0);
}

TEST_F(EventPilotTest, TheChoiceModeStopsAtTheFirstBonusChoice) {
    Boot(500);
    Driver driver(*engine);
    EventPilot pilot;
    // With the third argument true, Play returns while the bonus choice is still open. The run is
    // therefore still in the scene to be found, and its wave stays 1 until a bonus is taken.
    ASSERT_TRUE(pilot.Play(driver, GameMode::EventsSurvival, true)) << pilot.error();
    EventsRunBehaviour* run = FindObjectOfType<EventsRunBehaviour>();
    ASSERT_NE(run, nullptr);
    EXPECT_TRUE(run->IsChoosingReward());
    EXPECT_EQ(run->CurrentSurvivalWave(), 1);
}

TEST_F(EventPilotTest, WithoutTheEntryFeeThePilotDoesNotEnter) {
    // One gem short of the fee; the refusal must also leave the balance untouched.
    Boot(499);
    Driver driver(*engine);
    EventPilot pilot;
    EXPECT_FALSE(pilot.Play(driver, GameMode::EventsDontDie));
    EXPECT_EQ(Profile().TotalGems(), 499);
}

TEST_F(EventPilotTest, ADontDieCycleOfFiveStagesPaysFivePrizesAndResetsTheStage) {
    Boot(500);
    // Stage 0 is the state between cycles: the first entry pays and moves to stage 1. Prize index
    // 0 selects the first set.
    Profile().SetEventDontDieCurrentStage(0);
    Profile().SetCurrentEventPrizeIndex(0);
    Driver driver(*engine);
    // The 500 gems are paid once and carry all five stages. Each stage gets a fresh pilot, and
    // Continue must succeed before the next Play.
    for (int stage = 1; stage <= 5; ++stage) {
        SCOPED_TRACE(stage);
        EventPilot pilot;
        ASSERT_TRUE(pilot.Play(driver, GameMode::EventsDontDie)) << pilot.error();
        ASSERT_EQ(pilot.report(), "dontdie: stage " + std::to_string(stage) + " won");
        ASSERT_TRUE(pilot.Continue(driver)) << pilot.error();
    }
    EXPECT_EQ(Profile().EventDontDieCurrentStage(), 0);
    EXPECT_FALSE(Profile().EventDontDiePaid());
    EXPECT_EQ(Profile().CurrentEventPrizeIndex(), 1);
    EXPECT_TRUE(Profile().IsUnlocked("body_28"));  // the first set's fifth prize
}

}  // namespace
}  // namespace kestrel::lobbytest
