#pragma once

#include <functional>

#include "engine/services/AnalyticsLog.h"

namespace kestrel {

// The revenue analytics service. It must report its dependencies available (asynchronously)
// before it is used.
class RevenueAnalytics {
public:
    virtual ~RevenueAnalytics() = default;

    virtual void CheckDependencies(std::function<void(bool available)> onChecked) = 0;
    // The service's standard purchase event.
    virtual void LogPurchase(AnalyticsParameters parameters) = 0;

    static RevenueAnalytics& Current();
};

}  // namespace kestrel
