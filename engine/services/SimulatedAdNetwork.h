#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AdViewerMode.h"
#include "engine/services/TimedService.h"

namespace kestrel {

// A local stand-in for the ad-mediation service: loads fill at a set rate after a latency,
// a video is a full-screen overlay with a countdown, a close button (closing early earns no
// reward) and a click-through, and every impression pays a small random revenue. Timers run
// on the engine's unscaled time.
class SimulatedAdNetwork final : public AdMediation, public TimedService {
public:
    static constexpr const char* kNetworkName = "Simulated";
    static constexpr const char* kMediationName = "simulated";
    static constexpr const char* kRewardLabel = "reward";
    static constexpr int kNoFill = 204;
    static constexpr int kNotInitialized = -1;
    static constexpr int kNotReady = -2;
    static constexpr int kAlreadyShowing = -3;
    static constexpr int kDisplayFailed = -4;

    struct Options {
        double fillRate = 0.9;
        double loadLatency = 1.5;  // seconds
        double initLatency = 0.0;  // seconds; 0 reports at the next tick
        double videoSeconds = 5.0;
        double minRevenue = 0.001;  // USD per video
        double maxRevenue = 0.03;
        AdViewerMode mode = AdViewerMode::Person;
        std::uint32_t seed = 1;
        std::string countryCode;  // empty: the device's region
    };

    // The video on screen.
    struct Overlay {
        bool showing = false;
        AdInfo ad;
        double secondsLeft = 0;
        bool rewardEarned = false;
        bool clicked = false;
    };

    SimulatedAdNetwork();
    explicit SimulatedAdNetwork(Options options);
    ~SimulatedAdNetwork() override;

    void SetSdkKey(const ServiceKey& key) override { hasSdkKey_ = !key.empty(); }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted_ = restricted; }
    void SetHasUserConsent(bool consent) override { consent_ = consent; }
    void InitializeSdk() override;
    bool isInitialized() const override { return initialized_; }
    SdkConfiguration configuration() const override { return configuration_; }

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

    void ShowMediationDebugger() override { ++debuggerShown_; }
    std::string mediationName() const override { return kMediationName; }

    void Advance(float unscaledSeconds) override;

    // The overlay's buttons; false when no video shows.
    bool Close();
    bool ClickThrough();
    const Overlay& overlay() const { return overlay_; }

    AdViewerMode mode() const { return options_.mode; }
    void SetMode(AdViewerMode mode) { options_.mode = mode; }
    void SetFillRate(double rate);
    const Options& options() const { return options_; }

    bool hasSdkKey() const { return hasSdkKey_; }
    const std::string& userId() const { return userId_; }
    std::optional<bool> isAgeRestrictedUser() const { return ageRestricted_; }
    std::optional<bool> hasUserConsent() const { return consent_; }
    bool isLoading(const std::string& adUnitId) const;
    int loadRequests() const { return loadRequests_; }
    int mediationDebuggerShown() const { return debuggerShown_; }

private:
    enum class UnitState { Idle, Loading, Ready };
    struct Unit {
        UnitState state = UnitState::Idle;
        double readyAt = 0;
        double revenue = 0;
    };

    double Now() const;
    void Post(std::function<void()> notification);
    void FinishLoads(double now);
    void RunViewer(double now);

    Options options_;
    Rng rng_;
    double ownClock_ = 0;  // unscaled seconds, when no engine is running
    bool hasSdkKey_ = false;
    std::string userId_;
    std::optional<bool> ageRestricted_;
    std::optional<bool> consent_;
    bool initializing_ = false;
    bool initialized_ = false;
    double initializedAt_ = 0;
    SdkConfiguration configuration_;
    std::map<std::string, Unit, std::less<>> units_;
    Overlay overlay_;
    double overlayEndsAt_ = 0;
    std::vector<std::function<void()>> pending_;
    int loadRequests_ = 0;
    int debuggerShown_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kestrel
