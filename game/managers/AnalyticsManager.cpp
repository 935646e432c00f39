/*
 * Builds event records for levels, stages, videos, ratings, skins and ad revenue and hands them to
 * the analytics, attribution and social services. Activate enables the component, OnEnable starts
 * the services once, and Update starts attribution a little later. Named events pass through
 * SendEvent, which drops them until StartServices has set _initialized. LevelStarted leaves its
 * parameters in _lastLevelStartParams and in the player data, and the survival stage events and
 * VideoAdsWatch merge them in. RevenuePaid works beside that path: it reports each impression
 * directly and keeps a running sum in the player data.
 */
#include "game/managers/AnalyticsManager.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/platform/Format.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Device.h"
#include "engine/services/EventAnalytics.h"
#include "engine/services/InstallAttribution.h"
#include "engine/services/RevenueAnalytics.h"
#include "engine/services/Services.h"
#include "engine/services/SocialService.h"
#include "game/managers/AdsAvailableResult.h"
#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {

namespace {

// Frame times are floats summed into a double clock; a deadline this close counts as reached.
constexpr double kClockEpsilon = 1e-6;
// The same for the throttle window: ten seconds of frames may add up to a hair over 10 s.
constexpr double kWindowEpsilon = 1e-4;

}  // namespace

AnalyticsManager::AnalyticsManager() {
    // Inactive until the ad manager has started the ad service.
    SetEnabled(false);
}

void AnalyticsManager::Activate() { SetEnabled(true); }

// Enabling can happen more than once in the life of the object, so the flag keeps a second enable
// from starting the services again.
void AnalyticsManager::OnEnable() {
    if (!_servicesStarted) StartServices();
}

// level_name is text here but a number once LevelStarted has run, so code reading these parameters
// must accept both types.
AnalyticsParameters AnalyticsManager::DefaultLevelStartParams() {
    return AnalyticsParameters{
        {"level_name", "new_player"}, {"level_count", 0}, {"level_number", 0}, {"level_loop", 0}};
}

// Without a running engine the clock stands at 0, so an attribution start set for 1.5 is not
// reached and times taken from it do not advance.
double AnalyticsManager::GameClock() {
    const Engine* engine = Engine::Current();
    return engine != nullptr ? engine->time().time : 0.0;
}

void AnalyticsManager::StartServices() {
    _servicesStarted = true;

    Services::social().Initialize([] { Services::social().ActivateApp(); },
                                  // While the social service covers the game, the game stands still.
                                  [](bool gameShown) { Time::SetTimeScale(gameShown ? 1.0f : 0.0f); });

    // The callback captures a Ref instead of this and tests what it yields, so an answer that
    // comes when the manager no longer exists changes nothing. An answer of false leaves the flag
    // unset, and RevenuePaid then skips the revenue analytics service.
    Ref<AnalyticsManager> self(this);
    Services::revenueAnalytics().CheckDependencies([self](bool available) {
        if (AnalyticsManager* manager = self.Get(); manager != nullptr && available) {
            manager->_revenueAnalyticsReady = true;
        }
    });

    Services::eventAnalytics().Start(Services::config().eventAnalyticsKey);

    // Our own timer rather than a delayed call: the loading screen kills every running tween
    // when it lets the main scene in, and this start must not be lost with them.
    _attributionPending = true;
    // Activation at clock 20.0 gives a start time of 21.5; Update compares the clock with it each
    // frame.
    _attributionStartAt = GameClock() + kAttributionStartDelay;

    // Set after the event service has been started, because from here on SendEvent passes events
    // to it.
    _initialized = true;
    LoadLastLevelStartParams();
}

void AnalyticsManager::Update() {
    // The epsilon lets a frame at 21.4999995 meet a start time of 21.5 instead of waiting for the
    // next frame.
    if (_attributionPending && GameClock() >= _attributionStartAt - kClockEpsilon) StartAttribution();
}

void AnalyticsManager::StartAttribution() {
    // Cleared before anything else so that later frames do not start the service a second time.
    _attributionPending = false;
    _attributionStarted = true;
    InstallAttribution& attribution = Services::installAttribution();
    const ServiceConfig& config = Services::config();
    attribution.SetDebugLogging(false);
    attribution.Initialize(config.attributionDevKey, config.attributionAppId);
    // The user id is set before Start, so the service already has it when it begins. Without
    // player data the service still starts, just without a customer id.
    if (PlayerDataManager* data = GameContext::FindPlayerData()) attribution.SetCustomerUserId(data->UniqueUserId());
    attribution.StartAdRevenue(false);
    attribution.Start();
}

void AnalyticsManager::LoadLastLevelStartParams() {
    PlayerDataManager* data = GameContext::FindPlayerData();
    if (data == nullptr) return;
    const std::string stored = data->LastLevelStartParams();
    // Anything but a JSON object leaves the defaults in place.
    if (std::optional<AnalyticsParameters> parsed = DecodeLevelStartParams(stored)) {
        _lastLevelStartParams = std::move(*parsed);
    }
}

// Parsing with exceptions off turns malformed text into a discarded value, which is not an object
// and so fails the same test as an array or a number. The text {} is accepted and yields an empty
// object, so it replaces the defaults and later merges have nothing to add.
std::optional<AnalyticsParameters> AnalyticsManager::DecodeLevelStartParams(std::string_view stored) {
    if (stored.empty()) return std::nullopt;
    AnalyticsParameters parsed = AnalyticsParameters::parse(stored, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) return std::nullopt;
    return parsed;
}

void AnalyticsManager::SendEvent(std::string_view eventName, AnalyticsParameters parameters, bool sendInstantly) {
    if (!_initialized) return;
    EventAnalytics& service = Services::eventAnalytics();
    // A null, empty or non-object value takes the overload without parameters, so the service is
    // not handed an empty set.
    if (parameters.is_object() && !parameters.empty()) {
        service.LogEvent(eventName, std::move(parameters));
    } else {
        service.LogEvent(eventName);
    }
    // Level and stage events ask for this flush; video, rating and skin events leave delivery to
    // the service's own schedule.
    if (sendInstantly) service.Flush();
}

// Changes the caller's object and returns that same reference, which lets callers move their own
// local into SendEvent. The keys LevelStarted writes all begin with level_, so they do not collide
// with the stage and video keys already present.
AnalyticsParameters& AnalyticsManager::WithLevelStartParams(AnalyticsParameters& parameters) const {
    ExtensionMethods::MergeInPlace(parameters, _lastLevelStartParams);
    return parameters;
}

// Battle leaves the switch and gets the plain name, as does a value outside the listed modes. A
// new mode needs a case here and in LevelFinishEventName, or its events are counted as ordinary
// levels.
std::string_view AnalyticsManager::LevelStartEventName(GameMode gameMode) {
    switch (gameMode) {
        case GameMode::PvP: return "level_start_pvp";
        case GameMode::EventsSurvival: return "level_start_events_survival";
        case GameMode::EventsDontDie: return "level_start_events_dont_die";
        case GameMode::Battle: break;
    }
    return "level_start";
}

std::string_view AnalyticsManager::LevelFinishEventName(GameMode gameMode) {
    switch (gameMode) {
        case GameMode::PvP: return "level_finish_pvp";
        case GameMode::EventsSurvival: return "level_finish_events_survival";
        case GameMode::EventsDontDie: return "level_finish_events_dont_die";
        case GameMode::Battle: break;
    }
    return "level_finish";
}

void AnalyticsManager::LevelStarted(int levelName, int levelCount, int levelNumber, int levelLoop, GameMode gameMode) {
    AnalyticsParameters parameters{{"level_name", levelName},
                                   {"level_count", levelCount},
                                   {"level_number", levelNumber},
                                   {"level_loop", levelLoop}};
    // Remembered before sending, so the parameters are kept even when SendEvent drops the event.
    // The local is copied here and in the next call because its JSON text is still needed for the
    // player data.
    _lastLevelStartParams = parameters;
    SendEvent(LevelStartEventName(gameMode), parameters, true);
    if (PlayerDataManager* data = GameContext::FindPlayerData()) data->SetLastLevelStartParams(parameters.dump());
}

void AnalyticsManager::LevelFinish(int levelName, int levelCount, int levelNumber, float timeSpent, float progress,
                                   int levelLoop, std::string_view result, GameMode gameMode) {
    // The product is taken in single precision, as the game has always sent it.
    const float percent = progress * 100.0f;
    // Rounding halves to even means a progress of 0.125 becomes 12.5 percent and is sent as 12,
    // while 0.375 becomes 37.5 and is sent as 38.
    AnalyticsParameters parameters{{"level_name", levelName},
                                   {"level_count", levelCount},
                                   {"level_number", levelNumber},
                                   {"result", result},
                                   {"time", RoundToIntHalfEven(timeSpent)},
                                   {"progress", RoundToIntHalfEven(percent)},
                                   {"level_loop", levelLoop}};
    SendEvent(LevelFinishEventName(gameMode), std::move(parameters), true);
}

void AnalyticsManager::StageStartEventsSurvival(int stageNumber, int stageCount) {
    // The stage name is derived from the number, so stage 3 is sent as wave_3;
    // StageFinishEventsSurvival must build it the same way for the two events to match.
    AnalyticsParameters parameters{{"stage_number", stageNumber},
                                   {"stage_name", fmt::format("wave_{}", stageNumber)},
                                   {"stage_count", stageCount}};
    SendEvent("stage_start_events_survival", std::move(WithLevelStartParams(parameters)), true);
}

void AnalyticsManager::StageFinishEventsSurvival(int stageNumber, int stageCount, std::string_view result) {
    AnalyticsParameters parameters{{"stage_number", stageNumber},
                                   {"stage_name", fmt::format("wave_{}", stageNumber)},
                                   {"stage_count", stageCount},
                                   {"result", result}};
    SendEvent("stage_finish_events_survival", std::move(WithLevelStartParams(parameters)), true);
}

// The connection value is read when the parameters are built, so it describes the network at the
// time of the report and not when the video was requested.
AnalyticsParameters AnalyticsManager::VideoParameters(std::string_view adType, std::string_view adPlacement,
                                                      std::string_view result) const {
    return AnalyticsParameters{{"ad_type", adType},
                               {"placement", adPlacement},
                               {"result", result},
                               {"connection", Services::device().isNetworkReachable()}};
}

void AnalyticsManager::VideoAdsAvailable(std::string_view adType, std::string_view adPlacement,
                                         std::string_view result) {
    // Other results skip the throttle and leave its times alone. The window belongs to the
    // placement, so two ad types at one placement share it.
    if (result == AdsAvailableResult::NotAvailable) {
        const double now = GameClock();
        auto it = _lastNaEventTimeForPlacement.find(adPlacement);
        // After a report at 100.0, one at 105.0 is dropped and so is one at 110.00005, while one
        // at 110.01 is sent. A dropped report does not move the stored time, so a steady stream
        // still gets through once per window.
        if (it != _lastNaEventTimeForPlacement.end() &&
            now - it->second <= kNotAvailableThrottleSeconds + kWindowEpsilon)
            return;
        _lastNaEventTimeForPlacement.insert_or_assign(std::string(adPlacement), now);
    }
    SendEvent("video_ads_available", VideoParameters(adType, adPlacement, result), false);
}

void AnalyticsManager::VideoAdsStarted(std::string_view adType, std::string_view adPlacement, std::string_view result) {
    SendEvent("video_ads_started", VideoParameters(adType, adPlacement, result), false);
}

void AnalyticsManager::VideoAdsWatch(std::string_view adType, std::string_view adPlacement, std::string_view result) {
    AnalyticsParameters parameters = VideoParameters(adType, adPlacement, result);
    SendEvent("video_ads_watch", std::move(WithLevelStartParams(parameters)), false);
}

void AnalyticsManager::RateUs(int stars) {
    SendEvent("rate_us", AnalyticsParameters{{"show_reason", "new_version"}, {"rate_result", stars}}, false);
}

// Without an underscore, find returns npos and the whole id comes back: hat_red_2 gives hat, and
// hat gives hat. The result is a view into the caller's text and must not outlive it.
std::string_view AnalyticsManager::SkinType(std::string_view itemId) { return itemId.substr(0, itemId.find('_')); }

// The order of the tests decides when several conditions hold. Rare wins over every flag, and the
// reward flags win over Epic, so an Epic item from the game-end reward is random_game_end_reward.
// Epic in turn wins over tickets, and specific_ads is what remains.
std::string_view AnalyticsManager::UnlockType(ShopItemType itemRarity, bool isRewardFromSubscription,
                                              bool isRewardFromEvent, bool isForTickets,
                                              bool isUnlockForRewardGameEnd) {
    if (itemRarity == ShopItemType::Rare) return "random_achievement";
    if (isUnlockForRewardGameEnd) return "random_game_end_reward";
    if (isRewardFromEvent) return "random_events_dont_die_prize";
    if (isRewardFromSubscription) return "random_subscription";
    if (itemRarity == ShopItemType::Epic) return "specific_currency";
    if (isForTickets) return "specific_tickets";
    return "specific_ads";
}

void AnalyticsManager::UnlockedItem(std::string_view itemId, ShopItemType itemRarity, bool isRewardFromSubscription,
                                    bool isRewardFromEvent, bool isForTickets, bool isUnlockForRewardGameEnd) {
    std::string rarity(EnumName(itemRarity));
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char can hold.
    std::transform(rarity.begin(), rarity.end(), rarity.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    AnalyticsParameters parameters{{"skin_type", SkinType(itemId)},
                                   {"skin_name", itemId},
                                   {"skin_rarity", rarity},
                                   {"unlock_type", UnlockType(itemRarity, isRewardFromSubscription, isRewardFromEvent,
                                                              isForTickets, isUnlockForRewardGameEnd)}};
    SendEvent("skin_unlock", std::move(parameters), false);
}

// A total of 0.037 gives 0.04, and 0.125 gives 0.12. A total of 0.004 rounds to zero and is lifted
// to 0.01, so the reported purchase is above zero.
double AnalyticsManager::RevenueReportValue(float totalRevenue) {
    return std::max(0.01, RoundHalfToEven(static_cast<double>(totalRevenue), 2));
}

void AnalyticsManager::RevenuePaid(std::string_view adType, std::string_view adUnit, std::string_view currency,
                                   std::string_view networkName, double value, std::string_view location) {
    if (_revenueAnalyticsReady) {
        Services::revenueAnalytics().LogPurchase(AnalyticsParameters{{"adUnitIdentifier", adUnit},
                                                                     {"currency", currency},
                                                                     {"networkName", networkName},
                                                                     {"value", value},
                                                                     {"location", location}});
    }

    AdRevenueReport report;
    report.networkName = std::string(networkName);
    report.mediationNetwork = Services::adMediation().mediationName();
    report.value = value;
    report.currency = std::string(currency);
    report.additionalParameters = AnalyticsParameters{{"adUnitIdentifier", adUnit}, {"location", location}};
    Services::installAttribution().LogAdRevenue(report);

    // The services above have the impression by now; without player data just the running sum is
    // skipped.
    PlayerDataManager* data = GameContext::FindPlayerData();
    if (data == nullptr) return;
    data->SetTotalRevenue(data->TotalRevenue() + static_cast<float>(value));
    // Saturating, so a stored count at the integer maximum stays there instead of overflowing, and
    // still passes the test below.
    data->SetAmountOfAds(SaturatingAdd(data->AmountOfAds(), 1));
    // At or past the report size: a stored count already beyond it would otherwise never
    // report again.
    if (data->AmountOfAds() >= kAdsPerRevenueReport) {
        // The total already includes this impression. It is read before the resets below, which
        // let the next batch start from zero; with a stored count of 11, this call makes it 12,
        // reports and returns it to 0.
        const double reported = RevenueReportValue(data->TotalRevenue());
        Services::social().LogPurchase(static_cast<float>(reported), std::string(currency), std::string(networkName));
        data->SetTotalRevenue(0.0f);
        data->SetAmountOfAds(0);
    }
}

}  // namespace kestrel
