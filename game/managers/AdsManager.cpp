/*
 * Runs the cycle of rewarded videos between the game and the ad-mediation service. Start runs the
 * consent dialogs, whose callback starts the SDK; the service's initialised notification then
 * leads through ContinueInitialization to InitializeRewardedAds, which subscribes the handlers and
 * requests the first video. Showing a video parks the caller's callback and placement in members
 * until a hidden or display-failed notification reaches FinishVideo, which reports, resets,
 * reloads and answers. Failed loads are retried from Update after a growing delay. OnDestroy
 * removes the handlers.
 */
#include "game/managers/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Consent.h"
#include "engine/services/Services.h"
#include "game/managers/AdType.h"
#include "game/managers/AdsAvailableResult.h"
#include "game/managers/AdsStartedResult.h"
#include "game/managers/AdsWatchResult.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/LocalizationManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

// The ad type the revenue reports name.
constexpr const char* kRevenueAdType = "reward";
// Slack for rounding in the clock: a frame that lands a hair before the due time still counts as
// due, instead of the retry waiting another frame.
constexpr double kClockEpsilon = 1e-6;

// Unscaled time keeps the retry running while game time is slowed or stopped. Without an engine it
// reads 0, so a retry with a later due time stays pending.
double UnscaledClock() {
    const Engine* engine = Engine::Current();
    return engine != nullptr ? engine->time().unscaledTime : 0.0;
}

}  // namespace

// Doubles per failure: 1 gives 2 seconds, 3 gives 8, 6 gives 64. The clamp holds further failures
// at 64 and turns a negative count into 1 second.
double AdsManager::RetryDelaySeconds(int failedLoadsInARow) {
    return std::exp2(std::clamp(failedLoadsInARow, 0, kMaxRetryExponent));
}

bool AdsManager::IsTheGamesAdsManager() const {
    // A second bootstrap object destroys itself in its first frame; its ad manager stays out.
    GameContext* game = GameContext::Find();
    return game == nullptr || game->FindAds() == this;
}

void AdsManager::Awake() { _rewardedAdUnitId = Services::config().rewardedAdUnitId; }

void AdsManager::Start() {
    if (!IsTheGamesAdsManager() || _started) return;
    _started = true;

    ConsentTexts texts;
    if (GameContext* game = GameContext::Find()) {
        if (LocalizationManager* localization = game->FindLocalization()) {
            texts = localization->ConsentDialogTexts();
        }
    }
    // The consent dialogs may outlast this object, so the callback holds a Ref and checks it
    // before use; the service handlers that call into the manager do the same.
    Ref<AdsManager> self(this);
    Services::consent().Run(texts, [self] {
        if (AdsManager* ads = self.Get()) ads->InitializeAdSdk();
    });
}

void AdsManager::InitializeAdSdk() {
    if (_subscribedService != nullptr) return;
    AdMediation& service = Services::adMediation();
    _subscribedService = &service;
    Ref<AdsManager> self(this);
    // Subscribed before InitializeSdk is called, so a service that reports back from within that
    // call is still heard.
    _initializedToken = service.onSdkInitialized.Add([self](const SdkConfiguration& configuration) {
        if (AdsManager* ads = self.Get()) ads->OnSdkInitialized(configuration);
    });
    service.SetSdkKey(Services::config().adsSdkKey);
    if (PlayerDataManager* data = GameContext::FindPlayerData()) service.SetUserId(data->UniqueUserId());
    service.SetIsAgeRestrictedUser(false);
    service.InitializeSdk();
}

void AdsManager::OnSdkInitialized(const SdkConfiguration&) {
    // Comes before the flag and the event, so whoever is told that the service is ready finds the
    // handlers in place and the first load requested.
    ContinueInitialization(Services::consent().HasConsent());
    _sdkInitialized = true;
    if (EventsManager* events = GameContext::FindEvents()) events->RaiseAdServiceInitialized();
}

void AdsManager::ContinueInitialization(bool userConsent) {
    // The service's own state, not _sdkInitialized: that flag is only set after this has run.
    if (_initializationContinued || !Services::adMediation().isInitialized()) return;
    // Set before the work below, so a second call cannot add the handlers twice.
    _initializationContinued = true;
    Services::adMediation().SetHasUserConsent(userConsent);
    InitializeRewardedAds();
    if (AnalyticsManager* analytics = GameContext::FindAnalytics()) analytics->Activate();
}

void AdsManager::InitializeRewardedAds() {
    AdMediation& service = Services::adMediation();
    if (_subscribedService != &service) {
        // Subscribed nowhere yet (set-up driven by hand), or the service was replaced.
        _subscribedService = &service;
        // The old token belongs to another service; once cleared, it cannot remove an unrelated
        // handler from this one in Unsubscribe.
        _initializedToken = 0;
    }
    Ref<AdsManager> self(this);
    _loadedToken = service.onRewardedAdLoaded.Add([self](const std::string&, const AdInfo&) {
        if (AdsManager* ads = self.Get()) ads->OnRewardedAdLoaded();
    });
    _loadFailedToken = service.onRewardedAdLoadFailed.Add([self](const std::string&, const AdError&) {
        if (AdsManager* ads = self.Get()) ads->OnRewardedAdLoadFailed();
    });
    _displayFailedToken = service.onRewardedAdDisplayFailed.Add([self](const AdInfo&, const AdError&) {
        if (AdsManager* ads = self.Get()) ads->OnRewardedAdDisplayFailed();
    });
    // Nothing to do when the video shows; subscribed so the set-up covers every notification.
    _displayedToken = service.onRewardedAdDisplayed.Add([](const AdInfo&) {});
    _clickedToken = service.onRewardedAdClicked.Add([self](const AdInfo&) {
        if (AdsManager* ads = self.Get()) ads->OnRewardedAdClicked();
    });
    _rewardToken = service.onRewardedAdReceivedReward.Add([self](const AdInfo&, const AdReward&) {
        if (AdsManager* ads = self.Get()) ads->OnRewardedAdReceivedReward();
    });
    _hiddenToken = service.onRewardedAdHidden.Add([self](const AdInfo&) {
        if (AdsManager* ads = self.Get()) ads->OnRewardedAdHidden();
    });
    _revenueToken = service.onRewardedAdRevenuePaid.Add([self](const AdInfo& adInfo) {
        if (AdsManager* ads = self.Get()) ads->OnRewardedAdRevenuePaid(adInfo);
    });
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() { Services::adMediation().LoadRewardedAd(_rewardedAdUnitId); }

bool AdsManager::IsRewardedVideoReady() const {
    return _sdkInitialized && Services::adMediation().IsRewardedAdReady(_rewardedAdUnitId);
}

void AdsManager::ShowRewardedAndThen(ClosedCallback onClosedCallback, std::string_view adPlacement) {
    if (!_sdkInitialized) {
        if (onClosedCallback) onClosedCallback(false);
        return;
    }
    AnalyticsManager* analytics = GameContext::FindAnalytics();
    if (_videoInProgress) {
        // The video on screen keeps its caller; this one gets its answer at once.
        if (analytics != nullptr)
            analytics->VideoAdsAvailable(AdType::Rewarded, adPlacement, AdsAvailableResult::NotAvailable);
        if (onClosedCallback) onClosedCallback(false);
        return;
    }
    // Copied, because the view may not outlive this call and FinishVideo still reports the
    // placement later.
    _adPlacement = std::string(adPlacement);
    _rewardedClosedCallback = std::move(onClosedCallback);
    if (IsRewardedVideoReady()) {
        _rewardReceived = false;
        if (analytics != nullptr) {
            analytics->VideoAdsAvailable(AdType::Rewarded, _adPlacement, AdsAvailableResult::Success);
            analytics->VideoAdsStarted(AdType::Rewarded, _adPlacement, AdsStartedResult::Start);
        }
        _timeOfLastAdShown = Time::time();
        // Set before the service is called: should it report a display failure from within
        // ShowRewardedAd, FinishVideo clears the flag last and it does not stay set.
        _videoInProgress = true;
        Services::adMediation().ShowRewardedAd(_rewardedAdUnitId, _adPlacement);
        return;
    }
    if (analytics != nullptr)
        analytics->VideoAdsAvailable(AdType::Rewarded, _adPlacement, AdsAvailableResult::NotAvailable);
    ClosedCallback callback = std::exchange(_rewardedClosedCallback, nullptr);
    if (callback) callback(false);
}

void AdsManager::PayWithTicketOrVideo(PaidCallback onPaid, std::string_view adPlacement) {
    PlayerDataManager* data = GameContext::FindPlayerData();
    if (data != nullptr && data->TotalTickets() > 0) {
        // Taken before the callback runs, so the caller already works with the new balance.
        // Missing player data counts as holding no tickets and leads to a video.
        data->SetTotalTickets(SaturatingAdd(data->TotalTickets(), -1));
        if (onPaid) onPaid(true, true);
        return;
    }
    ShowRewardedAndThen(
        [onPaid = std::move(onPaid)](bool rewardEarned) {
            if (onPaid) onPaid(rewardEarned, false);
        },
        adPlacement);
}

void AdsManager::Update() {
    if (_retryScheduled && UnscaledClock() >= _retryDueAt - kClockEpsilon) {
        // Cleared before the load: a failure reported from within it schedules the next retry,
        // which clearing afterwards would cancel.
        _retryScheduled = false;
        LoadRewardedAd();
    }
}

void AdsManager::OnRewardedAdLoaded() {
    // A success ends the back-off, so the next failure waits 2 seconds again, and the pending
    // retry is dropped as no longer needed.
    _rewardedRetryAttempt = 0;
    _retryScheduled = false;
    if (EventsManager* events = GameContext::FindEvents()) events->RaiseRewardedVideoLoaded();
}

void AdsManager::OnRewardedAdLoadFailed() {
    ++_rewardedRetryAttempt;
    // Our own timer rather than a delayed call: the loading screen kills every running tween
    // when it lets the main scene in, and a lost retry would leave the game without videos.
    _retryScheduled = true;
    _retryDueAt = UnscaledClock() + RetryDelaySeconds(_rewardedRetryAttempt);
}

void AdsManager::OnRewardedAdDisplayFailed() { FinishVideo(AdsWatchResult::Failed, false); }

void AdsManager::OnRewardedAdReceivedReward() { _rewardReceived = true; }

void AdsManager::OnRewardedAdClicked() { _adClicked = true; }

void AdsManager::OnRewardedAdHidden() {
    // The reward is checked before the click: a clicked video closed without a reward still
    // reports Canceled. The reward notification has to arrive before this one to count.
    const char* result = !_rewardReceived ? AdsWatchResult::Canceled
                         : _adClicked     ? AdsWatchResult::Clicked
                                          : AdsWatchResult::Watched;
    FinishVideo(result, _rewardReceived);
}

// Common end of a video, whether hidden or failed to display. Taking the callback out of its
// member means a repeated end notification finds none to call, and the next load is requested
// before the caller is answered.
void AdsManager::FinishVideo(const char* result, bool rewardEarned) {
    if (AnalyticsManager* analytics = GameContext::FindAnalytics())
        analytics->VideoAdsWatch(AdType::Rewarded, _adPlacement, result);
    // Everything is settled before the caller hears back, so the callback may start another video.
    ClosedCallback callback = std::exchange(_rewardedClosedCallback, nullptr);
    _videoInProgress = false;
    _rewardReceived = false;
    _adClicked = false;
    LoadRewardedAd();
    if (callback) callback(rewardEarned);
}

void AdsManager::OnRewardedAdRevenuePaid(const AdInfo& adInfo) {
    // The negated comparison drops a NaN revenue along with zero and negative ones.
    if (!(adInfo.revenue > 0)) return;
    if (AnalyticsManager* analytics = GameContext::FindAnalytics()) {
        analytics->RevenuePaid(kRevenueAdType, adInfo.adUnitId, kRevenueCurrency, adInfo.networkName, adInfo.revenue,
                               Services::adMediation().configuration().countryCode);
    }
}

void AdsManager::OnDestroy() { Unsubscribe(); }

// A token of zero marks a handler that was not added, as when the object goes before the SDK has
// started, and is skipped. Clearing the service at the end makes a second call do nothing.
void AdsManager::Unsubscribe() {
    if (_subscribedService == nullptr) return;
    AdMediation& service = Services::adMediation();
    // Tokens only mean something to the service that issued them.
    if (&service == _subscribedService) {
        if (_initializedToken != 0) service.onSdkInitialized.Remove(_initializedToken);
        if (_loadedToken != 0) service.onRewardedAdLoaded.Remove(_loadedToken);
        if (_loadFailedToken != 0) service.onRewardedAdLoadFailed.Remove(_loadFailedToken);
        if (_displayFailedToken != 0) service.onRewardedAdDisplayFailed.Remove(_displayFailedToken);
        if (_displayedToken != 0) service.onRewardedAdDisplayed.Remove(_displayedToken);
        if (_clickedToken != 0) service.onRewardedAdClicked.Remove(_clickedToken);
        if (_rewardToken != 0) service.onRewardedAdReceivedReward.Remove(_rewardToken);
        if (_hiddenToken != 0) service.onRewardedAdHidden.Remove(_hiddenToken);
        if (_revenueToken != 0) service.onRewardedAdRevenuePaid.Remove(_revenueToken);
    }
    _subscribedService = nullptr;
}

}  // namespace kestrel
