#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/services/AnalyticsLog.h"
#include "game/configs/GameMode.h"
#include "game/configs/ShopItemType.h"

namespace kestrel {

class PlayerDataManager;

// Turns game happenings into the named events of the outside analytics services, and is the
// only component that talks to them. Event names, parameter keys and string values are the
// wire format and are sent exactly as written here.
//
// It starts switched off: the ad manager activates it once the ad service has started, and
// only then are the services started and events sent. Events raised before are dropped.
class AnalyticsManager final : public Behaviour {
public:
    // Game-clock seconds between activation and the start of the attribution service.
    static constexpr double kAttributionStartDelay = 1.5;
    // A "not_available" report per placement is sent at most once in this many game-clock seconds.
    static constexpr double kNotAvailableThrottleSeconds = 10.0;
    // The social service gets one summed revenue report per this many advertisements.
    static constexpr int kAdsPerRevenueReport = 12;

    AnalyticsManager();

    // Switches the manager on; the first time, this starts the analytics services.
    void Activate();
    // Events may be sent.
    bool isInitialized() const { return _initialized; }
    // The revenue analytics service reported its dependencies available.
    bool revenueAnalyticsReady() const { return _revenueAnalyticsReady; }
    bool isAttributionStarted() const { return _attributionStarted; }

    // level_start, level_start_pvp, ... by mode (sent at once). The parameters become the
    // level-start parameters carried by later stage and video events, also after a restart.
    void LevelStarted(int levelName, int levelCount, int levelNumber, int levelLoop, GameMode gameMode);
    // level_finish, ... by mode (sent at once). Time in seconds and progress x 100 are
    // rounded to the nearest integer, halves to even.
    void LevelFinish(int levelName, int levelCount, int levelNumber, float timeSpent, float progress, int levelLoop,
                     std::string_view result, GameMode gameMode);
    void StageStartEventsSurvival(int stageNumber, int stageCount);
    // result: LevelResult::Win or LevelResult::Lose.
    void StageFinishEventsSurvival(int stageNumber, int stageCount, std::string_view result);
    // "not_available" reports are throttled per placement (kNotAvailableThrottleSeconds).
    void VideoAdsAvailable(std::string_view adType, std::string_view adPlacement, std::string_view result);
    void VideoAdsStarted(std::string_view adType, std::string_view adPlacement, std::string_view result);
    void VideoAdsWatch(std::string_view adType, std::string_view adPlacement, std::string_view result);
    void RateUs(int stars);
    void UnlockedItem(std::string_view itemId, ShopItemType itemRarity, bool isRewardFromSubscription,
                      bool isRewardFromEvent, bool isForTickets, bool isUnlockForRewardGameEnd);
    // One paid impression: to the revenue analytics service (when ready) and the attribution
    // service, and into the profile's running total, which goes to the social service after
    // every kAdsPerRevenueReport advertisements.
    void RevenuePaid(std::string_view adType, std::string_view adUnit, std::string_view currency,
                     std::string_view networkName, double value, std::string_view location);

    // The parameters of the last level start ("new_player" and zeros before any).
    const AnalyticsParameters& LastLevelStartParams() const { return _lastLevelStartParams; }
    static AnalyticsParameters DefaultLevelStartParams();
    // The stored LastLevelStartParams text as parameters; nullopt unless it is a JSON object.
    static std::optional<AnalyticsParameters> DecodeLevelStartParams(std::string_view stored);

    static std::string_view LevelStartEventName(GameMode gameMode);
    static std::string_view LevelFinishEventName(GameMode gameMode);
    // The department word of an item id: the text before its first underscore.
    static std::string_view SkinType(std::string_view itemId);
    static std::string_view UnlockType(ShopItemType itemRarity, bool isRewardFromSubscription, bool isRewardFromEvent,
                                       bool isForTickets, bool isUnlockForRewardGameEnd);
    // The social service's summed value: the total rounded to cents (halves to even), at least 0.01.
    static double RevenueReportValue(float totalRevenue);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void StartServices();
    void StartAttribution();
    void LoadLastLevelStartParams();
    void SendEvent(std::string_view eventName, AnalyticsParameters parameters, bool sendInstantly);
    AnalyticsParameters VideoParameters(std::string_view adType, std::string_view adPlacement,
                                        std::string_view result) const;
    AnalyticsParameters& WithLevelStartParams(AnalyticsParameters& parameters) const;
    static double GameClock();

    bool _servicesStarted = false;
    bool _initialized = false;
    bool _revenueAnalyticsReady = false;
    bool _attributionPending = false;
    bool _attributionStarted = false;
    double _attributionStartAt = 0.0;
    AnalyticsParameters _lastLevelStartParams = DefaultLevelStartParams();
    std::map<std::string, double, std::less<>> _lastNaEventTimeForPlacement;
};

}  // namespace kestrel
