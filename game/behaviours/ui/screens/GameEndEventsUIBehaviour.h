#pragma once

#include <string>

#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"
#include "game/configs/PrizeType.h"

namespace kestrel {

// The result of a don't-die event game. This screen tells the outcome and goes on to a new
// game; the stage bookkeeping and the prize view come with the event results.
class GameEndEventsUIBehaviour final : public PopupScreenBehaviour {
public:
    void ShowLevelCompleted(PrizeType type, int amount, const std::string& itemId);
    void ShowLevelFailed();

protected:
    void OnCloseButtonClicked() override;
};

}  // namespace kestrel
