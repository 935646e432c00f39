/*
 * Drives the simulated ad network through initialising, loading and showing rewarded videos, and
 * checks which notifications come out, in what order and when. Make installs a network in the
 * registry and subscribes to its events, which Note stores with their unscaled time; Loaded goes
 * on until a video is ready and then clears the record. Requests only queue their notifications,
 * so each test must call Tick before it looks at them. A network must be initialised before it can
 * load.
 */
#include <fmt/format.h>

#include "ServicesTestSupport.h"
#include "engine/core/Time.h"
#include "engine/services/Device.h"
#include "engine/services/SimulatedAdNetwork.h"

namespace kestrel::test {
namespace {

constexpr const char* kUnit = "unit-1";

// Every notification of the network as one short line, in the order it arrived.
class SimulatedAdNetworkTest : public ServicesTest {
protected:
    SimulatedAdNetwork& Make(SimulatedAdNetwork::Options options) {
        // The registry takes ownership and drops the network installed before, so a reference from
        // an earlier call to Make must not be used any more.
        SimulatedAdNetwork& ads = *Services::Install(std::make_unique<SimulatedAdNetwork>(options));
        ads.onSdkInitialized.Add([this](const SdkConfiguration& c) { Note("initialized " + c.countryCode); });
        ads.onRewardedAdLoaded.Add([this](const std::string& id, const AdInfo&) { Note("loaded " + id); });
        ads.onRewardedAdLoadFailed.Add(
            [this](const std::string& id, const AdError& e) { Note(fmt::format("load failed {} {}", id, e.code)); });
        ads.onRewardedAdDisplayFailed.Add(
            [this](const AdInfo&, const AdError& e) { Note(fmt::format("display failed {}", e.code)); });
        ads.onRewardedAdDisplayed.Add([this](const AdInfo& a) { Note("displayed " + a.placement); });
        ads.onRewardedAdClicked.Add([this](const AdInfo&) { Note("clicked"); });
        ads.onRewardedAdReceivedReward.Add([this](const AdInfo&, const AdReward&) { Note("reward"); });
        ads.onRewardedAdHidden.Add([this](const AdInfo&) { Note("hidden"); });
        ads.onRewardedAdRevenuePaid.Add([this](const AdInfo& a) {
            revenues.push_back(a);
            Note("revenue");
        });
        return ads;
    }

    // Initialised and with a video loaded for kUnit.
    SimulatedAdNetwork& Loaded(AdViewerMode mode) {
        SimulatedAdNetwork::Options options;
        // A rate of 1 keeps chance out of the setup; otherwise some loads would fail and the ready
        // check below with them.
        options.fillRate = 1.0;
        options.mode = mode;
        SimulatedAdNetwork& ads = Make(options);
        ads.InitializeSdk();
        // Initialising completes on this frame; a load requested before it would be refused.
        Tick(1.0f / 60.0f);
        ads.LoadRewardedAd(kUnit);
        // Exactly the default load latency of 1.5 seconds.
        Tick(1.5f);
        EXPECT_TRUE(ads.IsRewardedAdReady(kUnit));
        // Tests then see only what follows the load, not the initialised and loaded lines.
        events.clear();
        return ads;
    }

    // The time is taken on delivery, not on request, which lets ScriptedViewers check the delay
    // between the two.
    void Note(std::string line) { events.push_back({Time::unscaledTime(), std::move(line)}); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& e : events) names.push_back(e.what);
        return names;
    }

    struct Event {
        float at;
        std::string what;
    };
    std::vector<Event> events;
    std::vector<AdInfo> revenues;
};

TEST_F(SimulatedAdNetworkTest, InitialisesAtTheNextTickWithTheDeviceRegion) {
    // Set before the network starts, because the country in its configuration comes from the
    // device.
    Services::device().SetRegionCode("DE");
    SimulatedAdNetwork& ads = Make({});
    ads.SetSdkKey(ServiceKey("k"));
    ads.SetUserId("player-7");
    ads.SetIsAgeRestrictedUser(false);
    ads.InitializeSdk();
    EXPECT_FALSE(ads.isInitialized());
    EXPECT_TRUE(events.empty());  // never from inside the call
    Tick(1.0f / 60.0f);
    EXPECT_TRUE(ads.isInitialized());
    EXPECT_EQ(Names(), (std::vector<std::string>{"initialized DE"}));
    EXPECT_EQ(ads.configuration().countryCode, "DE");
    EXPECT_EQ(ads.userId(), "player-7");
    EXPECT_EQ(ads.isAgeRestrictedUser(), false);
    // Consent that was never given is unset, which is a different state from a refusal.
    EXPECT_FALSE(ads.hasUserConsent().has_value());
    ads.SetHasUserConsent(true);
    EXPECT_EQ(ads.hasUserConsent(), true);
    // Initialising a second time must not notify the listeners again.
    ads.InitializeSdk();
    Tick(0.1f);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(SimulatedAdNetworkTest, LoadsAfterTheLatencyOnUnscaledTime) {
    SimulatedAdNetwork::Options options;
    options.fillRate = 1.0;
    SimulatedAdNetwork& ads = Make(options);
    ads.InitializeSdk();
    Tick(1.0f / 60.0f);
    events.clear();
    Time::SetTimeScale(0.0f);  // a paused game still gets its videos
    ads.LoadRewardedAd(kUnit);
    ads.LoadRewardedAd(kUnit);  // already loading: one request only
    Tick(1.4f);
    EXPECT_FALSE(ads.IsRewardedAdReady(kUnit));
    EXPECT_TRUE(ads.isLoading(kUnit));
    // 1.4 and 0.1 seconds add up to the latency of 1.5, so the video becomes ready in this step
    // and not before.
    Tick(0.1f);
    EXPECT_TRUE(ads.IsRewardedAdReady(kUnit));
    EXPECT_EQ(Names(), (std::vector<std::string>{"loaded unit-1"}));
    ads.LoadRewardedAd(kUnit);  // already loaded
    Tick(2.0f);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(SimulatedAdNetworkTest, FillRateDecidesLoadsWithTheSeededGenerator) {
    auto fills = [this](std::uint32_t seed, double rate) {
        SimulatedAdNetwork::Options options;
        options.fillRate = rate;
        // With no latency each request is settled by the next tick, so one pass of the loop is one
        // draw.
        options.loadLatency = 0.0;
        options.seed = seed;
        SimulatedAdNetwork& ads = Make(options);
        ads.InitializeSdk();
        Tick(1.0f / 60.0f);
        int filled = 0;
        for (int i = 0; i < 400; ++i) {
            ads.LoadRewardedAd(kUnit);
            Tick(1.0f / 60.0f);
            if (ads.IsRewardedAdReady(kUnit)) {
                ++filled;
                // A loaded video would make the next request do nothing, so it is shown and closed
                // to make room for a new draw.
                ads.ShowRewardedAd(kUnit, "p");
                ads.Close();
            }
        }
        return filled;
    };
    const int ninety = fills(7, 0.9);
    // 400 draws at 0.9 average 360 with a standard deviation of 6, since the square root of 400 *
    // 0.9 * 0.1 is 6. The bounds leave room for a change of generator but not for a wrong rate.
    EXPECT_GT(ninety, 340);
    EXPECT_LT(ninety, 390);
    EXPECT_EQ(fills(7, 0.9), ninety);  // same seed, same run
    EXPECT_EQ(fills(7, 0.0), 0);
    EXPECT_EQ(fills(7, 1.0), 400);
    events.clear();
    fills(3, 0.0);
    // Entry 0 is the initialised line, so entry 1 is the result of the first load.
    EXPECT_EQ(Names()[1], "load failed unit-1 204");
}

TEST_F(SimulatedAdNetworkTest, ScriptedViewers) {
    struct Case {
        AdViewerMode mode;
        std::vector<std::string> events;  // "seconds after the show: notification"
    };
    // The first frame ends 1/60 of a second after the show, which prints as 0.02, and the video
    // lasts 5 seconds. Revenue is paid on display, so a cancelled video still earns it but gives
    // no reward, while a failed display brings neither.
    const Case cases[] = {
        {AdViewerMode::Watch, {"0.02 displayed p", "0.02 revenue", "5.00 reward", "5.00 hidden"}},
        {AdViewerMode::Cancel, {"0.02 displayed p", "0.02 revenue", "0.02 hidden"}},
        {AdViewerMode::Click, {"0.02 displayed p", "0.02 revenue", "0.02 clicked", "5.00 reward", "5.00 hidden"}},
        {AdViewerMode::Fail, {"0.02 display failed -4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(AdViewerModeName(c.mode)));
        SimulatedAdNetwork& ads = Loaded(c.mode);
        const float shownAt = Time::unscaledTime();
        ads.ShowRewardedAd(kUnit, "p");
        EXPECT_FALSE(ads.IsRewardedAdReady(kUnit));  // a shown video is spent
        // Longer than the 5 second video, so a complete viewing fits in one call.
        Tick(6.0f);
        std::vector<std::string> relative;
        // Times are made relative because the clock keeps running from one case to the next.
        for (const Event& e : events) relative.push_back(fmt::format("{:.2f} {}", e.at - shownAt, e.what));
        EXPECT_EQ(relative, c.events);
        EXPECT_FALSE(ads.overlay().showing);
    }
}

TEST_F(SimulatedAdNetworkTest, NoneNeverLoads) {
    // Starts in Watch because Loaded expects a video, which None would never deliver. Showing it
    // uses it up, so the load below is a new request.
    SimulatedAdNetwork& ads = Loaded(AdViewerMode::Watch);
    ads.ShowRewardedAd(kUnit, "p");
    Tick(6.0f);
    ads.SetMode(AdViewerMode::None);
    events.clear();
    ads.LoadRewardedAd(kUnit);
    Tick(60.0f);
    EXPECT_FALSE(ads.IsRewardedAdReady(kUnit));
    // The request is not refused either: it stays pending without a load failed line.
    EXPECT_TRUE(events.empty());
    ads.SetMode(AdViewerMode::Watch);  // the pending request then fills
    Tick(1.0f / 60.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"loaded unit-1"}));
}

TEST_F(SimulatedAdNetworkTest, PersonDrivesTheOverlay) {
    SimulatedAdNetwork& ads = Loaded(AdViewerMode::Person);
    ads.ShowRewardedAd(kUnit, "shop");
    EXPECT_TRUE(ads.overlay().showing);
    EXPECT_EQ(ads.overlay().ad.placement, "shop");
    Tick(2.0f);
    // 5 seconds less the 2 that passed; the tolerance is a little over one frame of 1/60.
    EXPECT_NEAR(ads.overlay().secondsLeft, 3.0, 0.02);
    EXPECT_TRUE(ads.ClickThrough());
    EXPECT_TRUE(ads.overlay().clicked);
    Tick(1.0f);
    // Closing before the end earns nothing.
    EXPECT_TRUE(ads.Close());
    // The second call finds nothing to close and so must not queue another hidden line.
    EXPECT_FALSE(ads.Close());
    Tick(1.0f / 60.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"displayed shop", "revenue", "clicked", "hidden"}));

    events.clear();
    ads.LoadRewardedAd(kUnit);
    Tick(1.5f);
    ads.ShowRewardedAd(kUnit, "shop");
    // Twice the length of the video, to show that time alone does not close it for a person.
    Tick(10.0f);
    // At the end the reward is earned and the overlay waits for its close button.
    EXPECT_TRUE(ads.overlay().showing);
    EXPECT_TRUE(ads.overlay().rewardEarned);
    EXPECT_EQ(ads.overlay().secondsLeft, 0.0);
    ads.Close();
    Tick(1.0f / 60.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"loaded unit-1", "displayed shop", "revenue", "reward", "hidden"}));
}

TEST_F(SimulatedAdNetworkTest, RevenueIsSmallAndNamesTheNetworkAndUnit) {
    SimulatedAdNetwork& ads = Loaded(AdViewerMode::Cancel);
    for (int i = 0; i < 50; ++i) {
        ads.ShowRewardedAd(kUnit, "p");
        // Showing spends the video at once, so the next one can be requested right away. The 1.6
        // seconds below cover its latency of 1.5, and Cancel has the current one off the screen in
        // the first frame.
        ads.LoadRewardedAd(kUnit);
        Tick(1.6f);
    }
    ASSERT_EQ(revenues.size(), 50u);
    for (const AdInfo& r : revenues) {
        EXPECT_GE(r.revenue, 0.001);
        EXPECT_LE(r.revenue, 0.03);
        EXPECT_EQ(r.networkName, "Simulated");
        EXPECT_EQ(r.adUnitId, kUnit);
    }
    EXPECT_NE(revenues[0].revenue, revenues[1].revenue);
}

TEST_F(SimulatedAdNetworkTest, ShowingWithoutAVideoFailsToDisplay) {
    // This network is never initialised, so both the show and the load fail with -1.
    SimulatedAdNetwork& ads = Make({});
    ads.ShowRewardedAd(kUnit, "p");
    ads.LoadRewardedAd(kUnit);
    Tick(1.0f / 60.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"display failed -1", "load failed unit-1 -1"}));

    SimulatedAdNetwork& loaded = Loaded(AdViewerMode::Person);
    // No video was loaded for this unit, which gives -2 and leaves the one for kUnit untouched.
    loaded.ShowRewardedAd("other-unit", "p");
    loaded.ShowRewardedAd(kUnit, "p");
    loaded.ShowRewardedAd(kUnit, "p");  // one is already on screen
    Tick(1.0f / 60.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"display failed -2", "displayed p", "revenue", "display failed -3"}));
}

TEST_F(SimulatedAdNetworkTest, ListenerMayDropTheNetwork) {
    SimulatedAdNetwork& ads = Loaded(AdViewerMode::Cancel);
    // Added after the fixture's own listener, which therefore notes its line before the network is
    // destroyed in the middle of its notification. Cancel would otherwise go on to revenue and
    // hidden. The ads reference is dead from then on.
    ads.onRewardedAdDisplayed.Add([](const AdInfo&) { Services::Reset(); });
    ads.ShowRewardedAd(kUnit, "p");
    Tick(1.0f / 60.0f);
    // The displayed listeners of the dropped network ran; nothing after them did.
    EXPECT_EQ(Names(), (std::vector<std::string>{"displayed p"}));
    // The engine must keep ticking without the network it was driving.
    Tick(1.0f);
}

}  // namespace
}  // namespace kestrel::test
