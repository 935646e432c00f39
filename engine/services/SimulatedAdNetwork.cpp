/*
 * Simulates rewarded ads as a small state machine driven by Advance. Requests only record state
 * and deadlines or queue notifications; Advance then settles initialisation, loads and the running
 * video in that order, and finally delivers the queue. No event is raised from inside a request
 * call, so callers hear results on a later tick. A unit goes Idle, Loading, Ready and back to Idle
 * when shown or not filled, while a single overlay holds the video on screen.
 */
#include "engine/services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/services/Device.h"

namespace kestrel {

namespace {

// Frame times are floats summed into a double clock; a deadline this close counts as reached.
constexpr double kEpsilon = 1e-6;

// Non-finite input, infinities included, becomes min, because std::clamp would let a NaN through.
double Sanitised(double value, double min, double max) {
    if (!std::isfinite(value)) return min;
    return std::clamp(value, min, max);
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork() : SimulatedAdNetwork(Options{}) {}

// Reading options_.seed here relies on options_ being declared before rng_.
SimulatedAdNetwork::SimulatedAdNetwork(Options options) : options_(std::move(options)), rng_(options_.seed) {
    options_.fillRate = Sanitised(options_.fillRate, 0.0, 1.0);
    options_.loadLatency = Sanitised(options_.loadLatency, 0.0, 3600.0);
    options_.initLatency = Sanitised(options_.initLatency, 0.0, 3600.0);
    options_.videoSeconds = Sanitised(options_.videoSeconds, 0.0, 3600.0);
    options_.minRevenue = Sanitised(options_.minRevenue, 0.0, 1000.0);
    // The lower bound is the already cleaned minRevenue, so min <= max holds for the later draw
    // and clamp. With min 0.05 and max 0.03, max becomes 0.05.
    options_.maxRevenue = Sanitised(options_.maxRevenue, options_.minRevenue, 1000.0);
}

// Tells an Advance still on the stack, through its own copy of the shared flag, that the members
// are gone.
SimulatedAdNetwork::~SimulatedAdNetwork() { *alive_ = false; }

double SimulatedAdNetwork::Now() const {
    // The engine's clock says how far into the current frame a call comes: a video shown
    // during Update starts counting from this frame's time, not the previous one.
    if (const Engine* engine = Engine::Current()) return engine->time().unscaledTime;
    return ownClock_;
}

void SimulatedAdNetwork::Post(std::function<void()> notification) { pending_.push_back(std::move(notification)); }

void SimulatedAdNetwork::InitializeSdk() {
    // A repeated call neither restarts the latency nor raises onSdkInitialized twice.
    if (initializing_ || initialized_) return;
    initializing_ = true;
    initializedAt_ = Now() + options_.initLatency;
}

void SimulatedAdNetwork::SetFillRate(double rate) { options_.fillRate = Sanitised(rate, 0.0, 1.0); }

void SimulatedAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    ++loadRequests_;
    if (!initialized_) {
        Post([this, adUnitId] {
            onRewardedAdLoadFailed.Raise(adUnitId, AdError{kNotInitialized, "The SDK is not initialised"});
        });
        return;
    }
    Unit& unit = units_[adUnitId];
    // One load per unit at a time: a request while Loading or Ready is counted but otherwise
    // ignored, and raises no event of its own.
    if (unit.state != UnitState::Idle) return;
    unit.state = UnitState::Loading;
    unit.readyAt = Now() + options_.loadLatency;
}

bool SimulatedAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    const auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.state == UnitState::Ready;
}

bool SimulatedAdNetwork::isLoading(const std::string& adUnitId) const {
    const auto it = units_.find(adUnitId);
    return it != units_.end() && it->second.state == UnitState::Loading;
}

// Checks run from general to specific, so the first failing one picks the error code. Each failure
// is queued as a display failure, not raised here.
void SimulatedAdNetwork::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    AdInfo info{adUnitId, "", placement, 0};
    auto fail = [this](AdInfo ad, int code, std::string message) {
        Post([this, ad = std::move(ad), error = AdError{code, std::move(message)}] {
            onRewardedAdDisplayFailed.Raise(ad, error);
        });
    };
    if (!initialized_) return fail(info, kNotInitialized, "The SDK is not initialised");
    if (overlay_.showing) return fail(info, kAlreadyShowing, "Another video is showing");
    const auto it = units_.find(adUnitId);
    if (it == units_.end() || it->second.state != UnitState::Ready) return fail(info, kNotReady, "No video is loaded");

    info.networkName = kNetworkName;
    info.revenue = it->second.revenue;
    // The loaded video is used up before the mode is checked, so even a simulated display failure
    // needs a new load. The revenue had to be copied out first.
    it->second = Unit{};
    if (options_.mode == AdViewerMode::Fail) return fail(info, kDisplayFailed, "The simulated video failed to display");

    overlay_ = Overlay{true, info, options_.videoSeconds, false, false};
    // The deadline is absolute and secondsLeft is derived from it: shown at 10 s with a 5 s video,
    // it ends at 15, and a tick at 12 leaves 3.
    overlayEndsAt_ = Now() + options_.videoSeconds;
    Post([this, info] { onRewardedAdDisplayed.Raise(info); });
    Post([this, info] { onRewardedAdRevenuePaid.Raise(info); });
}

bool SimulatedAdNetwork::Close() {
    if (!overlay_.showing) return false;
    AdInfo ad = overlay_.ad;
    // The overlay is cleared at once, so another video may be shown before onRewardedAdHidden
    // arrives. The copy taken above keeps the ad for that event.
    overlay_ = Overlay{};
    Post([this, ad] { onRewardedAdHidden.Raise(ad); });
    return true;
}

bool SimulatedAdNetwork::ClickThrough() {
    if (!overlay_.showing) return false;
    overlay_.clicked = true;
    Post([this, ad = overlay_.ad] { onRewardedAdClicked.Raise(ad); });
    return true;
}

void SimulatedAdNetwork::Advance(float unscaledSeconds) {
    // The private clock moves only without an engine, and only forwards.
    if (Engine::Current() == nullptr && std::isfinite(unscaledSeconds) && unscaledSeconds > 0) {
        ownClock_ += unscaledSeconds;
    }
    const double now = Now();
    if (initializing_ && now >= initializedAt_ - kEpsilon) {
        initializing_ = false;
        initialized_ = true;
        configuration_.countryCode = options_.countryCode.empty() ? Device::Current().regionCode()
                                                                  : options_.countryCode;
        Post([this, config = configuration_] { onSdkInitialized.Raise(config); });
    }
    // These run before the queue is swapped out, so what they post is delivered in this same tick.
    FinishLoads(now);
    RunViewer(now);

    // Listeners may load, show, or even drop this service; what they start is delivered
    // from the next tick on.
    const std::shared_ptr<bool> alive = alive_;
    std::vector<std::function<void()>> batch;
    // Swapping lets listeners post into pending_ without invalidating the loop over batch.
    batch.swap(pending_);
    for (auto& notification : batch) {
        if (!*alive) return;
        notification();
    }
}

void SimulatedAdNetwork::FinishLoads(double now) {
    // In this mode loads stay Loading; they finish on a later tick if the mode changes.
    if (options_.mode == AdViewerMode::None) return;
    for (auto& [id, unit] : units_) {
        if (unit.state != UnitState::Loading || now < unit.readyAt - kEpsilon) continue;
        // A rate of 1 or more fills without drawing, so it also leaves the random sequence
        // untouched. At 0.9, a draw of 0.5 fills and 0.95 does not.
        const bool filled = options_.fillRate >= 1.0 || rng_.value() < options_.fillRate;
        if (!filled) {
            unit = Unit{};
            // The init-capture copies the key, as a structured binding cannot be captured by plain
            // name in C++17.
            Post([this, id = id] { onRewardedAdLoadFailed.Raise(id, AdError{kNoFill, "No fill"}); });
            continue;
        }
        const float drawn = rng_.Range(static_cast<float>(options_.minRevenue),
                                       static_cast<float>(options_.maxRevenue));
        unit.state = UnitState::Ready;
        // Rounding the bounds to float can push the draw slightly outside the double range, so it
        // is clamped back.
        unit.revenue = std::clamp(static_cast<double>(drawn), options_.minRevenue, options_.maxRevenue);
        Post(
            [this, id = id, info = AdInfo{id, kNetworkName, "", unit.revenue}] { onRewardedAdLoaded.Raise(id, info); });
    }
}

void SimulatedAdNetwork::RunViewer(double now) {
    if (!overlay_.showing) return;
    if (options_.mode == AdViewerMode::Cancel) {
        Close();
        return;
    }
    // The clicked flag limits the automatic click to one per video.
    if (options_.mode == AdViewerMode::Click && !overlay_.clicked) ClickThrough();
    overlay_.secondsLeft = std::max(0.0, overlayEndsAt_ - now);
    if (!overlay_.rewardEarned && now >= overlayEndsAt_ - kEpsilon) {
        overlay_.secondsLeft = 0;
        overlay_.rewardEarned = true;
        // Posted before the Close below, so listeners get the reward ahead of the hidden event.
        Post([this, ad = overlay_.ad] { onRewardedAdReceivedReward.Raise(ad, AdReward{kRewardLabel, 1}); });
    }
    // Other modes leave the finished video on screen until Close is called.
    if (overlay_.rewardEarned && (options_.mode == AdViewerMode::Watch || options_.mode == AdViewerMode::Click)) {
        Close();
    }
}

}  // namespace kestrel
