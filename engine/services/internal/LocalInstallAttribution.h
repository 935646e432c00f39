#pragma once

#include <memory>
#include <vector>

#include "engine/services/InstallAttribution.h"

namespace kestrel {

// Install attribution into the shared analytics log (service "attribution"). Every call is
// one record; the keys themselves are never written, only whether they were given. Ad
// revenue reported before Start() is written when the service starts.
class LocalInstallAttribution final : public InstallAttribution {
public:
    static constexpr const char* kService = "attribution";

    explicit LocalInstallAttribution(std::shared_ptr<AnalyticsLog> log);

    void SetDebugLogging(bool enabled) override;
    void Initialize(const ServiceKey& devKey, const std::string& appId) override;
    void SetCustomerUserId(const std::string& userId) override;
    void StartAdRevenue(bool debugLogging) override;
    void Start() override;
    bool isStarted() const override { return started_; }
    void LogAdRevenue(const AdRevenueReport& report) override;

    bool isInitialized() const { return initialized_; }
    const std::string& customerUserId() const { return customerUserId_; }

private:
    std::shared_ptr<AnalyticsLog> log_;
    bool initialized_ = false;
    bool started_ = false;
    std::string customerUserId_;
    std::vector<AnalyticsRecord> waiting_;
};

}  // namespace kestrel
