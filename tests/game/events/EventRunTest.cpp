// Both events played in the booted game: the arena brings the enemies, the clock ends the
// waves and the countdown, and the results land in the profile.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/EnemyBehaviour.h"
#include "game/behaviours/game/level/EventsDontDieArenaBehaviour.h"
#include "game/behaviours/game/level/EventsRunBehaviour.h"
#include "game/behaviours/ui/screens/ChooseRewardScreenUIBehaviour.h"
#include "game/behaviours/ui/screens/RewardScreenOptionUIBehaviour.h"
#include "game/events/EventArenaGame.h"
#include "game/flow/FlowTestSupport.h"
#include "game/managers/EventsManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel::flowtest {
namespace {

class EventRunTest : public EventArenaGame {
protected:
    // The player's side of the fight: every enemy that appears is struck down at once.
    int StrikeAll() {
        int struck = 0;
        for (EnemyBehaviour* enemy : arena->gameObject()->GetComponentsInChildren<EnemyBehaviour>()) {
            if (!enemy->IsDead()) {
                enemy->ApplyDamage(Vec3(0.0f, 0.0f, 1.0f));
                ++struck;
            }
        }
        return struck;
    }
    // Plays until `done` holds, striking the enemies down; false after `seconds` of frames.
    template <class Done>
    bool PlayUntil(Done done, float seconds = 30.0f) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            struck += StrikeAll();
            engine->TickFrames(1);
        }
        return done();
    }

    // An object of the run's bars, shown or not.
    static GameObject* Hud(const std::string& path) {
        Transform* t = GameObject::Find("TopUI")->transform()->Find("EventsRun/" + path);
        return t != nullptr ? t->gameObject() : nullptr;
    }

    int struck = 0;
};

TEST_F(EventRunTest, ASurvivalRunOfTwoWavesEndsAsCompletedWithItsBonusesAndLocksTheEvent) {
    Launch(15);
    Profile().SetEventEndlessSurvivalPaid(true);
    const int number = Profile().CurrentEventSurvivalNumber();
    const int gems = Profile().TotalGems();
    Enter(GameMode::EventsSurvival);
    EXPECT_EQ(arena->respawnSpots.size(), 8u);
    EXPECT_EQ(arena->enemyTemplates.size(), 4u);
    EXPECT_EQ(run->CurrentSurvivalWave(), 1);

    ASSERT_TRUE(PlayUntil([&] { return run->IsChoosingReward(); }));
    EXPECT_GT(struck, 0);
    EXPECT_TRUE(run->IsSurvivalWaveFinished());
    ASSERT_TRUE(run->ChooseReward(SurvivalRewardType::ExtraGems));
    EXPECT_FALSE(run->ChooseReward(SurvivalRewardType::ExtraGems));  // one choice a wave
    EXPECT_EQ(run->CurrentSurvivalWave(), 2);
    EXPECT_EQ(Hud("WaveBar/WaveLabel")->GetComponent<Label>()->text(), "Wave 2");

    ASSERT_TRUE(PlayUntil([&] { return run->IsChoosingReward(); }));
    EXPECT_EQ(game->Character()->CurrentSurvivalWave(), 2);
    ASSERT_TRUE(run->FinishRun());
    engine->TickFrames(90);
    EXPECT_EQ(Profile().CurrentEventSurvivalNumber(), number + 1);
    EXPECT_GE(Profile().TotalGems(), gems + 30);
    EXPECT_FALSE(Profile().EventEndlessSurvivalPaid());
    EXPECT_NE(Profile().EventEndlessSurvivalCompletedDate(), DateTime::MinValue());
}

TEST_F(EventRunTest, TheBonusCardsWaitOneAndAHalfSecondsAndOnlyTheFirstChoiceCounts) {
    Launch(15);
    Profile().SetEventEndlessSurvivalPaid(true);
    Enter(GameMode::EventsSurvival);
    ASSERT_TRUE(PlayUntil([&] { return run->IsChoosingReward(); }));
    auto* screen = FindObjectOfType<ChooseRewardScreenUIBehaviour>(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsOpened());
    EXPECT_EQ(screen->titleLabel->text(), "WAVE 1\nCLEARED!");
    for (const auto& card : screen->rewardOptions) ASSERT_TRUE(card && card->button);
    screen->rewardOptions[0]->button->Click();  // still locked
    EXPECT_TRUE(run->IsChoosingReward());
    engine->TickFrames(95);  // 1.5 s of real time
    ASSERT_TRUE(screen->CardsInteractable());
    screen->rewardOptions[1]->button->Click();
    screen->rewardOptions[2]->button->Click();  // too late: the choice is made
    EXPECT_FALSE(screen->IsOpened());
    EXPECT_FALSE(run->IsChoosingReward());
    EXPECT_EQ(run->CurrentSurvivalWave(), 2);
}

TEST_F(EventRunTest, SurvivingTheCountdownWinsTheStageAndPaysItsPrize) {
    Launch(15);
    Profile().SetEventDontDieCurrentStage(1);
    Profile().SetEventDontDiePaid(true);
    Profile().SetCurrentEventPrizeIndex(0);
    const int coins = Profile().TotalCoins();
    Enter(GameMode::EventsDontDie);
    EXPECT_EQ(run->CurrentSurvivalWave(), 1);
    EXPECT_TRUE(Hud("Timer")->activeSelf());
    EXPECT_FALSE(Hud("WaveBar")->activeSelf());
    ASSERT_TRUE(PlayUntil([&] { return !run->running(); }, 10.0f));
    EXPECT_EQ(Hud("Timer/Label")->GetComponent<Label>()->text(), "0 sec");
    EXPECT_TRUE(game->Character()->levelCompleted());
    engine->TickFrames(90);
    // The first prize set pays 300 coins for stage 1; the next entry goes straight to stage 2.
    EXPECT_EQ(Profile().TotalCoins(), coins + 300);
    EXPECT_EQ(Profile().EventDontDieCurrentStage(), 2);
    EXPECT_TRUE(Profile().LastGameEndWasDontDieEvent());
}

// The notice before the countdown is a delayed call on real time: slow motion does not hold the
// countdown back (on game time, half speed would keep "2.0 sec" for 5 s).
TEST_F(EventRunTest, TheNoticeBeforeTheCountdownLastsTwoAndAHalfRealSecondsInSlowMotion) {
    Launch(15);
    Profile().SetEventDontDieCurrentStage(1);
    Profile().SetEventDontDiePaid(true);
    Enter(GameMode::EventsDontDie);
    const Label* timer = Hud("Timer/Label")->GetComponent<Label>();
    const std::string start = timer->text();
    Time::SetTimeScale(0.5f);
    engine->TickFrames(140);  // 2.33 s
    EXPECT_EQ(timer->text(), start);
    engine->TickFrames(30);  // 2.83 s: the countdown runs, at half speed
    EXPECT_NE(timer->text(), start);
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace kestrel::flowtest
