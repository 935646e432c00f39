#pragma once

#include <string>

#include "game/behaviours/ui/screens/PopupScreenBehaviour.h"

namespace kestrel {

struct CountryConfigs;

// The result of a PvP game. This screen tells won or lost, starts the PvP cooldown and goes on
// to a new game; the leaderboard and the reward come with the PvP results.
class GameEndPvpUIBehaviour final : public PopupScreenBehaviour {
public:
    void ShowLevelCompleted(int numberOfTotalCoinsCollected, const std::string& playerCountrySprite,
                            const CountryConfigs& countryConfigs, const std::string& playerNames);
    void ShowLevelFailed();

protected:
    void OnCloseButtonClicked() override;
};

}  // namespace kestrel
