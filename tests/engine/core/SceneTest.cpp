/*
 * Registers three small scenes, each building one recorder object, and checks how loads and
 * unloads take effect as the engine ticks. Requests only queue work: objects appear, vanish and
 * log their callbacks during later ticks, so each test ticks before it looks. The scene-loaded
 * callback writes to the same log as the recorders, which lets one comparison cover the order of
 * both.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace kestrel::test {
namespace {

using Log = std::vector<std::string>;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        CallLog().clear();
        auto& scenes = engine.scenes();
        scenes.RegisterScene("Boot", 0, [](Scene&) { GameObject::Create("boot")->AddComponent<RecorderBehaviour>(); });
        scenes.RegisterScene("Main", 1, [](Scene&) { GameObject::Create("main")->AddComponent<RecorderBehaviour>(); });
        // Registered with -1 instead of a build index; the tests load this scene by name.
        scenes.RegisterScene("Level_1", -1,
                             [](Scene&) { GameObject::Create("level")->AddComponent<RecorderBehaviour>(); });
        scenes.AddSceneLoaded([](Scene& s, LoadSceneMode) { CallLog().push_back("sceneLoaded:" + s.name()); });
    }
    void TearDown() override { CallLog().clear(); }
    Engine engine{1};
};

// A load whose activation is held parks at 0.9 and keeps its place at the head of the queue. The
// additive load behind it stays at zero progress through ten frames, so a held load must be
// released before later ones can move.
TEST_F(SceneTest, HeldActivationStopsAtNinetyPercentAndBlocksTheQueue) {
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    auto later = SceneManager::LoadSceneAsync("Level_1", LoadSceneMode::Additive);
    engine.TickFrames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(later->isDone());
    EXPECT_EQ(later->progress(), 0.0f);
    EXPECT_EQ(GameObject::Find("main"), nullptr);

    // Everything but activation is already done, so a single tick completes the load.
    op->allowSceneActivation = true;
    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("main"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
    engine.TickFrames(4);
    EXPECT_TRUE(later->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");  // additive does not take over
}

TEST_F(SceneTest, SceneLoadedComesBetweenOnEnableAndStart) {
    SceneManager::LoadScene(1);
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(CallLog(),
              (Log{"main:Awake", "main:OnEnable", "sceneLoaded:Main", "main:Start", "main:Update", "main:LateUpdate"}));
}

// Being marked persistent is what saves boot. The loose object belongs to the scene being replaced
// and goes with it.
TEST_F(SceneTest, SingleLoadReplacesTheSceneButKeepsPersistentObjects) {
    SceneManager::LoadScene(0);
    engine.Tick(1.0f / 60.0f);
    GameObject* boot = GameObject::Find("boot");
    DontDestroyOnLoad(boot);
    GameObject* loose = GameObject::Create("loose");
    Ref<GameObject> looseRef = loose;
    SceneManager::LoadScene(1);
    engine.Tick(1.0f / 60.0f);
    EXPECT_FALSE(looseRef);
    EXPECT_EQ(GameObject::Find("boot"), boot);
    ASSERT_NE(GameObject::Find("main"), nullptr);
    // Clears the first load's lines, so that the first two entries for main below come from the
    // old object being torn down. That also shows it is gone before the new one logs its Awake.
    CallLog().clear();

    // A second load of the same scene builds it afresh.
    Ref<GameObject> firstMain = GameObject::Find("main");
    SceneManager::LoadScene(1);
    engine.Tick(1.0f / 60.0f);
    EXPECT_FALSE(firstMain);
    EXPECT_NE(GameObject::Find("main"), nullptr);
    EXPECT_EQ(Filter("main:")[0], "main:OnDisable");
    EXPECT_EQ(Filter("main:")[1], "main:OnDestroy");
    EXPECT_EQ(Filter("boot:OnDestroy").size(), 0u);
}

// An additive load raises the scene count to two and its objects belong to the new scene, so
// unloading that scene takes them along. Unloading the last remaining scene is refused with a null
// operation, so callers must check the result.
TEST_F(SceneTest, AdditiveLoadAndUnload) {
    SceneManager::LoadScene(1);
    engine.Tick(1.0f / 60.0f);
    auto load = SceneManager::LoadSceneAsync("Level_1", LoadSceneMode::Additive);
    engine.TickFrames(4);
    ASSERT_TRUE(load->isDone());
    Scene* level = SceneManager::GetSceneByName("Level_1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(engine.scenes().sceneCount(), 2);
    Ref<GameObject> levelObject = GameObject::Find("level");
    ASSERT_TRUE(levelObject);
    EXPECT_EQ(levelObject->scene(), level);

    auto unload = SceneManager::UnloadSceneAsync("Level_1");
    ASSERT_NE(unload, nullptr);
    engine.Tick(1.0f / 60.0f);
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(levelObject);
    EXPECT_EQ(engine.scenes().sceneCount(), 1);
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Main"), nullptr);  // the only scene stays
}

// An unknown index or name yields null instead of an operation; the ticks afterwards run the
// engine with nothing valid queued.
TEST_F(SceneTest, UnknownScenesAreReportedNotLoaded) {
    EXPECT_EQ(SceneManager::LoadSceneAsync(42), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Level_999"), nullptr);
    engine.TickFrames(3);
}

}  // namespace
}  // namespace kestrel::test
