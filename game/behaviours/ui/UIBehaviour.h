#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/configs/PrizeType.h"

namespace kestrel {

class GameEndUIBehaviour;
class MidUIBehaviour;
class TopUIBehaviour;
struct CountryConfigs;

// The switchboard between the level controller and the screens of the main scene: the level
// controller says what happened, the router decides which screen opens and when. The result
// screens, hints and popups it opens come with their own screens; until then those requests
// end here.
class UIBehaviour final : public Behaviour {
public:
    // Result screens open this long (real time) after the end of a game.
    static constexpr float kResultDelay = 0.5f;

    Ref<TopUIBehaviour> topUiBehaviour;
    Ref<MidUIBehaviour> midUIBehaviour;
    Ref<GameEndUIBehaviour> gameEndUIBehaviour;

    void ProcessLevelStarted();
    void ProcessLevelFailedClassic();
    void ProcessLevelFailedPvp();
    void ProcessLevelFailedEventsMode();
    void ProcessLevelCompletedClassic(int numberOfTotalCoinsCollected, float multiplier,
                                      const std::vector<std::string>& itemsCollected);
    void ProcessLevelCompletedPvp(int numberOfTotalCoinsCollected, const std::string& playerCountrySprite,
                                  const CountryConfigs& countryConfigs, const std::string& playerNames);
    void ProcessLevelCompletedDontDieEventMode(PrizeType type, int amount, const std::string& itemId);
    void ProcessLevelCompletedSurvivalEventMode(int gemsAmount, int coinsAmount, int enemiesKilled);

    void ShowStoreCallToAction();
    void HideCallToActionStore();
    void ShowRateUsPopup();
    void ShowVipProposalOrRewardIfNeeded();
    void ShowBonusGemsRewardIfNeeded();

    void UpdateCoinsBar();
    void UpdateGemsBar();
    void HideSettingsInstantly();
    void ShowSettingsInstantly();
    void HideCoinsAndGemsBars();
    void ApplyFogColor(const Color& color);

    // What the router was last asked to show ("" before any), for scripts and tests that
    // follow the flow before the screens exist.
    const std::string& lastRequest() const { return _lastRequest; }

private:
    void Request(std::string what) { _lastRequest = std::move(what); }
    void AfterResultDelay(std::string what);

    std::string _lastRequest;
};

}  // namespace kestrel
