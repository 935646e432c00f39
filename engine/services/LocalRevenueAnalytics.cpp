/*
 * Queues dependency callbacks and answers them together on the next Advance; purchases go straight
 * to the log, whatever the check says.
 */
#include "engine/services/LocalRevenueAnalytics.h"

namespace kestrel {

LocalRevenueAnalytics::LocalRevenueAnalytics(std::shared_ptr<AnalyticsLog> log, bool dependenciesAvailable)
    : log_(log ? std::move(log) : std::make_shared<AnalyticsLog>()), available_(dependenciesAvailable) {}

LocalRevenueAnalytics::~LocalRevenueAnalytics() { *alive_ = false; }

void LocalRevenueAnalytics::CheckDependencies(std::function<void(bool available)> onChecked) {
    waiting_.push_back(std::move(onChecked));
}

void LocalRevenueAnalytics::LogPurchase(AnalyticsParameters parameters) {
    log_->Append(kService, "purchase", std::move(parameters));
}

void LocalRevenueAnalytics::Advance(float) {
    if (waiting_.empty()) return;
    const bool available = available_;
    log_->Append(kService, "check_dependencies", AnalyticsParameters{{"available", available}});
    // A callback may destroy this service. The destructor clears the shared flag and this copy
    // outlives the object, so the loop can stop and drop the remaining callbacks.
    const std::shared_ptr<bool> alive = alive_;
    std::vector<std::function<void(bool)>> answering;
    // A check requested from inside a callback waits for the next tick.
    answering.swap(waiting_);
    for (auto& callback : answering) {
        if (!*alive) return;
        if (callback) callback(available);
    }
}

}  // namespace kestrel
