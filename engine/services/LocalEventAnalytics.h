#pragma once

#include <memory>
#include <vector>

#include "engine/services/EventAnalytics.h"

namespace kestrel {

// Event analytics into the shared analytics log (service "event_analytics"). Events wait in
// the buffer until Flush(), until kBufferLimit of them are waiting, or until the service
// goes away; before Start() they only wait.
class LocalEventAnalytics final : public EventAnalytics {
public:
    static constexpr const char* kService = "event_analytics";
    static constexpr std::size_t kBufferLimit = 100;

    explicit LocalEventAnalytics(std::shared_ptr<AnalyticsLog> log);
    ~LocalEventAnalytics() override;

    void Start(const ServiceKey& key) override;
    bool isStarted() const override { return started_; }
    void LogEvent(std::string_view name, AnalyticsParameters parameters = nullptr) override;
    void Flush() override;

    const std::vector<AnalyticsRecord>& buffered() const { return buffer_; }
    // Forgets the waiting events, as a killed process does (tests that restart the game).
    void DropBuffered() { buffer_.clear(); }
    bool hasKey() const { return hasKey_; }
    int flushes() const { return flushes_; }

private:
    std::shared_ptr<AnalyticsLog> log_;
    std::vector<AnalyticsRecord> buffer_;
    bool started_ = false;
    bool hasKey_ = false;
    int flushes_ = 0;
};

}  // namespace kestrel
