#pragma once

#include <string_view>

#include "engine/services/AnalyticsLog.h"
#include "engine/services/ServiceKey.h"

namespace kestrel {

// The event analytics service: named events with parameters go into a buffer that the
// service sends on its own schedule or when asked to.
class EventAnalytics {
public:
    virtual ~EventAnalytics() = default;

    virtual void Start(const ServiceKey& key) = 0;
    virtual bool isStarted() const = 0;
    // Null parameters report the event without any.
    virtual void LogEvent(std::string_view name, AnalyticsParameters parameters = nullptr) = 0;
    // Sends the buffer now.
    virtual void Flush() = 0;

    static EventAnalytics& Current();
};

}  // namespace kestrel
