#include "ServicesTestSupport.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AnalyticsLog.h"
#include "engine/services/DesktopStorePage.h"
#include "engine/services/Device.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/LocalHaptics.h"
#include "engine/services/RecordingStorePage.h"
#include "engine/services/ScriptedConsent.h"
#include "engine/services/SimulatedAdNetwork.h"

namespace kestrel::test {
namespace {

using ServicesRegistryTest = ServicesTest;

TEST_F(ServicesRegistryTest, StandInsUntilInstalledAndFreshAfterEveryEngine) {
    EXPECT_NE(dynamic_cast<ScriptedConsent*>(&Services::consent()), nullptr);
    EXPECT_NE(dynamic_cast<RecordingStorePage*>(&Services::storePage()), nullptr);
    auto* standIn = dynamic_cast<SimulatedAdNetwork*>(&Services::adMediation());
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->mode(), AdViewerMode::Watch);
    EXPECT_EQ(standIn->options().fillRate, 1.0);

    // The registry owns the service, so this reference is good only until the registry is reset;
    // later checks ask Services again.
    auto& haptics = *Services::Install(std::make_unique<LocalHaptics>());
    haptics.SetEnabled(false);
    EXPECT_EQ(&Services::haptics(), &haptics);
    ServiceConfig config;
    config.adsSdkKey = ServiceKey("k");
    Services::SetConfig(config);
    EXPECT_FALSE(Services::config().adsSdkKey.empty());

    engine.reset();  // the engine's teardown resets the registry
    // The old engine must be gone first. Assigning over it would build the second engine before
    // the first one's teardown reset the registry.
    engine = std::make_unique<Engine>(2);
    EXPECT_TRUE(Services::haptics().enabled());
    EXPECT_TRUE(Services::config().adsSdkKey.empty());

    Services::Install(std::unique_ptr<Haptics>());  // null puts a stand-in back
    EXPECT_TRUE(Services::haptics().enabled());
}

TEST_F(ServicesRegistryTest, InstallLocalWiresTheConfigIntoTheServices) {
    ServiceConfig config;
    config.adsSdkKey = ServiceKey("k");
    // Both numbers differ from the defaults 0.9 and 1.5, so a value that is not passed on is
    // noticed.
    config.simulatedFillRate = 0.25;
    config.simulatedLoadLatency = 3.0;
    Services::LocalOptions options;
    options.appVersion = "1.2.3";
    options.adMode = AdViewerMode::Click;
    options.seed = 9;
    Services::InstallLocal(config, options);
    // A cast to a reference throws std::bad_cast on the wrong type, which ends the test here.
    auto& ads = dynamic_cast<SimulatedAdNetwork&>(Services::adMediation());
    EXPECT_EQ(ads.options().fillRate, 0.25);
    EXPECT_EQ(ads.options().loadLatency, 3.0);
    EXPECT_EQ(ads.mode(), AdViewerMode::Click);
    EXPECT_EQ(Services::device().appVersion(), "1.2.3");
    EXPECT_NE(dynamic_cast<LocalConsent*>(&Services::consent()), nullptr);
    EXPECT_NE(dynamic_cast<DesktopStorePage*>(&Services::storePage()), nullptr);
    EXPECT_EQ(Services::analyticsLog().path(), dataDir / "analytics.jsonl");
    EXPECT_EQ(Services::config().adsSdkKey.Reveal(), "k");

    // Installing again replaces the earlier services; without a person present, consent is
    // scripted and store pages are only recorded.
    options.interactive = false;
    Services::InstallLocal(config, options);
    EXPECT_NE(dynamic_cast<ScriptedConsent*>(&Services::consent()), nullptr);
    EXPECT_NE(dynamic_cast<RecordingStorePage*>(&Services::storePage()), nullptr);
}

}  // namespace
}  // namespace kestrel::test
