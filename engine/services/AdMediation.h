#pragma once

#include <string>

#include "engine/services/ServiceKey.h"
#include "engine/services/ServiceSignal.h"

namespace kestrel {

// What the service reports once it is initialised.
struct SdkConfiguration {
    std::string countryCode;  // ISO 3166 two letters, upper case ("US")
};

// The ad a notification is about.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;  // the network that filled the request
    std::string placement;
    double revenue = 0;  // USD for this impression; 0 when unknown
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// An ad-mediation service for rewarded videos. Every notification is delivered on the main
// thread during an engine tick, never from inside the call that caused it.
class AdMediation {
public:
    virtual ~AdMediation() = default;

    virtual void SetSdkKey(const ServiceKey& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetIsAgeRestrictedUser(bool restricted) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    // Starts the service; onSdkInitialized follows.
    virtual void InitializeSdk() = 0;
    virtual bool isInitialized() const = 0;
    virtual SdkConfiguration configuration() const = 0;

    // Requests a rewarded video; onRewardedAdLoaded or onRewardedAdLoadFailed follows. A
    // request while one is loaded or loading for the unit does nothing.
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    // Shows the loaded video: displayed ... hidden, or display failed.
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    // The service's own debugging screen.
    virtual void ShowMediationDebugger() = 0;
    // The name the attribution service knows this mediation by.
    virtual std::string mediationName() const = 0;

    ServiceSignal<const SdkConfiguration&> onSdkInitialized;
    ServiceSignal<const std::string&, const AdInfo&> onRewardedAdLoaded;
    ServiceSignal<const std::string&, const AdError&> onRewardedAdLoadFailed;
    ServiceSignal<const AdInfo&, const AdError&> onRewardedAdDisplayFailed;
    ServiceSignal<const AdInfo&> onRewardedAdDisplayed;
    ServiceSignal<const AdInfo&> onRewardedAdClicked;
    ServiceSignal<const AdInfo&, const AdReward&> onRewardedAdReceivedReward;
    ServiceSignal<const AdInfo&> onRewardedAdHidden;
    ServiceSignal<const AdInfo&> onRewardedAdRevenuePaid;

    static AdMediation& Current();
};

}  // namespace kestrel
