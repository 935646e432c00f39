#include "game/behaviours/ui/screens/GameEndSurvivalEventUIBehaviour.h"

#include <fmt/format.h>

#include "engine/platform/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

void GameEndSurvivalEventUIBehaviour::ShowLevelCompleted(int gemsAmount, int coinsAmount, int enemiesKilled) {
    // Every run ends the paid entry and starts the lock.
    if (PlayerDataManager* profile = GameContext::FindPlayerData()) {
        profile->SetEventEndlessSurvivalPaid(false);
        profile->SetEventEndlessSurvivalCompletedDate(Clock::Current().UtcNow());
    }
    SetTexts("Run over", fmt::format("Enemies: {}\nCoins: {}\nGems: {}", enemiesKilled, coinsAmount, gemsAmount));
    ShowPopup();
}

void GameEndSurvivalEventUIBehaviour::OnCloseButtonClicked() {
    HidePopup();
    Tweens::KillAll();
    GameManager::StartNewGame();
}

}  // namespace kestrel
