#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/DateTime.h"
#include "game/configs/PrizeType.h"

namespace kestrel {

class CallToActionUIBehaviour;
class ChestScreenUIBehaviour;
class GameEndEventsUIBehaviour;
class GameEndPvpUIBehaviour;
class GameEndSurvivalEventUIBehaviour;
class GameEndUIBehaviour;
class GemsWelcomeBonusPopupUIBehaviour;
class MidUIBehaviour;
class RateUsPopupBehaviour;
class TopUIBehaviour;
class VipMembershipRewardPopupUiBehaviour;
struct CountryConfigs;

// The switchboard between the level controller and the screens of the main scene: the level
// controller says what happened, the router decides which screen opens, when and with what.
// It keeps no state of its own; every decision reads the profile when it is made.
class UIBehaviour final : public Behaviour {
public:
    // Result screens open this long (real time) after the end of a game.
    static constexpr float kResultDelay = 0.5f;
    // The VIP daily reward opens this long (real time) after it is found due.
    static constexpr float kVipRewardDelay = 2.0f;
    // A won classic level with at least this many keys opens the chests first.
    static constexpr int kKeysForChests = 3;
    // The welcome bonus is offered above this level.
    static constexpr int kWelcomeBonusAboveLevel = 14;

    Ref<TopUIBehaviour> topUiBehaviour;
    Ref<MidUIBehaviour> midUIBehaviour;
    Ref<ChestScreenUIBehaviour> chestScreenUIBehaviour;
    Ref<CallToActionUIBehaviour> callToActionUIBehaviour;
    Ref<GameEndUIBehaviour> gameEndUIBehaviour;
    Ref<GameEndPvpUIBehaviour> gameEndUIPvpBehaviour;
    Ref<GameEndEventsUIBehaviour> gameEndEventsUIBehaviour;
    Ref<GameEndSurvivalEventUIBehaviour> gameEndSurvivalEventUIBehaviour;
    Ref<RateUsPopupBehaviour> rateUsPopupBehaviour;
    Ref<VipMembershipRewardPopupUiBehaviour> vipMembershipRewardPopupUiBehaviour;
    Ref<GemsWelcomeBonusPopupUIBehaviour> gemsWelcomeBonusPopupUIBehaviour;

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

    // Whether the VIP daily reward is due at local time `now`: the last one was taken on an
    // earlier calendar day, or never.
    static bool IsVipRewardDue(DateTime lastRewardEarned, DateTime now);

    // The last screen the router opened or handed over to ("" before any), for scripts and
    // tests that follow the flow.
    const std::string& lastRequest() const { return _lastRequest; }

private:
    void Request(std::string what) { _lastRequest = std::move(what); }
    void AfterResultDelay(std::function<void()> show);
    void ShowClassicResult(int numberOfTotalCoinsCollected, float multiplier,
                           const std::vector<std::string>& itemsCollected);
    void OpenVipRewardIfStillInLobby();

    std::string _lastRequest;
};

}  // namespace kestrel
