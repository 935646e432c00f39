/*
 * Exercises startup, the loading screen and restarting by ticking a real Engine frame by frame
 * under a FakeClock. The fixture's Launch builds an engine, registers the content and boots it;
 * the tests then step frames and read state through the static GameManager accessors. The clock,
 * settings store and log sink are process-wide, so the fixture and LogCapture put them back after
 * use. Timed expectations count 60 frames as one second. The ProgressTagTest cases need no engine,
 * because they call only a static text function.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/behaviours/ui/AdOverlayUIBehaviour.h"
#include "game/behaviours/ui/ConsentDialogUIBehaviour.h"
#include "game/content/BootstrapScene.h"
#include "game/content/GameContent.h"
#include "game/content/MainScene.h"
#include "game/managers/AdsManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {
namespace {

constexpr std::string_view kTag = GameManager::kProgressColorTag;

// Records every log line and restores the default sink afterwards.
class LogCapture {
public:
    // The sink captures this, so the capture must stay at one address, and the destructor has to
    // remove the sink before lines is gone. Tests create it before Launch so that it also hears
    // the boot.
    LogCapture() {
        Log::SetSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    bool Contains(std::string_view text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

// The search moves on by one character after a hit, not by the length of the match, so overlapping
// hits count too: "aa" in "aaa" gives 2.
std::size_t Count(const std::string& text, std::string_view what) {
    std::size_t n = 0;
    for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
    return n;
}

// The position is floor(progress x characters): 0.75 x 10 = 7.5 gives 7, and 0.999 x 10 still
// gives 9, so only full progress reaches the end. Values outside 0 to 1 are clamped and NaN counts
// as 0. In the accented name, 0.3 x 7 = 2.1 gives character 2.
TEST(ProgressTagTest, TagGoesAtTheFloorOfProgressTimesLength) {
    struct Case {
        const char* text;
        float progress;
        std::size_t index;  // in bytes of the untagged text
    };
    const Case cases[] = {
        {"0123456789", 0.01f, 0},
        {"0123456789", 0.75f, 7},
        {"0123456789", 0.0f, 0},
        {"0123456789", 0.999f, 9},
        {"0123456789", 1.0f, 10},
        {"0123456789", 1.5f, 10},
        {"0123456789", -0.5f, 0},
        {"0123456789", std::nanf(""), 0},
        {"", 0.5f, 0},
        // Characters, not bytes: "é" is two bytes, so character 2 starts at byte 3.
        {"Késtrel", 0.3f, 3},
    };
    for (const Case& c : cases) {
        std::string expected = c.text;
        expected.insert(c.index, kTag);
        EXPECT_EQ(GameManager::WithProgressTag(c.text, c.progress), expected) << c.text << " @ " << c.progress;
    }
}

// Old tags are stripped before the position is worked out. The messy text becomes the 7 characters
// of "Kestrel", and floor(0.5 x 7) = 3 puts the tag after "Kes". The loop feeds each result back
// in, as an animated label would, and must still end with one tag.
TEST(ProgressTagTest, TagsNeverAccumulate) {
    const std::string tag(kTag);
    const std::string messy = tag + "Kes" + tag + "trel" + tag;
    EXPECT_EQ(GameManager::WithProgressTag(messy, 0.5f), "Kes" + tag + "trel");
    std::string text = "Kestrel";
    for (float p = 0.0f; p <= 1.0f; p += 0.05f) text = GameManager::WithProgressTag(text, p);
    EXPECT_EQ(Count(text, kTag), 1u);
}

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::Install(nullptr);
        // The second argument is the local offset from UTC in minutes, so local time here is one
        // hour ahead. The session counter test depends on it.
        clock = std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 9, 0, 0), 60);
        Clock::Install(clock);
    }
    void TearDown() override {
        // The engine goes first, so its objects are torn down while the fake clock and the store
        // are still installed.
        engine.reset();
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }

    // A fresh process: a new engine with the scenes registered and the bootstrap scene loaded.
    void Launch() {
        // Resetting first ends the old engine before the new one is constructed; assigning
        // directly would let the two overlap. The settings store is left alone, so the profile
        // carries over from one launch to the next within a test.
        engine.reset();
        engine = std::make_unique<Engine>(1);
        GameContent::Register(*engine);
        GameContent::Boot();
    }
    void Frames(int n) { engine->TickFrames(n); }
    // Frames until the lobby is reachable; false after `seconds`.
    bool RunUntilStarted(double seconds = 60.0) {
        // The check comes before each tick, so a game that has already started costs no frames.
        // The check after the loop covers the last tick.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (GameManager::IsGameStarted()) return true;
            engine->TickFrames(1);
        }
        return GameManager::IsGameStarted();
    }
    // Dereferences without a check, so call it only once the manager exists. Instance() is still
    // null straight after Launch, which is why tests tick a couple of frames first.
    GameManager& Manager() { return *GameManager::Instance(); }
    PlayerDataManager& Data() { return GameManager::PlayerData(); }

    std::shared_ptr<FakeClock> clock;
    std::unique_ptr<Engine> engine;
};

TEST_F(GameManagerTest, BootShowsTheLoadingScreenAndActivatesTheMainScene) {
    Launch();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    Frames(2);
    ASSERT_NE(GameManager::Instance(), nullptr);
    GameManager& manager = Manager();
    EXPECT_EQ(GameManager::NumberOfGamesStarted(), 1);
    EXPECT_TRUE(manager.loadingScreen->gameObject()->activeSelf());
    // The bar starts at 0.01, not at zero, and two frames of animation must leave it below 0.1.
    EXPECT_GE(manager.progressBar->value(), 0.01f);
    EXPECT_LT(manager.progressBar->value(), 0.1f);
    EXPECT_EQ(Time::vSyncCount(), 1);

    ASSERT_TRUE(RunUntilStarted());
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), MainScene::kBuildIndex);
    EXPECT_FALSE(manager.loadingScreen->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(manager.progressBar->value(), 1.0f);
    EXPECT_FALSE(manager.startedWithoutAdService());
    // At progress 1 the tag stands at the end of the name.
    EXPECT_EQ(manager.gameNameLabel->text(), std::string(BootstrapScene::kGameName) + std::string(kTag));
    // The bootstrap objects survived the load.
    EXPECT_NE(GameObject::Find("GameManager"), nullptr);
    EXPECT_NE(GameObject::Find("Lobby"), nullptr);

    // The first-frame step ran once: even switched on again it starts no second load.
    manager.SetEnabled(true);
    Frames(120);
    EXPECT_EQ(GameManager::NumberOfGamesStarted(), 1);
}

TEST_F(GameManagerTest, ProgressAnimatesToThreeQuartersWhileTheAdServiceIsAwaited) {
    LogCapture log;
    Launch();
    // An unanswered consent dialog holds the ad service back.
    Services::Install<Consent>(std::make_unique<LocalConsent>(LocalConsent::Options{false, true, false}));
    // Installed after Launch but before the first tick, so the loading flow meets this consent
    // service from its first frame.
    Frames(2);
    GameManager& manager = Manager();
    Frames(60);
    // About 60 frames into a two second animation t is 0.5, so the eased share is 1 - 0.5^4 =
    // 0.9375 and the bar stands near 0.704. The tolerance absorbs the two frames ticked earlier.
    const float oneSecond = manager.progressBar->value();
    // OutQuart: 1 - (1 - t)^4 of the way from 0.01 to 0.75, about 94 % after half the time.
    EXPECT_NEAR(oneSecond, 0.01f + 0.74f * 0.9375f, 0.03f);
    // This makes 152 frames in all, past the 120 of the animation, so the bar must rest exactly on
    // 0.75 until the ad service is ready.
    Frames(90);
    EXPECT_FLOAT_EQ(manager.progressBar->value(), 0.75f);
    EXPECT_EQ(Count(manager.gameNameLabel->text(), kTag), 1u);
    EXPECT_EQ(manager.gameNameLabel->text().find(kTag), 5u);  // floor(0.75 x 7)
    EXPECT_TRUE(manager.isLoading());
    EXPECT_FALSE(GameManager::IsGameStarted());

    // The wait is bounded: about 10 s after the load reached 90 % the game goes on anyway.
    Frames(7 * 60);
    EXPECT_TRUE(manager.isLoading());
    ASSERT_TRUE(RunUntilStarted(5.0));
    EXPECT_TRUE(manager.startedWithoutAdService());
    EXPECT_TRUE(log.Contains("without rewarded videos"));
}

TEST_F(GameManagerTest, TheConsentDialogAnswersTheFlowAndReleasesTheLoad) {
    Launch();
    auto owned = std::make_unique<LocalConsent>(LocalConsent::Options{false, true, false});
    // The reference is taken before ownership moves to Services, which keeps the object alive for
    // the checks below.
    LocalConsent& consent = *owned;
    Services::Install<Consent>(std::move(owned));
    Frames(10);
    auto* dialog = GameObject::Find("ConsentDialog")->GetComponent<ConsentDialogUIBehaviour>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(consent.isShowing());
    EXPECT_TRUE(dialog->isShowing());
    EXPECT_EQ(dialog->titleLabel->text(), consent.view().title);
    EXPECT_FALSE(dialog->titleLabel->text().empty());

    dialog->acceptButton->Click();
    EXPECT_TRUE(consent.isConfirmed());
    EXPECT_TRUE(consent.HasConsent());
    // Five seconds is shorter than the roughly 10 s wait limit. Together with
    // startedWithoutAdService() being false, this shows that the answer released the load and not
    // the timeout.
    ASSERT_TRUE(RunUntilStarted(5.0));
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_FALSE(Manager().startedWithoutAdService());
}

// Each entry acts as a separate process start on the same stored profile. 22:30 UTC is 23:30 local
// and still counts as the third session of March 1st, while 23:30 UTC is 00:30 on March 2nd and
// restarts at 1. A gap of several days also restarts at 1, but the first-ever flag never returns.
TEST_F(GameManagerTest, SessionCountersFollowTheLocalCalendarDay) {
    struct Run {
        DateTime utc;
        bool first;
        int number;
    };
    // Local time is UTC+1: 23:30 UTC on March 1st is already March 2nd locally.
    const Run launches[] = {
        {DateTime::FromCalendar(2026, 3, 1, 9, 0, 0), true, 1},
        {DateTime::FromCalendar(2026, 3, 1, 12, 0, 0), false, 2},
        {DateTime::FromCalendar(2026, 3, 1, 22, 30, 0), false, 3},
        {DateTime::FromCalendar(2026, 3, 1, 23, 30, 0), false, 1},
        {DateTime::FromCalendar(2026, 3, 2, 8, 0, 0), false, 2},
        {DateTime::FromCalendar(2026, 3, 9, 8, 0, 0), false, 1},
    };
    // The first session date is stored in local time and must stay the same through all later
    // launches.
    const DateTime firstLocal = launches[0].utc.AddMinutes(60);
    for (const Run& l : launches) {
        // The clock is set before Launch because the session is counted during the first frames.
        clock->Set(l.utc, 60);
        Launch();
        Frames(2);
        SCOPED_TRACE(l.utc.ToIso8601());
        EXPECT_EQ(Data().IsFirstSessionEver(), l.first);
        EXPECT_EQ(Data().CurrentSessionNumberOfToday(), l.number);
        EXPECT_EQ(Data().LastSessionDate(), l.utc.AddMinutes(60));
        EXPECT_EQ(Data().FirstEverSessionDate(), firstLocal);
    }
}

TEST_F(GameManagerTest, ASecondGameManagerDestroysItself) {
    Launch();
    Frames(2);
    GameManager* first = GameManager::Instance();
    // Ref reads as null once its object is destroyed, so it can be checked after the frame in
    // which the duplicate goes. Instance() must not change even before that frame.
    Ref<GameManager> second(BootstrapScene::CreateGameManager());
    EXPECT_EQ(GameManager::Instance(), first);
    Frames(1);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_TRUE(second.IsNull());
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_EQ(GameManager::NumberOfGamesStarted(), 1);
    // The one video overlay is the first manager's.
    const auto overlays = FindObjectsOfType<AdOverlayUIBehaviour>(true);
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0], first->adsManager->videoOverlay.Get());
}

// Notes what the game looked like when the profile was written.
class RecordingStore final : public SettingsStore {
public:
    struct SaveRecord {
        int gamesStarted;
        bool loadingScreenActive;
    };
    // Takes the snapshot inside the save itself, which lets a test prove what had not happened yet
    // at that moment. Nothing is written to disk. A save made while there is no manager records
    // the loading screen as inactive.
    bool Save() override {
        GameManager* manager = GameManager::Instance();
        saves.push_back({GameManager::NumberOfGamesStarted(),
                         manager != nullptr && manager->loadingScreen->gameObject()->activeSelf()});
        MarkSaved();
        return true;
    }
    std::vector<SaveRecord> saves;
};

// Subscribes in Start and has no matching removal, so its handler is still on the bus after the
// scene reload destroys the component.
class Leaker final : public Behaviour {
public:
    void Start() override { GameManager::Events().LevelStarted.Add(this, &Leaker::OnLevelStarted); }
    void OnLevelStarted() {}
};

TEST_F(GameManagerTest, StartNewGameSavesFirstThenReloadsTheMainScene) {
    auto owned = std::make_unique<RecordingStore>();
    RecordingStore& store = *owned;
    SettingsStore::Install(std::move(owned));
    LogCapture log;
    Launch();
    ASSERT_TRUE(RunUntilStarted());
    const Scene* oldMain = SceneManager::GetActiveScene();
    // The baseline is taken before the Leaker exists, so the later check is independent of how
    // many handlers the scene itself adds.
    const std::size_t sceneHandlers = GameManager::Events().SubscriberCount("LevelStarted");
    GameObject::Create("Leaker")->AddComponent<Leaker>();
    // One frame lets Start run, which is where the Leaker subscribes.
    Frames(1);
    EXPECT_EQ(GameManager::Events().SubscriberCount("LevelStarted"), sceneHandlers + 1);

    Data().SetTotalCoins(500);
    // Drops the records from the launch, so the one that remains must come from StartNewGame. It
    // has to show the old count of 1 and no loading screen, meaning the save came before both
    // changes.
    store.saves.clear();
    GameManager::StartNewGame();
    ASSERT_EQ(store.saves.size(), 1u);
    EXPECT_EQ(store.saves[0].gamesStarted, 1);
    EXPECT_FALSE(store.saves[0].loadingScreenActive);
    EXPECT_FALSE(store.IsDirty());
    // The loading screen is back at once, fully opaque.
    GameManager& manager = Manager();
    EXPECT_TRUE(manager.loadingScreen->gameObject()->activeSelf());
    for (Image* image : manager.loadingScreen->gameObject()->GetComponentsInChildren<Image>(true))
        EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    EXPECT_EQ(GameManager::NumberOfGamesStarted(), 2);

    ASSERT_TRUE(RunUntilStarted());
    EXPECT_NE(SceneManager::GetActiveScene(), oldMain);
    EXPECT_EQ(Data().TotalCoins(), 500);
    // The reload check names the component that left its handler on the bus.
    EXPECT_TRUE(log.Contains("Leaker"));
    // Exactly one leak means the old scene's own components took their handlers off the bus during
    // the reload.
    EXPECT_EQ(GameManager::Events().FindLeakedHandlers().size(), 1u);
}

TEST_F(GameManagerTest, ProgressAnimationOutlivingTheManagerIsHarmless) {
    Launch();
    Frames(2);
    // The bar is fetched before the manager is destroyed, since Manager() cannot be used
    // afterwards.
    Slider* bar = Manager().progressBar.Get();
    ASSERT_NE(bar, nullptr);
    Object::Destroy(GameManager::Instance());
    Frames(60);  // the bar's tween keeps running without its manager
    EXPECT_GT(bar->value(), 0.01f);
}

TEST_F(GameManagerTest, HideFadesTheLoadingScreenThenDeactivatesIt) {
    Launch();
    ASSERT_TRUE(RunUntilStarted());
    GameManager& manager = Manager();
    // Startup has already hidden the screen, so it is shown again to give the fade a full start.
    manager.ShowLoadingScreen();
    manager.HideLoadingScreen();
    Frames(9);  // 0.15 s of the 0.3 s fade
    Label* label = manager.gameNameLabel.Get();
    EXPECT_GT(label->color().a, 0.05f);
    EXPECT_LT(label->color().a, 0.95f);
    EXPECT_TRUE(manager.loadingScreen->gameObject()->activeSelf());
    // 21 frames make 0.35 s, just past the 0.3 s fade.
    Frames(12);
    EXPECT_FALSE(manager.loadingScreen->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(label->color().a, 0.0f);

    // Showing again restores every alpha and a pending hide no longer closes it.
    manager.HideLoadingScreen();
    Frames(3);
    manager.ShowLoadingScreen();
    // Half a second outlasts the interrupted fade, so a hide that was still pending would have
    // closed the screen by now.
    Frames(30);
    EXPECT_TRUE(manager.loadingScreen->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(label->color().a, 1.0f);
}

// The second Launch replaces the engine within one process, so the static manager state has to be
// reset with it. The checks run before the first tick, while nothing has set it again.
TEST_F(GameManagerTest, StateStartsAfreshWithEveryEngine) {
    Launch();
    ASSERT_TRUE(RunUntilStarted());
    EXPECT_EQ(GameManager::NumberOfGamesStarted(), 1);
    Launch();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::NumberOfGamesStarted(), 0);
    EXPECT_EQ(GameManager::LevelTemplate(), nullptr);
}

}  // namespace
}  // namespace kestrel
