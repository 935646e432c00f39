#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/services/AdViewerMode.h"
#include "engine/services/ServiceConfig.h"

namespace kestrel {

class AdMediation;
class AnalyticsLog;
class Consent;
class Device;
class EventAnalytics;
class Haptics;
class InstallAttribution;
class RevenueAnalytics;
class SocialService;
class StorePage;

// The process-wide outside services. The app installs its own; until then each getter
// hands out a stand-in that writes, spawns and shows nothing: a device without locale
// variables, consent answered yes, a simulated ad network that fills every load and whose
// viewer watches every video to the end, analytics in memory, store pages recorded.
//
// The registry belongs to the engine running when it is first touched: that engine's
// teardown resets it, as does Reset(), so every test starts from fresh services. While an
// engine runs, the services' timers and notifications advance once per frame after Update,
// on unscaled time.
class Services {
public:
    static Device& device();
    static Haptics& haptics();
    static Consent& consent();
    static AdMediation& adMediation();
    static EventAnalytics& eventAnalytics();
    static RevenueAnalytics& revenueAnalytics();
    static InstallAttribution& installAttribution();
    static SocialService& social();
    static StorePage& storePage();
    // The log the local analytics services write to.
    static AnalyticsLog& analyticsLog();
    static const ServiceConfig& config();

    // Returns the installed service; installing null puts the stand-in back and returns null.
    template <class T>
    static T* Install(std::unique_ptr<T> service) {
        T* installed = service.get();
        Put(std::move(service));
        return installed;
    }
    static void Install(std::shared_ptr<AnalyticsLog> log);
    static void SetConfig(ServiceConfig config);

    struct LocalOptions {
        std::string appVersion;
        // A person at the window: the game's consent dialog asks them and store pages open
        // in their browser. Otherwise consent is answered yes and store pages are recorded.
        bool interactive = true;
        AdViewerMode adMode = AdViewerMode::Person;
        std::uint32_t seed = 1;
        // False when the data directory takes no writes (read-only, or held by another
        // instance): analytics then stay in memory, and the settings store's warning is the
        // only one.
        bool writesDataDirectory = true;
    };
    // The services of the desktop app: the device's locale, the consent flow, the simulated
    // ad network tuned by `config`, analytics written to analytics.jsonl in the data
    // directory, and the store page.
    static void InstallLocal(ServiceConfig config, const LocalOptions& options);

    static void Reset();

    // Runs the installed services' timers (the engine does this each frame).
    static void Advance(float unscaledSeconds);

private:
    static void Put(std::unique_ptr<Device> service);
    static void Put(std::unique_ptr<Haptics> service);
    static void Put(std::unique_ptr<Consent> service);
    static void Put(std::unique_ptr<AdMediation> service);
    static void Put(std::unique_ptr<EventAnalytics> service);
    static void Put(std::unique_ptr<RevenueAnalytics> service);
    static void Put(std::unique_ptr<InstallAttribution> service);
    static void Put(std::unique_ptr<SocialService> service);
    static void Put(std::unique_ptr<StorePage> service);
};

}  // namespace kestrel
