#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/driver/Driver.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "game/autopilot/Autopilot.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/content/GameContent.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

// The shipped game at level 10 on a fake clock, driven by the autopilot in the PvP arena.
class PvpAutopilotTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::Install(nullptr);
        Screen::SetSize(1080, 1920);
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), 0));
        SettingsStore::Current().SetInt("CurrentLevel", 10);
        engine = std::make_unique<Engine>(5);
        GameContent::Register(*engine);
        driver = std::make_unique<Driver>(*engine);
        GameContent::Boot();
    }
    void TearDown() override {
        driver.reset();
        engine.reset();
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<Driver> driver;
};

TEST_F(PvpAutopilotTest, PlaysRoundsBackToBackPayingTheEnterNowOfferDuringTheCooldown) {
    Autopilot pilot(*driver);
    pilot.SetPlaysPvp(true);
    int won = 0;
    for (int round = 1; round <= 3; ++round) {
        ASSERT_TRUE(pilot.PlayUntilResult()) << "round " << round << ": " << pilot.error();
        const Autopilot::GameRecord& game = pilot.games().back();
        EXPECT_TRUE(game.pvp);
        if (game.won) ++won;
        // The lobby's handlers come back to where the first lobby had them.
        EXPECT_EQ(game.lobbySubscribers, pilot.games().front().lobbySubscribers) << "round " << round;
        EXPECT_EQ(game.leakedHandlers, 0u);
    }
    EXPECT_GE(won, 2);
    // The cooldown ran through every round after the first: the offer was paid each time.
    EXPECT_EQ(GameManager::PlayerData().CurrentPvpRound(), 1 + won);
    EXPECT_TRUE(GameManager::PlayerData().PvpModeWelcomePopupShown());
}

}  // namespace
}  // namespace kestrel
