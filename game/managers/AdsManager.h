#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace kestrel {

class AdMediation;
class AdOverlayUIBehaviour;
struct AdError;
struct AdInfo;
struct AdReward;
struct SdkConfiguration;

// The game's only door to the ad-mediation service: it starts the service once the player
// has answered the consent dialogs, keeps one rewarded video loaded at all times, shows
// videos for the screens, reports every attempt to analytics and passes the advertising
// revenue on.
//
// Paying with tickets or videos: a player who holds tickets spends them in place of videos
// and is paid at once, without a video; only a player without tickets watches one, and is
// paid when the callback says true. PayWithTicketOrVideo does that for a step that costs one
// video; callers whose step costs more spend their tickets themselves and call
// ShowRewardedAndThen when none are left.
class AdsManager final : public Behaviour {
public:
    using ClosedCallback = std::function<void(bool rewardEarned)>;
    using PaidCallback = std::function<void(bool rewardEarned, bool paidWithTicket)>;

    static constexpr const char* kRevenueCurrency = "USD";
    // The back-off never waits longer than 2^kMaxRetryExponent seconds.
    static constexpr int kMaxRetryExponent = 6;

    // The simulated network's video overlay (kept across scene loads), set by the bootstrap
    // scene's builder; the manager only holds it.
    Ref<AdOverlayUIBehaviour> videoOverlay;

    // Shows a rewarded video and calls onClosedCallback exactly once: with true when the
    // reward was earned, with false at once when no video can be shown (the service has not
    // started, none is loaded, or another video is still on screen), and with false when the
    // video was closed early or failed to display.
    void ShowRewardedAndThen(ClosedCallback onClosedCallback, std::string_view adPlacement);
    // One ticket when the player holds any (paid at once), otherwise a rewarded video.
    void PayWithTicketOrVideo(PaidCallback onPaid, std::string_view adPlacement);

    // A rewarded video is loaded and can be shown now.
    bool IsRewardedVideoReady() const;
    // The service has reported that it is initialised (the loading screen waits for this).
    bool IsSdkInitialized() const { return _sdkInitialized; }
    bool IsInitialized() const { return _sdkInitialized; }

    // Hands the key and the player's id to the service and starts it.
    void InitializeAdSdk();
    // Once, after the service has started: passes on the consent, sets up rewarded videos
    // and activates the analytics manager.
    void ContinueInitialization(bool userConsent);

    // Seconds before the reload after `failedLoadsInARow` consecutive failed loads.
    static double RetryDelaySeconds(int failedLoadsInARow);

    int rewardedRetryAttempt() const { return _rewardedRetryAttempt; }
    bool isRetryScheduled() const { return _retryScheduled; }
    // Unscaled engine time at which the scheduled reload is requested.
    double retryDueAt() const { return _retryDueAt; }
    bool isVideoInProgress() const { return _videoInProgress; }
    float timeOfLastAdShown() const { return _timeOfLastAdShown; }
    const std::string& rewardedAdUnitId() const { return _rewardedAdUnitId; }
    bool isInitializationContinued() const { return _initializationContinued; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnSdkInitialized(const SdkConfiguration& configuration);
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void OnRewardedAdLoaded();
    void OnRewardedAdLoadFailed();
    void OnRewardedAdDisplayFailed();
    void OnRewardedAdReceivedReward();
    void OnRewardedAdClicked();
    void OnRewardedAdHidden();
    void OnRewardedAdRevenuePaid(const AdInfo& adInfo);
    void FinishVideo(const char* result, bool rewardEarned);
    void Unsubscribe();
    bool IsTheGamesAdsManager() const;

    std::string _rewardedAdUnitId;
    ClosedCallback _rewardedClosedCallback;
    std::string _adPlacement;
    bool _rewardReceived = false;
    bool _adClicked = false;
    float _timeOfLastAdShown = 0.0f;
    int _rewardedRetryAttempt = 0;
    bool _sdkInitialized = false;
    bool _initializationContinued = false;

    bool _started = false;
    bool _videoInProgress = false;
    bool _retryScheduled = false;
    double _retryDueAt = 0.0;

    // The service the handlers below were added to; only compared, never used after it is gone.
    const AdMediation* _subscribedService = nullptr;
    std::uint64_t _initializedToken = 0;
    std::uint64_t _loadedToken = 0;
    std::uint64_t _loadFailedToken = 0;
    std::uint64_t _displayFailedToken = 0;
    std::uint64_t _displayedToken = 0;
    std::uint64_t _clickedToken = 0;
    std::uint64_t _rewardToken = 0;
    std::uint64_t _hiddenToken = 0;
    std::uint64_t _revenueToken = 0;
};

}  // namespace kestrel
