#include "game/behaviours/ui/screens/GameEndEventsUIBehaviour.h"

#include <fmt/format.h>

#include "engine/platform/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/modes/events/DontDiePrizes.h"
#include "game/configs/EnumNames.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

void GameEndEventsUIBehaviour::ShowLevelCompleted(PrizeType type, int amount, const std::string& itemId) {
    if (PlayerDataManager* profile = GameContext::FindPlayerData())
        DontDiePrizes::BookStageWon(*profile, Clock::Current().UtcNow());
    SetTexts("Stage cleared!", type == PrizeType::Item ? fmt::format("Prize: {}", itemId)
                                                       : fmt::format("Prize: {} {}", amount, EnumName(type)));
    ShowPopup();
}

void GameEndEventsUIBehaviour::ShowLevelFailed() {
    if (PlayerDataManager* profile = GameContext::FindPlayerData()) DontDiePrizes::BookStageLost(*profile);
    SetTexts("You lost", "The stage waits for you");
    ShowPopup();
}

void GameEndEventsUIBehaviour::OnCloseButtonClicked() {
    HidePopup();
    Tweens::KillAll();
    GameManager::StartNewGame();
}

}  // namespace kestrel
