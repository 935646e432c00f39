#include "game/behaviours/ui/screens/ChestScreenUIBehaviour.h"

#include <utility>

#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

void ChestScreenUIBehaviour::Open(std::function<void()> onClosedCallback) {
    _onClosedCallback = std::move(onClosedCallback);
    if (PlayerDataManager* profile = GameContext::FindPlayerData()) profile->SetKeysCollected(kKeysPerRound);
    ShowPopup();
}

void ChestScreenUIBehaviour::Close(bool) {
    if (!isOpen()) return;
    // The round is over whichever way it ended: the keys are spent.
    if (PlayerDataManager* profile = GameContext::FindPlayerData()) profile->SetKeysCollected(0);
    HidePopup();
    std::function<void()> callback = std::move(_onClosedCallback);
    _onClosedCallback = nullptr;
    if (callback) callback();
}

}  // namespace kestrel
