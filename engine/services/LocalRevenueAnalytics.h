#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/services/RevenueAnalytics.h"
#include "engine/services/TimedService.h"

namespace kestrel {

// Revenue analytics into the shared analytics log (service "revenue_analytics"). The
// dependency check answers at the next tick with the availability it was made with.
class LocalRevenueAnalytics final : public RevenueAnalytics, public TimedService {
public:
    static constexpr const char* kService = "revenue_analytics";

    explicit LocalRevenueAnalytics(std::shared_ptr<AnalyticsLog> log, bool dependenciesAvailable = true);
    ~LocalRevenueAnalytics() override;

    void CheckDependencies(std::function<void(bool available)> onChecked) override;
    void LogPurchase(AnalyticsParameters parameters) override;
    void Advance(float unscaledSeconds) override;

    void SetDependenciesAvailable(bool available) { available_ = available; }

private:
    std::shared_ptr<AnalyticsLog> log_;
    bool available_;
    std::vector<std::function<void(bool)>> waiting_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kestrel
