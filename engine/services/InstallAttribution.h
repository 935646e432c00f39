#pragma once

#include <string>

#include "engine/services/AnalyticsLog.h"
#include "engine/services/ServiceKey.h"

namespace kestrel {

struct AdRevenueReport {
    std::string networkName;
    std::string mediationNetwork;
    double value = 0;
    std::string currency;
    AnalyticsParameters additionalParameters = AnalyticsParameters::object();
};

// The install-attribution service, started with the player's id; it also receives the
// advertising revenue through its ad-revenue module.
class InstallAttribution {
public:
    virtual ~InstallAttribution() = default;

    virtual void SetDebugLogging(bool enabled) = 0;
    virtual void Initialize(const ServiceKey& devKey, const std::string& appId) = 0;
    virtual void SetCustomerUserId(const std::string& userId) = 0;
    virtual void StartAdRevenue(bool debugLogging) = 0;
    virtual void Start() = 0;
    virtual bool isStarted() const = 0;
    virtual void LogAdRevenue(const AdRevenueReport& report) = 0;

    static InstallAttribution& Current();
};

}  // namespace kestrel
