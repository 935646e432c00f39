#pragma once

#include <functional>
#include <memory>

#include "engine/services/AnalyticsLog.h"
#include "engine/services/SocialService.h"
#include "engine/services/TimedService.h"

namespace kestrel {

// The social service into the shared analytics log (service "social"). Initialisation
// completes at the next tick. Nothing covers the game on a desktop, so the visibility
// notification only comes from SimulateVisibilityChange (tests and scripts).
class LocalSocialService final : public SocialService, public TimedService {
public:
    static constexpr const char* kService = "social";

    explicit LocalSocialService(std::shared_ptr<AnalyticsLog> log);

    void Initialize(std::function<void()> onInitialized,
                    std::function<void(bool gameShown)> onVisibilityChanged) override;
    bool isInitialized() const override { return initialized_; }
    void ActivateApp() override;
    void LogPurchase(float value, const std::string& currency, const std::string& contentId) override;
    void Advance(float unscaledSeconds) override;

    // Reports the game hidden (false) or shown again (true) to the listener given at start.
    void SimulateVisibilityChange(bool gameShown);

private:
    std::shared_ptr<AnalyticsLog> log_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::function<void()> onInitialized_;
    std::function<void(bool)> onVisibilityChanged_;
};

}  // namespace kestrel
