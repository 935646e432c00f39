/*
 * Lists a survival run's enemies, coins and gems on separate lines of a popup; it pays nothing
 * itself, and closing it kills the tweens and starts a new game.
 */
#include "game/behaviours/ui/screens/GameEndSurvivalEventUIBehaviour.h"

#include <fmt/format.h>

#include "engine/tween/Tweens.h"
#include "game/managers/GameManager.h"

namespace kestrel {

void GameEndSurvivalEventUIBehaviour::ShowLevelCompleted(int gemsAmount, int coinsAmount, int enemiesKilled) {
    SetTexts("Run over",
             fmt::format("Enemies: {}\nCoins: {}\nGems: {}", enemiesKilled, coinsAmount, gemsAmount));
    ShowPopup();
}

void GameEndSurvivalEventUIBehaviour::OnCloseButtonClicked() {
    HidePopup();
    Tweens::KillAll();
    GameManager::StartNewGame();
}

}  // namespace kestrel
