#include "game/behaviours/ui/screens/GameEndPvpUIBehaviour.h"

#include <fmt/format.h>

#include "engine/platform/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

// Every PvP game, won or lost, starts the lobby's cooldown.
void StartCooldown() {
    if (PlayerDataManager* profile = GameContext::FindPlayerData()) {
        profile->SetPvPTimerStart(Clock::Current().UtcNow());
    }
}

}  // namespace

void GameEndPvpUIBehaviour::ShowLevelCompleted(int numberOfTotalCoinsCollected, const std::string&,
                                               const CountryConfigs&, const std::string&) {
    StartCooldown();
    SetTexts("You won!", fmt::format("Coins collected: {}", numberOfTotalCoinsCollected));
    ShowPopup();
}

void GameEndPvpUIBehaviour::ShowLevelFailed() {
    StartCooldown();
    SetTexts("You lost", "Better luck next round");
    ShowPopup();
}

void GameEndPvpUIBehaviour::OnCloseButtonClicked() {
    HidePopup();
    Tweens::KillAll();
    GameManager::StartNewGame();
}

}  // namespace kestrel
