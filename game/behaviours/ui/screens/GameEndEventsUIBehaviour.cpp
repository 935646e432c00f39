/*
 * Puts the outcome of an event game into the popup's two texts, and on close clears the running
 * tweens before the next game starts.
 */
#include "game/behaviours/ui/screens/GameEndEventsUIBehaviour.h"

#include <fmt/format.h>

#include "engine/tween/Tweens.h"
#include "game/configs/EnumNames.h"
#include "game/managers/GameManager.h"

namespace kestrel {

void GameEndEventsUIBehaviour::ShowLevelCompleted(PrizeType type, int amount, const std::string& itemId) {
    // An item prize shows its id and leaves the amount out; other prizes show the amount and the
    // type's name.
    SetTexts("Stage cleared!", type == PrizeType::Item ? fmt::format("Prize: {}", itemId)
                                                       : fmt::format("Prize: {} {}", amount, EnumName(type)));
    ShowPopup();
}

void GameEndEventsUIBehaviour::ShowLevelFailed() {
    SetTexts("You lost", "The stage waits for you");
    ShowPopup();
}

void GameEndEventsUIBehaviour::OnCloseButtonClicked() {
    HidePopup();
    Tweens::KillAll();
    GameManager::StartNewGame();
}

}  // namespace kestrel
