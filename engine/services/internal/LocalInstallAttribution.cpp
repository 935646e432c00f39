/*
 * Turns attribution calls into records in a shared analytics log. Most calls append at once, but
 * ad revenue is held in waiting_ until Start, which flushes it in the order it was reported.
 */
#include "engine/services/internal/LocalInstallAttribution.h"

namespace kestrel {

LocalInstallAttribution::LocalInstallAttribution(std::shared_ptr<AnalyticsLog> log)
    : log_(log ? std::move(log) : std::make_shared<AnalyticsLog>()) {}

void LocalInstallAttribution::SetDebugLogging(bool enabled) {
    log_->Append(kService, "set_debug_logging", AnalyticsParameters{{"enabled", enabled}});
}

void LocalInstallAttribution::Initialize(const ServiceKey& devKey, const std::string& appId) {
    initialized_ = true;
    log_->Append(kService, "initialize",
                 AnalyticsParameters{{"dev_key_given", !devKey.empty()}, {"app_id_given", !appId.empty()}});
}

void LocalInstallAttribution::SetCustomerUserId(const std::string& userId) {
    customerUserId_ = userId;
    log_->Append(kService, "set_customer_user_id", AnalyticsParameters{{"customer_user_id", userId}});
}

void LocalInstallAttribution::StartAdRevenue(bool debugLogging) {
    log_->Append(kService, "start_ad_revenue", AnalyticsParameters{{"debug_logging", debugLogging}});
}

void LocalInstallAttribution::Start() {
    // Later calls do nothing, so the log gets one start record.
    if (started_) return;
    started_ = true;
    // Written ahead of the held reports: two reports A and B made before Start appear as start, A,
    // B.
    log_->Append(kService, "start", nullptr);
    std::vector<AnalyticsRecord> waiting;
    waiting.swap(waiting_);
    for (AnalyticsRecord& record : waiting) log_->Append(std::move(record));
}

void LocalInstallAttribution::LogAdRevenue(const AdRevenueReport& report) {
    AnalyticsParameters parameters{
        {"network_name", report.networkName},
        {"mediation_network", report.mediationNetwork},
        {"value", report.value},
        {"currency", report.currency},
        {"additional_parameters",
         report.additionalParameters.is_null() ? AnalyticsParameters::object() : report.additionalParameters},
    };
    // The record is made at the time of the report even when it has to wait, so Start only appends
    // it.
    AnalyticsRecord record = log_->Make(kService, "ad_revenue", std::move(parameters));
    if (started_) {
        log_->Append(std::move(record));
    } else {
        waiting_.push_back(std::move(record));
    }
}

}  // namespace kestrel
