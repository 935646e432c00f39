/*
 * Plays level scenes in a running engine and follows the handover of their content. A level scene
 * is loaded on top of the main scene, puts its template in the GameManager, raises
 * LevelSceneLoaded and then unloads itself. The fixture takes the controller's part: its handler
 * picks up the template and instantiates it under a container in the main scene. The tests check
 * the registered names, the order of announcement and unload, the plain level that replaces an
 * unreadable file, and the behaviour when there is no GameManager.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/SettingsStore.h"
#include "game/behaviours/LevelSceneBehaviour.h"
#include "game/behaviours/game/level/FinishTriggerBehaviour.h"
#include "game/configs/Assets.h"
#include "game/configs/levels/ClassicLevels.h"
#include "game/content/BootstrapScene.h"
#include "game/content/levels/LevelScenes.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"

namespace kestrel {
namespace {

// The bootstrap objects in an engine whose main scene is empty, with the level scenes
// registered; the test plays the level controller.
class LevelSceneTest : public ::testing::Test {
protected:
    // The order matters: the engine must exist before scenes and bootstrap objects are created,
    // and the container may be created only once the main scene is active, because that scene's
    // arrival would remove it. The wait is limited to 900 ticks, and if it runs out the test body
    // is skipped.
    void SetUp() override {
        SettingsStore::Install(nullptr);
        engine = std::make_unique<Engine>(1);
        engine->scenes().RegisterScene("Main", GameManager::kMainSceneBuildIndex, [](Scene&) {});
        BootstrapScene::CreateGameManager();
        LevelScenes::Register(*engine);
        // The main scene replaces everything but the bootstrap objects; the content goes in it.
        for (int i = 0; i < 60 * 15 && !MainSceneActive(); ++i) engine->TickFrames(1);
        ASSERT_TRUE(MainSceneActive());
        container = GameObject::Create("LevelContentContainer");
        // The handler is registered under this fixture and the name "test", and TearDown needs the
        // same pair to remove it.
        GameManager::Events().LevelSceneLoaded.Add(this, "test", [this] { OnLevelSceneLoaded(); });
    }
    void TearDown() override {
        // Unsubscribes while the manager still exists, since the handler points into this fixture.
        // The instance is checked first because setup may have stopped early.
        if (GameManager::Instance() != nullptr) GameManager::Events().LevelSceneLoaded.Remove(this, "test");
        engine.reset();
        // Undoes the root that the broken file test sets, so the next test does not read from the
        // temporary folder.
        Assets::SetRoot({});
        Log::SetSink(nullptr);
        SettingsStore::Install(nullptr);
    }

    static bool MainSceneActive() {
        const Scene* active = SceneManager::GetActiveScene();
        return active != nullptr && active->buildIndex() == GameManager::kMainSceneBuildIndex;
    }
    // Runs inside the event, so it records what a controller would see at that moment: the
    // template already in place and, as the flag shows, whether the level scene is still loaded.
    void OnLevelSceneLoaded() {
        ++raised;
        handedOver = GameManager::LevelTemplate();
        sceneLoadedAtRaise = SceneManager::GetSceneByName(handedOver ? handedOver->name : "") != nullptr;
        if (handedOver) content = Instantiate(*handedOver, container->transform());
    }
    // Loads the level scene on top and ticks until it has announced itself.
    bool Play(const std::string& name, int frames = 30) {
        // Additive loading keeps the main scene and its container in place.
        SceneManager::LoadScene(name, LoadSceneMode::Additive);
        // Stops at the first announcement or after the given number of ticks. The count must be 0
        // on entry: with an older announcement still counted, the loop would not tick at all and
        // the call would report success.
        for (int i = 0; i < frames && raised == 0; ++i) engine->TickFrames(1);
        return raised > 0;
    }

    std::unique_ptr<Engine> engine;
    // Parent of the instantiated levels; it belongs to the main scene, so unloading a level scene
    // leaves it alone.
    GameObject* container = nullptr;
    int raised = 0;
    bool sceneLoadedAtRaise = false;
    // Shares ownership of the template, so it stays valid for the checks made after its scene has
    // gone.
    std::shared_ptr<const Template<Transform>> handedOver;
    Ref<Transform> content;
};

TEST_F(LevelSceneTest, EveryLevelSceneIsRegisteredByName) {
    const SceneSystem& scenes = engine->scenes();
    for (int n = 1; n <= ClassicLevels::kCount; ++n) EXPECT_TRUE(scenes.HasScene("Level_" + std::to_string(n))) << n;
    // 0 and 83 are the neighbours just outside the range of 1 to 82.
    EXPECT_FALSE(scenes.HasScene("Level_0"));
    EXPECT_FALSE(scenes.HasScene("Level_83"));
    // Registering again changes nothing.
    LevelScenes::Register(*engine);
    EXPECT_TRUE(scenes.HasScene("Level_82"));
}

TEST_F(LevelSceneTest, TheSceneHandsOverItsTemplateAndUnloadsItself) {
    ASSERT_TRUE(Play("Level_5"));
    EXPECT_EQ(raised, 1);
    ASSERT_NE(handedOver, nullptr);
    EXPECT_EQ(handedOver->name, "Level_5");
    // The template is announced while its scene is still there; the unload has only started.
    EXPECT_TRUE(sceneLoadedAtRaise);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->gameObject()->name(), "Level_5");

    // The unload takes further ticks to finish; ten are allowed before the scene must be gone. The
    // count is checked again afterwards, to show that unloading does not announce the level twice.
    engine->TickFrames(10);
    EXPECT_EQ(SceneManager::GetSceneByName("Level_5"), nullptr);
    EXPECT_EQ(raised, 1);
    // The instance lives in the controller's scene and outlives the level scene; so does the
    // template, which can be instantiated again.
    ASSERT_TRUE(content);
    EXPECT_NE(content->gameObject()->GetComponentInChildren<FinishTriggerBehaviour>(true), nullptr);
    EXPECT_EQ(GameManager::LevelTemplate(), handedOver);
    EXPECT_NE(Instantiate(*GameManager::LevelTemplate(), container->transform()), nullptr);
}

TEST_F(LevelSceneTest, ABrokenLevelFileIsReportedAndAPlainLevelStandsIn) {
    std::vector<std::string> errors;
    // The sink keeps only error lines and writes to the local list by reference.
    Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    const auto root = std::filesystem::temp_directory_path() / "kestrel_broken_levels" / "assets";
    std::filesystem::create_directories(root / "levels");
    std::filesystem::create_directories(root / "config");
    // The stream is a temporary, so it is closed and its text written out at the end of this
    // statement, before the level is loaded. The JSON breaks off where a value is due.
    std::ofstream(root / "levels" / "Level_7.json") << "{\"number\": 7, \"length\": ";
    // The root changes only after setup, so the main scene has already started from the usual
    // assets.
    Assets::SetRoot(root);

    ASSERT_TRUE(Play("Level_7"));
    ASSERT_NE(handedOver, nullptr);
    // The replacement level keeps the name that was asked for, so the controller need not know
    // that the file failed. It also has a finish trigger, which means it can be completed.
    EXPECT_EQ(handedOver->name, "Level_7");
    ASSERT_TRUE(content);
    auto* finish = content->gameObject()->GetComponentInChildren<FinishTriggerBehaviour>(true);
    ASSERT_NE(finish, nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().rfind("assets/levels/Level_7.json: not valid JSON", 0), 0u) << errors.front();
    EXPECT_NE(errors.front().find("a plain level stands in"), std::string::npos);

    // A file that is missing altogether fares the same.
    raised = 0;
    // The announcement count was set back to 0 so that this call really waits for the second
    // level. No file was written for level 8, and its error is the latest in the list, behind
    // those of level 7.
    ASSERT_TRUE(Play("Level_8"));
    ASSERT_NE(handedOver, nullptr);
    EXPECT_EQ(handedOver->name, "Level_8");
    EXPECT_NE(errors.back().find("assets/levels/Level_8.json: cannot open the file"), std::string::npos);
}

TEST(LevelSceneWithoutGameTest, WithoutAGameManagerTheSceneOnlyUnloadsItself) {
    Engine engine(1);
    // This scene stays loaded throughout, which shows that the level scene unloads itself and
    // nothing else.
    engine.scenes().RegisterScene("Holder", 5, [](Scene&) { GameObject::Create("Holder"); });
    LevelScenes::Register(engine);
    SceneManager::LoadScene("Holder");
    engine.TickFrames(5);
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    SceneManager::LoadScene("Level_2", LoadSceneMode::Additive);
    // Twenty ticks cover the load, the error report and the unload; with no manager there is no
    // event to wait for.
    engine.TickFrames(20);
    // The sink refers to the local list, which is destroyed before the engine, so it is removed
    // while both still exist.
    Log::SetSink(nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Level_2"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("Holder"), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("level scene Level_2: no GameManager"), std::string::npos) << errors.front();
}

}  // namespace
}  // namespace kestrel
