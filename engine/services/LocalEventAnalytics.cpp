/*
 * Turns each event into a record through the shared log as soon as it is logged, holds it in a
 * buffer, and moves the buffer into the log on a flush.
 */
#include "engine/services/LocalEventAnalytics.h"

namespace kestrel {

LocalEventAnalytics::LocalEventAnalytics(std::shared_ptr<AnalyticsLog> log)
    : log_(log ? std::move(log) : std::make_shared<AnalyticsLog>()) {}

LocalEventAnalytics::~LocalEventAnalytics() {
    if (started_) Flush();
}

void LocalEventAnalytics::Start(const ServiceKey& key) {
    hasKey_ = !key.empty();
    started_ = true;
}

void LocalEventAnalytics::LogEvent(std::string_view name, AnalyticsParameters parameters) {
    buffer_.push_back(log_->Make(kService, name, std::move(parameters)));
    if (started_ && buffer_.size() >= kBufferLimit) Flush();
}

void LocalEventAnalytics::Flush() {
    ++flushes_;
    if (!started_) return;
    std::vector<AnalyticsRecord> sending;
    // Emptying the buffer first means an event logged during Append waits for the next flush.
    sending.swap(buffer_);
    for (AnalyticsRecord& record : sending) log_->Append(std::move(record));
}

}  // namespace kestrel
