/*
 * Drives a booted game through its event bus and checks what GameBehaviour makes of it. The usual
 * path is Launch, perhaps a mode change, RaiseLevelStarted, then a completed or failed report. The
 * results are read from the player profile, the analytics events sent and the last screen
 * requested from the UI. Settings that the boot must see are written to the store before Launch,
 * which keeps the profile while it replaces the engine.
 */
#include <string>

#include "FlowTestSupport.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Label.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/scenery/BackgroundBehaviour.h"
#include "game/behaviours/ui/UIBehaviour.h"

namespace kestrel::flowtest {
namespace {

// Counts the writes to disk.
class CountingStore final : public SettingsStore {
public:
    // Nothing reaches a disk. MarkSaved leaves the store without pending changes, which the test
    // that counts saves relies on to keep the autosave out of its count.
    bool Save() override {
        ++saves;
        MarkSaved();
        return true;
    }
    int saves = 0;
};

class GameBehaviourTest : public BootedGame {
protected:
    // Focus goes before the pause on the way out, and Foreground undoes the two in reverse order.
    void Background() {
        engine->SendApplicationFocus(false);
        engine->SendApplicationPause(true);
    }
    void Foreground() {
        engine->SendApplicationPause(false);
        engine->SendApplicationFocus(true);
    }
};

TEST_F(GameBehaviourTest, TheLobbyLoadsTheLevelSceneAndKeepsItsContentHidden) {
    Launch(1);
    GameObject* content = game->levelContent();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->name(), "Level_1");
    EXPECT_EQ(content->transform()->parent()->gameObject()->name(), "LevelContent");
    EXPECT_FALSE(content->activeSelf());
    // The level scene handed its template over and went away again.
    EXPECT_EQ(SceneManager::GetSceneByName("Level_1"), nullptr);
    EXPECT_EQ(game->levelNumber(), 1);
    EXPECT_EQ(game->levelLoop(), 1);
    // The level starts at the start line, which stands 12 m in front of the garage.
    EXPECT_FLOAT_EQ(game->startLinePosition().z, 12.0f);
    // The test level's finish lies 100 m into its content and the content begins at the start
    // line, so 12 + 100.
    EXPECT_FLOAT_EQ(game->finishLinePosition().z, 112.0f);
    // Level 1 is dressed with the first theme.
    ASSERT_NE(game->currentTheme(), nullptr);
    // Compares addresses: the current theme points into the config list and is not a copy.
    EXPECT_EQ(game->currentTheme(), &game->colorThemeConfigs.configs[0]);
    ASSERT_NE(RenderSettings::skybox(), nullptr);
    EXPECT_EQ(RenderSettings::skybox()->color(), game->colorThemeConfigs.configs[0].skyboxMaterial.color);
    EXPECT_EQ(game->currentGameMode(), GameMode::Battle);
}

TEST_F(GameBehaviourTest, LevelsBeyondTheLastSceneReplayTheBlockAndReportTheirLoop) {
    // 83 is the first level past the last scene, 82, so it plays scene 24 in loop 2. It must be
    // stored before Launch, which picks the level while booting, and the test level has to be
    // registered under the scene number, not under 83.
    SettingsStore::Current().SetInt("CurrentLevel", 83);
    Launch(24);
    ASSERT_NE(game->levelContent(), nullptr);
    EXPECT_EQ(game->levelContent()->name(), "Level_24");
    EXPECT_EQ(game->levelNumber(), 24);
    EXPECT_EQ(game->levelLoop(), 2);
    // 83 mod 15 themes: the eighth.
    EXPECT_EQ(game->currentTheme(),
              &game->colorThemeConfigs.configs[(83 % game->colorThemeConfigs.configs.size()) - 1]);

    Bus().RaiseLevelStarted();
    const auto started = Sent("level_start");
    ASSERT_EQ(started.size(), 1u);
    // level_name carries the player's own level and level_number the scene. level_count is the
    // number of game starts, here the first. Comparing the dumped text also pins the order of the
    // keys.
    EXPECT_EQ(started[0].parameters.dump(), R"({"level_name":83,"level_count":1,"level_number":24,"level_loop":2})");
}

TEST_F(GameBehaviourTest, AWonLevelPaysTheMultipliersExtraAndAdvancesOnce) {
    Launch(1);
    Bus().RaiseLevelStarted();
    EXPECT_EQ(Profile().NumberOfGameStarts(), 1);
    EXPECT_TRUE(game->levelStarted());
    for (int i = 0; i < 3; ++i) game->Character()->CollectCoin();
    // Each coin is credited at once.
    EXPECT_EQ(Profile().TotalCoins(), 3);
    Bus().RaiseItemCollected("body_7");
    // Multipliers do not add up or multiply each other: the result below uses 2.5 alone, 3 x 2.5 =
    // 7.5, rounded to 8.
    Bus().RaiseMultiplierEarned(2.0f);
    Bus().RaiseMultiplierEarned(2.5f);
    engine->TickSeconds(4.0f);

    Bus().RaiseLevelCompleted();
    EXPECT_EQ(game->coinsCollected(), 8);
    // The character's tally stays what was picked up; only the result is multiplied.
    EXPECT_EQ(game->Character()->CoinsCollected(), 3);
    // The three coins were credited when picked up, so completion adds only the extra 5. Paying
    // the full 8 again would give 11.
    EXPECT_EQ(Profile().TotalCoins(), 8);
    EXPECT_EQ(Profile().CurrentLevel(), 2);
    EXPECT_EQ(game->itemsCollected(), (std::vector<std::string>{"body_7"}));
    const auto finished = Sent("level_finish");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].parameters["result"], "win");
    EXPECT_EQ(finished[0].parameters["progress"], 100);
    EXPECT_EQ(finished[0].parameters["level_name"], 1);
    EXPECT_EQ(finished[0].parameters["time"], 4);

    // A late second report books nothing more.
    Bus().RaiseLevelCompleted();
    Bus().RaiseLevelFailed();
    EXPECT_EQ(Profile().CurrentLevel(), 2);
    EXPECT_EQ(Profile().TotalCoins(), 8);
    EXPECT_EQ(Sent("level_finish").size(), 1u);

    // The router hands over to the result half a second later.
    EXPECT_EQ(game->uiBehaviour()->lastRequest(), "LevelStarted");
    engine->TickSeconds(0.6f);
    EXPECT_EQ(game->uiBehaviour()->lastRequest(), "LevelCompletedClassic");
}

TEST_F(GameBehaviourTest, WithoutAMultiplierTheCoinsStayAsPickedUp) {
    Launch(1);
    Bus().RaiseLevelStarted();
    game->Character()->CollectCoin();
    game->Character()->CollectCoin();
    Bus().RaiseLevelCompleted();
    EXPECT_EQ(game->coinsCollected(), 2);
    EXPECT_EQ(Profile().TotalCoins(), 2);
}

TEST_F(GameBehaviourTest, ALostLevelStaysAndReportsTheLoss) {
    Launch(1);
    Bus().RaiseLevelStarted();
    // A quarter of the way from the start line (z 12) to the finish (z 112).
    ASSERT_NE(game->Character(), nullptr);
    // Moving the character by hand is enough, because progress is taken from its position: (37 -
    // 12) / (112 - 12) = 0.25, reported as 25 percent.
    game->Character()->transform()->SetPosition(Vec3(0.0f, 0.0f, 37.0f));
    Bus().RaiseLevelFailed();
    EXPECT_TRUE(game->isGameEnd());
    EXPECT_EQ(Profile().CurrentLevel(), 1);
    const auto finished = Sent("level_finish");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].parameters["result"], "lose");
    EXPECT_EQ(finished[0].parameters["progress"], 25);
    engine->TickSeconds(0.6f);
    EXPECT_EQ(game->uiBehaviour()->lastRequest(), "LevelFailedClassic");
}

TEST_F(GameBehaviourTest, ChangingToTheActiveModeDoesNothing) {
    Launch(1);
    Bus().RaiseGameModeChanged(GameMode::Battle);
    // Battle's activation would have shown the level content.
    EXPECT_FALSE(game->levelContent()->activeSelf());
    EXPECT_EQ(game->currentGameMode(), GameMode::Battle);
}

TEST_F(GameBehaviourTest, PvpHidesTheLevelAndTheScenery) {
    Launch(1);
    Bus().RaiseGameModeChanged(GameMode::PvP);
    EXPECT_EQ(game->currentGameMode(), GameMode::PvP);
    EXPECT_FALSE(game->levelContent()->activeSelf());
    EXPECT_FALSE(game->startLineContainer->activeSelf());
    EXPECT_FALSE(game->backgroundBehaviour->gameObject()->activeSelf());
    // PvP takes the second theme's sky, although level 1 was dressed with the first.
    EXPECT_EQ(RenderSettings::skybox()->color(), game->colorThemeConfigs.configs[1].skyboxMaterial.color);
    CharacterBehaviour* player = game->Character();
    EXPECT_EQ(player->CurrentGameMode(), GameMode::PvP);
    ASSERT_NE(player->playerNameLabel, nullptr);
    EXPECT_EQ(player->playerNameLabel->text(), "You");
}

TEST_F(GameBehaviourTest, MissionRewardsArePaidAtOnce) {
    Launch(1);
    // No level is started or finished here: the reward goes straight into the profile from the
    // lobby.
    Bus().RaiseMissionRewardReceived(RewardType::Gems, 30);
    Bus().RaiseMissionRewardReceived(RewardType::Coins, 250);
    EXPECT_EQ(Profile().TotalGems(), 30);
    EXPECT_EQ(Profile().TotalCoins(), 250);
}

TEST_F(GameBehaviourTest, TheRateUsPopupIsOfferedOnceAtLevelTwo) {
    // The level is stored first because the offer is made during the boot: both the shown flag and
    // the request are checked right after Launch, with no event raised.
    SettingsStore::Current().SetInt("CurrentLevel", 2);
    Launch(2);
    EXPECT_TRUE(Profile().RateUsPopupShown());
    EXPECT_EQ(game->uiBehaviour()->lastRequest(), "RateUsPopup");
}

TEST_F(GameBehaviourTest, GoingAwayInTheLobbyMarksNoInterruptedGameButSavesTheProfile) {
    auto owned = std::make_unique<CountingStore>();
    // Taken before the pointer is moved away. The object itself stays where it is and only changes
    // owner, so the reference holds until another store is installed in TearDown.
    CountingStore& store = *owned;
    SettingsStore::Install(std::move(owned));
    Launch(1);
    // Nothing unsaved, so the engine's autosave has nothing to write: any save is the game's.
    store.Save();
    const int saves = store.saves;
    Background();
    // Exactly one save, although going away sends two notifications, focus and pause.
    EXPECT_EQ(store.saves, saves + 1);
    EXPECT_FALSE(Profile().LastQuitWasDuringGameplay());
    // A default DateTime means that the PvP cooldown was not started.
    EXPECT_EQ(Profile().PvPTimerStart(), DateTime());
    Foreground();
    EXPECT_FALSE(Profile().LastQuitWasDuringGameplay());
}

TEST_F(GameBehaviourTest, GoingAwayDuringALevelRemembersItUntilThePlayerComesBack) {
    Launch(1);
    Bus().RaiseLevelStarted();
    engine->TickSeconds(3.0f);
    // (140 - 12) / 100 would be 1.28.
    game->Character()->transform()->SetPosition(Vec3(0.0f, 0.0f, 140.0f));
    Background();
    EXPECT_TRUE(Profile().LastQuitWasDuringGameplay());
    EXPECT_FLOAT_EQ(Profile().UnfinishedLevelProgress(), 1.0f);  // beyond the finish: clamped
    EXPECT_EQ(Profile().LastQuitWasDuringGameMode(), GameMode::Battle);
    EXPECT_NEAR(Profile().UnfinishedLevelTimeSpent(), 3.0f, 0.05f);
    Foreground();
    // Coming back clears the mark, so it remains only when the process ends in the background. The
    // next start reads it in that case.
    EXPECT_FALSE(Profile().LastQuitWasDuringGameplay());
}

TEST_F(GameBehaviourTest, GoingAwayDuringPvpRestartsTheCooldown) {
    Launch(1);
    Bus().RaiseGameModeChanged(GameMode::PvP);
    Bus().RaiseLevelStarted();
    Background();
    EXPECT_EQ(Profile().LastQuitWasDuringGameMode(), GameMode::PvP);
    // The cooldown starts at the moment of leaving. Going away in the lobby leaves this value
    // untouched.
    EXPECT_EQ(Profile().PvPTimerStart(), Clock::Current().UtcNow());
}

TEST_F(GameBehaviourTest, AGameClosedInTheBackgroundIsReportedAtTheNextStart) {
    SettingsStore& store = SettingsStore::Current();
    // The profile as a process closed during a level leaves it. It has to be complete before
    // Launch, since the report is sent while booting and the mark is cleared with it.
    store.SetInt("LastQuitWasDuringGameplay", 1);
    store.SetString("LastQuitWasDuringGameMode", "Battle");
    store.SetFloat("UnfinishedLevelProgress", 0.4f);
    store.SetFloat("UnfinishedLevelTimeSpent", 12.5f);
    store.SetInt("NumberOfGameStarts", 4);
    Launch(1);
    EXPECT_FALSE(Profile().LastQuitWasDuringGameplay());
    const auto finished = Sent("level_finish");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].parameters["result"], "game_closed");
    // The stored fraction 0.4 becomes a percentage, and 12.5 seconds are sent as whole seconds.
    EXPECT_EQ(finished[0].parameters["progress"], 40);
    EXPECT_EQ(finished[0].parameters["time"], 12);
    // The count is the stored number of starts; booting does not add one, only starting a level
    // does.
    EXPECT_EQ(finished[0].parameters["level_count"], 4);
}

// What a won and a lost game of each other mode books, and the screen the router opens next.
TEST_F(GameBehaviourTest, EachModeBooksItsOwnWinAndLoss) {
    struct Case {
        GameMode mode;
        // Getter of the profile counter that a win in this mode advances by one and a loss leaves
        // alone.
        int (PlayerDataManager::*counter)() const;
        const char* finishEvent;
        const char* winScreen;
        // Null: a game of the mode cannot be lost, its failure books nothing.
        const char* lossScreen;
    };
    const Case cases[] = {
        {GameMode::PvP, &PlayerDataManager::CurrentPvpRound, "level_finish_pvp", "LevelCompletedPvp", "LevelFailedPvp"},
        {GameMode::EventsSurvival, &PlayerDataManager::CurrentEventSurvivalNumber, "level_finish_events_survival",
         "LevelCompletedSurvivalEventMode", nullptr},
        {GameMode::EventsDontDie, &PlayerDataManager::CurrentEventDontDieNumber, "level_finish_events_dont_die",
         "LevelCompletedDontDieEventMode", "LevelFailedEventsMode"},
    };
    for (const Case& c : cases) {
        for (const bool won : {true, false}) {
            SCOPED_TRACE(std::string(c.finishEvent) + (won ? " won" : " lost"));
            // Each pass needs its own game, because a game that has ended books no second result.
            Launch(1);
            Bus().RaiseGameModeChanged(c.mode);
            Bus().RaiseLevelStarted();
            // Baselines instead of fixed numbers: Launch keeps the profile, so the counter raised
            // by the won pass is still raised in the lost one.
            const int before = (Profile().*c.counter)();
            const std::size_t finishes = Sent(c.finishEvent).size();
            const int level = Profile().CurrentLevel();
            if (won) {
                Bus().RaiseLevelCompleted();
            } else {
                Bus().RaiseLevelFailed();
            }
            const bool booked = won || c.lossScreen != nullptr;
            EXPECT_EQ((Profile().*c.counter)(), before + (won ? 1 : 0));
            EXPECT_EQ(Sent(c.finishEvent).size(), finishes + (booked ? 1 : 0));
            // Only a classic win moves the level on.
            EXPECT_EQ(Profile().CurrentLevel(), level);
            engine->TickSeconds(0.6f);
            // When nothing is booked, the screen requested at the start remains the last one. The
            // null lossScreen is never compared, as that branch is taken only when booked is true.
            EXPECT_EQ(game->uiBehaviour()->lastRequest(), won ? c.winScreen : booked ? c.lossScreen : "LevelStarted");
        }
    }
}

TEST_F(GameBehaviourTest, DontDieLevelValuesCountStagesInFives) {
    Launch(1);
    struct Case {
        int n;
        int name;
        int loop;
    };
    // Stage is (n - 1) % 5 + 1 and loop is (n - 1) / 5 + 1. For 10 that is 9 % 5 + 1 = 5 and 9 / 5
    // + 1 = 2, so a multiple of five closes its loop instead of opening the next.
    for (const Case& c : {Case{5, 5, 1}, Case{6, 1, 2}, Case{1, 1, 1}, Case{10, 5, 2}}) {
        // The counter is changed without a new launch, so the values must be worked out from the
        // profile at the time of the call.
        Profile().SetCurrentEventDontDieNumber(c.n);
        const auto v = game->AnalyticsValuesFor(GameMode::EventsDontDie);
        EXPECT_EQ(v.levelName, c.name) << c.n;
        EXPECT_EQ(v.levelNumber, c.n);
        EXPECT_EQ(v.levelLoop, c.loop) << c.n;
    }
}

}  // namespace
}  // namespace kestrel::flowtest
