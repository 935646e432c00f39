#include <gtest/gtest.h>

#include "../flow/FlowTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/ui/UIBehaviour.h"
#include "game/behaviours/ui/screens/GameEndUIBehaviour.h"
#include "game/behaviours/ui/screens/MultiplierRewardButton.h"

namespace kestrel::flowtest {
namespace {

class ResultInTheGame : public BootedGame {};

// The whole road: the level controller books the win, the router opens the screen, the
// refused multiplier starts the next game, and the reloaded main scene has a fresh screen.
TEST_F(ResultInTheGame, AWonLevelOpensTheScreenAndItsContinueLoadsTheNextGame) {
    Launch(1);
    const int gems = Profile().TotalGems();
    // A ticket to pay for the multiplier, so it is offered whether or not a video has loaded.
    Profile().SetTotalTickets(1);
    Bus().RaiseLevelStarted();
    for (int i = 0; i < 8; ++i) game->Character()->CollectCoin();
    Bus().RaiseLevelCompleted();
    GameEndUIBehaviour* screen = game->uiBehaviour()->gameEndUIBehaviour.Get();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->gameObject()->activeInHierarchy());

    engine->TickSeconds(0.6f);
    ASSERT_TRUE(screen->gameObject()->activeInHierarchy());
    EXPECT_EQ(Profile().TotalGems(), gems + 2);
    EXPECT_EQ(Profile().CurrentLevel(), 2);
    engine->TickSeconds(2.5f);
    EXPECT_EQ(screen->coinsCollectedLabel->text(), "+8");
    MultiplierRewardButton* multiplier = screen->multiplierRewardButton.Get();
    ASSERT_TRUE(multiplier->gameObject()->activeInHierarchy());
    multiplier->noThanksButton->Click();
    EXPECT_EQ(GameManager::NumberOfGamesStarted(), 2);

    // A weak handle: the next game's controller may well reuse the finished one's memory.
    Ref<GameBehaviour> finished = game;
    for (int i = 0; i < 60 * 20 && (FindGame() == nullptr || finished.Get() != nullptr); ++i) engine->TickFrames(1);
    game = FindGame();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(finished.Get(), nullptr);
    engine->TickFrames(5);
    GameEndUIBehaviour* next = game->uiBehaviour()->gameEndUIBehaviour.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Bus().FindLeakedHandlers().empty());
    EXPECT_EQ(Profile().TotalCoins(), 8);
    EXPECT_EQ(Profile().TotalTickets(), 1);
}

}  // namespace
}  // namespace kestrel::flowtest
