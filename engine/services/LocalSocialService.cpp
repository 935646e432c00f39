/*
 * Records social-service calls in an analytics log and imitates asynchronous start-up. Initialize
 * only stores its callbacks and marks the start as pending; the next Advance completes it, logs it
 * and calls back. Once initialized, a further Initialize calls back at once and logs nothing.
 */
#include "engine/services/LocalSocialService.h"

#include "engine/core/NumberText.h"

namespace kestrel {

namespace {

// A float as the shortest decimal that reads back as it (0.01f is 0.01, not 0.0099999998).
double ShortestDecimal(float value) {
    double out = value;
    ParseDoubleText(ShortestFloatText(value), out);
    return out;
}

}  // namespace

LocalSocialService::LocalSocialService(std::shared_ptr<AnalyticsLog> log)
    : log_(log ? std::move(log) : std::make_shared<AnalyticsLog>()) {}

void LocalSocialService::Initialize(std::function<void()> onInitialized,
                                    std::function<void(bool gameShown)> onVisibilityChanged) {
    onVisibilityChanged_ = std::move(onVisibilityChanged);
    if (initialized_) {
        if (onInitialized) onInitialized();
        return;
    }
    onInitialized_ = std::move(onInitialized);
    initializing_ = true;
}

void LocalSocialService::Advance(float) {
    if (!initializing_) return;
    initializing_ = false;
    initialized_ = true;
    log_->Append(kService, "initialize", nullptr);
    // The state is already final and the member is emptied before the call, so a callback that
    // calls Initialize again is answered at once and cannot disturb the function being run.
    std::function<void()> callback;
    callback.swap(onInitialized_);
    if (callback) callback();
}

void LocalSocialService::ActivateApp() { log_->Append(kService, "activate_app", nullptr); }

void LocalSocialService::LogPurchase(float value, const std::string& currency, const std::string& contentId) {
    log_->Append(
        kService, "purchase",
        AnalyticsParameters{{"value", ShortestDecimal(value)}, {"currency", currency}, {"content_id", contentId}});
}

void LocalSocialService::SimulateVisibilityChange(bool gameShown) {
    log_->Append(kService, gameShown ? "game_shown" : "game_hidden", nullptr);
    if (onVisibilityChanged_) {
        // Calling a copy keeps the running function alive even if it replaces the stored callback
        // through Initialize.
        const auto callback = onVisibilityChanged_;
        callback(gameShown);
    }
}

}  // namespace kestrel
