/*
 * Puts a running game around the ads manager for tests, with an ad service that can be driven by
 * hand. The fake service stores what the game hands it and stays silent until a test raises a
 * notification, which reaches the game's handlers before the call returns. The rig prepares the
 * settings store, the configuration, the ad service and a consent service, in that order, then
 * creates the game manager and ticks one frame. Its static helpers read back the analytics records
 * that the game produced.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/ScriptedConsent.h"
#include "engine/services/ServiceConfig.h"
#include "engine/services/Services.h"
#include "game/commands/AdsAnalyticsCommands.h"
#include "game/content/BootstrapScene.h"
#include "game/managers/AdsManager.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel::testing {

// An ad service the test drives by hand: it records what the game asks of it, and the test
// raises its notifications.
class FakeAdMediation final : public AdMediation {
public:
    // Kept as plain text so that a test can compare it with the configured key.
    void SetSdkKey(const ServiceKey& key) override { sdkKey = key.Reveal(); }
    void SetUserId(const std::string& id) override { userId = id; }
    void SetIsAgeRestrictedUser(bool restricted) override { ageRestricted = restricted; }
    void SetHasUserConsent(bool value) override { consent = value; }
    void InitializeSdk() override { ++initializeCalls; }
    bool isInitialized() const override { return initialized; }
    // The country code is empty until the service has reported its start.
    SdkConfiguration configuration() const override { return {initialized ? "DE" : ""}; }

    // The unit and the time of a request share the same index. The time comes from the current
    // engine, so an engine must exist when the game loads.
    void LoadRewardedAd(const std::string& adUnitId) override {
        loadUnits.push_back(adUnitId);
        loadTimes.push_back(Engine::Current()->time().unscaledTime);
    }
    bool IsRewardedAdReady(const std::string&) const override { return ready; }
    // Showing uses up the loaded video, so another load has to succeed before the next show.
    // Nothing is raised here: the test ends the video itself with Hide or DisplayFails.
    void ShowRewardedAd(const std::string&, const std::string& placement) override {
        shownPlacements.push_back(placement);
        ready = false;
    }
    void ShowMediationDebugger() override {}
    std::string mediationName() const override { return "fake_mediation"; }

    void ReportInitialized() {
        // Set before raising, since a handler may ask whether the service is initialised.
        initialized = true;
        onSdkInitialized.Raise(configuration());
    }
    void LoadSucceeds() {
        // Set before raising, so a handler that asks at once finds the video ready.
        ready = true;
        onRewardedAdLoaded.Raise(unit(), Info());
    }
    // Leaves the ready flag as it is; a test that had a video loaded clears the flag itself.
    void LoadFails() { onRewardedAdLoadFailed.Raise(unit(), AdError{204, "No fill"}); }
    void DisplayFails() { onRewardedAdDisplayFailed.Raise(Info(), AdError{-4, "failed"}); }
    void GrantReward() { onRewardedAdReceivedReward.Raise(Info(), AdReward{"reward", 1}); }
    void Click() { onRewardedAdClicked.Raise(Info()); }
    void Hide() { onRewardedAdHidden.Raise(Info()); }
    // Puts the given amount in place of the 0.0 that Info fills in.
    void PayRevenue(double revenue) {
        AdInfo info = Info();
        info.revenue = revenue;
        onRewardedAdRevenuePaid.Raise(info);
    }

    // The unit requested last, or an empty string before the first load, so notifications carry
    // the id that the game asked for.
    std::string unit() const { return loadUnits.empty() ? std::string() : loadUnits.back(); }
    AdInfo Info() const { return AdInfo{unit(), "FakeNetwork", "", 0.0}; }

    std::string sdkKey;
    std::string userId;
    // Without a value until the game sets it, which tells a choice that was never passed on from
    // an explicit false.
    std::optional<bool> ageRestricted;
    std::optional<bool> consent;
    int initializeCalls = 0;
    bool initialized = false;
    bool ready = false;
    std::vector<std::string> loadUnits;
    std::vector<double> loadTimes;
    std::vector<std::string> shownPlacements;
};

// Gives the tests one shared configuration. The ad unit id is also written out as a literal in the
// manager tests, so both have to change together. The keys and app ids are searched for in the
// written output.
inline ServiceConfig TestServiceConfig() {
    ServiceConfig config;
    config.adsSdkKey = ServiceKey("sdk-key-Zq8wX3vN5tR1yU7iO0pA2sD4fG6hJ9kL");
    config.rewardedAdUnitId = "0123456789abcdef";
    config.attributionDevKey = ServiceKey("DevKeyAbCdEfGhIjKlMnOp");
    config.attributionAppId = "4815162342";
    config.eventAnalyticsKey = ServiceKey("event-key-Pq7Rs9Tu1Vw3");
    config.socialAppId = "social-app-5551234";
    return config;
}

// A game with its bootstrap object (every manager), an empty main scene and the given ad
// service, a scripted consent and an in-memory profile.
class GameRig {
public:
    struct Options {
        bool consents = true;
        // The game's own consent dialog, waiting for the player, instead of a scripted answer.
        bool askPlayer = false;
        // Leaves the installed settings store in place instead of replacing it, so a rig can start
        // from what is already stored.
        bool keepStore = false;
        ServiceConfig config = TestServiceConfig();
    };

    GameRig() : GameRig(std::make_unique<FakeAdMediation>(), Options{}) {}
    explicit GameRig(Options options) : GameRig(std::make_unique<FakeAdMediation>(), std::move(options)) {}
    // Accepts any ad service. The services are installed before the game manager is created,
    // because start-up runs the consent and then starts the ad service.
    GameRig(std::unique_ptr<AdMediation> service, Options options) {
        if (!options.keepStore) SettingsStore::Install(nullptr);
        Services::SetConfig(options.config);
        adService = Services::Install(std::move(service));
        // Null when the service is not the fake, for example with a simulated network; such tests
        // go through adService.
        fake = dynamic_cast<FakeAdMediation*>(adService);
        // One of localConsent and consent is set here and the other stays null, so a test must use
        // the one that matches its options.
        if (options.askPlayer) {
            LocalConsent::Options dialog;
            dialog.remember = false;
            localConsent = Services::Install(std::make_unique<LocalConsent>(dialog));
        } else {
            consent = Services::Install(std::make_unique<ScriptedConsent>(options.consents));
        }
        // Start-up moves on to the main scene, so one has to be registered; this one builds
        // nothing.
        engine.scenes().RegisterScene("Main", GameManager::kMainSceneBuildIndex, [](Scene&) {});
        game = BootstrapScene::CreateGameManager();
        // With a scripted answer the service has been asked to start by the end of this frame.
        engine.TickFrames(1);
    }

    AdsManager& ads() { return *game->adsManager; }
    AnalyticsManager& analytics() { return *game->analyticsManager; }
    PlayerDataManager& data() { return *game->playerDataManager; }
    EventsManager& events() { return *game->eventsManager; }

    // The events sent to the event analytics service called `name`, oldest first.
    static std::vector<AnalyticsRecord> Sent(const std::string& name) {
        std::vector<AnalyticsRecord> out;
        for (AnalyticsRecord& record : SentAnalyticsEvents()) {
            if (record.event == name) out.push_back(std::move(record));
        }
        return out;
    }
    // Records of another local service ("attribution", "social", "revenue_analytics").
    static std::vector<AnalyticsRecord> Logged(const std::string& service, const std::string& event) {
        std::vector<AnalyticsRecord> out;
        // Matching records are copied, so the result does not change when the log grows.
        for (const AnalyticsRecord& record : Services::analyticsLog().records()) {
            if (record.service == service && record.event == event) out.push_back(record);
        }
        return out;
    }
    // Parameter keys in the order they were sent.
    static std::vector<std::string> Keys(const AnalyticsParameters& parameters) {
        std::vector<std::string> keys;
        for (const auto& item : parameters.items()) keys.push_back(item.key());
        return keys;
    }

    Engine engine{1};
    // The service pointers own nothing: the services themselves were moved into Services.
    AdMediation* adService = nullptr;
    FakeAdMediation* fake = nullptr;
    ScriptedConsent* consent = nullptr;
    LocalConsent* localConsent = nullptr;
    GameManager* game = nullptr;
};

}  // namespace kestrel::testing
