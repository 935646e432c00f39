/*
 * Keeps one process-wide registry with a slot for each kind of service. A getter fills an empty
 * slot with a default service on first use, Install swaps a slot's content, and Advance ticks the
 * services that also implement TimedService. Getters and setters first call Attach, which ties the
 * registry to the running engine through a ServicesModule, while Reset empties every slot so that
 * the getters start over. The analytics services share one AnalyticsLog, so a log of one's own
 * must be installed before they are created.
 */
#include "engine/services/Services.h"

#include "engine/core/Engine.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/DesktopStorePage.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/LocalEventAnalytics.h"
#include "engine/services/LocalHaptics.h"
#include "engine/services/LocalRevenueAnalytics.h"
#include "engine/services/LocalSocialService.h"
#include "engine/services/RecordingStorePage.h"
#include "engine/services/ScriptedConsent.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/services/internal/LocalDevice.h"
#include "engine/services/internal/LocalInstallAttribution.h"
#include "engine/services/internal/ServicesModule.h"

namespace kestrel {

namespace {

// An empty slot means that nothing is installed and the next getter creates the default. The log
// is shared because the services built on it hold it too.
struct Registry {
    std::unique_ptr<Device> device;
    std::unique_ptr<Haptics> haptics;
    std::unique_ptr<Consent> consent;
    std::unique_ptr<AdMediation> adMediation;
    std::unique_ptr<EventAnalytics> eventAnalytics;
    std::unique_ptr<RevenueAnalytics> revenueAnalytics;
    std::unique_ptr<InstallAttribution> installAttribution;
    std::unique_ptr<SocialService> social;
    std::unique_ptr<StorePage> storePage;
    std::shared_ptr<AnalyticsLog> log;
    ServiceConfig config;
};

// Never destroyed at exit: services are torn down with the engine or by Reset(), while the
// rest of the process (logs, clocks) still stands.
Registry& registry() {
    static Registry* r = new Registry();
    return *r;
}

// Runs on each access rather than once, so an engine started after the first use still gets the
// module. Without an engine the registry works, but its timers move only when Advance is called
// directly.
void Attach() {
    Engine* engine = Engine::Current();
    if (engine != nullptr && engine->FindModule<ServicesModule>() == nullptr) engine->Module<ServicesModule>();
}

std::shared_ptr<AnalyticsLog> SharedLog() {
    Registry& r = registry();
    if (!r.log) r.log = std::make_shared<AnalyticsLog>();
    return r.log;
}

// The slot is a pointer to member, which lets one function serve all the slots. `make` runs only
// when the slot is empty. The returned reference lasts until the slot is replaced or reset.
template <class Interface, class Make>
Interface& Get(std::unique_ptr<Interface> Registry::*slot, Make make) {
    Attach();
    std::unique_ptr<Interface>& service = registry().*slot;
    if (!service) service = make();
    return *service;
}

// A null `service` empties the slot, so the next getter builds the default again. References to
// the old service end here.
template <class Interface>
void Replace(std::unique_ptr<Interface> Registry::*slot, std::unique_ptr<Interface> service) {
    Attach();
    // The old service goes after the new one is in place, so its destructor sees a sound registry.
    std::unique_ptr<Interface> old = std::move(registry().*slot);
    registry().*slot = std::move(service);
    old.reset();
}

// The cast gives null for an empty slot and for a service without timers, so both are skipped and
// no service is created just to be ticked.
template <class Interface>
void AdvanceSlot(std::unique_ptr<Interface> Registry::*slot, float unscaledSeconds) {
    if (auto* timed = dynamic_cast<TimedService*>((registry().*slot).get())) timed->Advance(unscaledSeconds);
}

}  // namespace

Device& Services::device() {
    return Get(&Registry::device,
               [] { return std::make_unique<LocalDevice>(LocalDevice::kDefaultAppVersion, nullptr); });
}

Haptics& Services::haptics() {
    return Get(&Registry::haptics, [] { return std::make_unique<LocalHaptics>(); });
}

Consent& Services::consent() {
    return Get(&Registry::consent, [] { return std::make_unique<ScriptedConsent>(true); });
}

AdMediation& Services::adMediation() {
    return Get(&Registry::adMediation, [] {
        SimulatedAdNetwork::Options options;
        options.fillRate = 1.0;
        options.mode = AdViewerMode::Watch;
        return std::make_unique<SimulatedAdNetwork>(options);
    });
}

EventAnalytics& Services::eventAnalytics() {
    return Get(&Registry::eventAnalytics, [] { return std::make_unique<LocalEventAnalytics>(SharedLog()); });
}

RevenueAnalytics& Services::revenueAnalytics() {
    return Get(&Registry::revenueAnalytics, [] { return std::make_unique<LocalRevenueAnalytics>(SharedLog()); });
}

InstallAttribution& Services::installAttribution() {
    return Get(&Registry::installAttribution, [] { return std::make_unique<LocalInstallAttribution>(SharedLog()); });
}

SocialService& Services::social() {
    return Get(&Registry::social, [] { return std::make_unique<LocalSocialService>(SharedLog()); });
}

StorePage& Services::storePage() {
    return Get(&Registry::storePage, [] { return std::make_unique<RecordingStorePage>(); });
}

AnalyticsLog& Services::analyticsLog() {
    Attach();
    return *SharedLog();
}

const ServiceConfig& Services::config() {
    Attach();
    return registry().config;
}

// Only swaps the pointer: services already built are not told. After a null log, SharedLog() makes
// a new one.
void Services::Install(std::shared_ptr<AnalyticsLog> log) {
    Attach();
    registry().log = std::move(log);
}

void Services::SetConfig(ServiceConfig config) {
    Attach();
    registry().config = std::move(config);
}

// The interface type picks the slot. Install() may pass a pointer to a concrete class, which
// converts to its interface; a class implementing two of these interfaces would make the call
// ambiguous.
void Services::Put(std::unique_ptr<Device> s) { Replace(&Registry::device, std::move(s)); }
void Services::Put(std::unique_ptr<Haptics> s) { Replace(&Registry::haptics, std::move(s)); }
void Services::Put(std::unique_ptr<Consent> s) { Replace(&Registry::consent, std::move(s)); }
void Services::Put(std::unique_ptr<AdMediation> s) { Replace(&Registry::adMediation, std::move(s)); }
void Services::Put(std::unique_ptr<EventAnalytics> s) { Replace(&Registry::eventAnalytics, std::move(s)); }
void Services::Put(std::unique_ptr<RevenueAnalytics> s) { Replace(&Registry::revenueAnalytics, std::move(s)); }
void Services::Put(std::unique_ptr<InstallAttribution> s) { Replace(&Registry::installAttribution, std::move(s)); }
void Services::Put(std::unique_ptr<SocialService> s) { Replace(&Registry::social, std::move(s)); }
void Services::Put(std::unique_ptr<StorePage> s) { Replace(&Registry::storePage, std::move(s)); }

void Services::InstallLocal(ServiceConfig config, const LocalOptions& options) {
    // An empty path keeps the log in memory. The same log goes to the registry and to the four
    // services below, so analyticsLog() shows what they write.
    auto log = std::make_shared<AnalyticsLog>(options.writesDataDirectory ? AnalyticsLog::DefaultPath()
                                                                          : std::filesystem::path());
    Install(log);
    Install(std::make_unique<LocalDevice>(options.appVersion));
    Install(std::make_unique<LocalHaptics>());
    if (options.interactive) {
        Install(std::make_unique<LocalConsent>());
        Install(std::make_unique<DesktopStorePage>());
    } else {
        Install(std::make_unique<ScriptedConsent>(true));
        Install(std::make_unique<RecordingStorePage>());
    }
    SimulatedAdNetwork::Options ads;
    ads.fillRate = config.simulatedFillRate;
    ads.loadLatency = config.simulatedLoadLatency;
    ads.mode = options.adMode;
    ads.seed = options.seed;
    Install(std::make_unique<SimulatedAdNetwork>(ads));
    Install(std::make_unique<LocalEventAnalytics>(log));
    Install(std::make_unique<LocalRevenueAnalytics>(log));
    Install(std::make_unique<LocalInstallAttribution>(log));
    Install(std::make_unique<LocalSocialService>(log));
    // The move comes last, since the ad options above still read `config`.
    SetConfig(std::move(config));
}

// Moves everything into locals before destroying anything, so a destructor that calls back into
// Services finds empty slots instead of a service being torn down. What is left at the closing
// brace goes in reverse order of declaration; services that hold the log keep it alive after the
// local reference is gone.
void Services::Reset() {
    Registry& r = registry();
    // Analytics first, so buffered events still reach the log.
    std::unique_ptr<EventAnalytics> eventAnalytics = std::move(r.eventAnalytics);
    std::unique_ptr<RevenueAnalytics> revenueAnalytics = std::move(r.revenueAnalytics);
    std::unique_ptr<InstallAttribution> installAttribution = std::move(r.installAttribution);
    std::unique_ptr<SocialService> social = std::move(r.social);
    std::unique_ptr<AdMediation> adMediation = std::move(r.adMediation);
    std::unique_ptr<Consent> consent = std::move(r.consent);
    std::unique_ptr<Haptics> haptics = std::move(r.haptics);
    std::unique_ptr<StorePage> storePage = std::move(r.storePage);
    std::unique_ptr<Device> device = std::move(r.device);
    std::shared_ptr<AnalyticsLog> log = std::move(r.log);
    r.config = ServiceConfig{};
    // Declared first, it would otherwise be destroyed last, so it is released by hand while the
    // other services still exist.
    eventAnalytics.reset();
}

// The order decides what a change made during the tick affects. If a consent notification installs
// a new ad network, that network is advanced in the same call; a consent service installed by the
// ad network waits for the next one.
void Services::Advance(float unscaledSeconds) {
    // Each slot is read afresh: a notification may replace or reset any service.
    AdvanceSlot(&Registry::consent, unscaledSeconds);
    AdvanceSlot(&Registry::adMediation, unscaledSeconds);
    AdvanceSlot(&Registry::revenueAnalytics, unscaledSeconds);
    AdvanceSlot(&Registry::social, unscaledSeconds);
    AdvanceSlot(&Registry::eventAnalytics, unscaledSeconds);
    AdvanceSlot(&Registry::installAttribution, unscaledSeconds);
    AdvanceSlot(&Registry::haptics, unscaledSeconds);
    AdvanceSlot(&Registry::storePage, unscaledSeconds);
    AdvanceSlot(&Registry::device, unscaledSeconds);
}

}  // namespace kestrel
