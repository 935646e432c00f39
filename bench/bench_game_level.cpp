// Loading the largest classic level scene and instantiating its content: the level scene is
// loaded on top of an empty main scene, reads and checks its file, hands its template over
// through the bus, and the handler builds the content under a container, as the level
// controller does at every main-scene start. Goal: under 20 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/SettingsStore.h"
#include "game/configs/levels/ClassicLevels.h"
#include "game/configs/levels/LevelLayoutLoader.h"
#include "game/content/BootstrapScene.h"
#include "game/content/levels/LevelContent.h"
#include "game/content/levels/LevelScenes.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"

namespace kestrel {
namespace {

// The number of the level with the biggest file.
int LargestLevel() {
    // The error_code overload reports a missing file through `error` instead of throwing, so that
    // level is simply skipped. The strict comparison keeps the lowest number when sizes are equal,
    // and 1 comes back when no size could be read.
    int best = 1;
    std::uintmax_t size = 0;
    for (int n = 1; n <= ClassicLevels::kCount; ++n) {
        std::error_code error;
        const std::uintmax_t s = std::filesystem::file_size(LevelLayoutLoader::Path(n), error);
        if (!error && s > size) {
            size = s;
            best = n;
        }
    }
    return best;
}

// Fixture for both benchmarks. The event handler captures `this`, so the object must stay at its
// address until the destructor unsubscribes it.
struct Game {
    std::unique_ptr<Engine> engine;
    GameObject* container = nullptr;
    Transform* content = nullptr;
    int raised = 0;

    Game() {
        SettingsStore::Install(nullptr);
        engine = std::make_unique<Engine>(1);
        engine->scenes().RegisterScene("Main", GameManager::kMainSceneBuildIndex, [](Scene&) {});
        BootstrapScene::CreateGameManager();
        LevelScenes::Register(*engine);
        // Stops at the first frame on which the main scene is active, and after 900 frames at the
        // latest.
        for (int i = 0; i < 60 * 15; ++i) {
            const Scene* active = SceneManager::GetActiveScene();
            if (active != nullptr && active->buildIndex() == GameManager::kMainSceneBuildIndex) break;
            engine->TickFrames(1);
        }
        engine->scenes().loadFrames = 1;
        container = GameObject::Create("LevelContentContainer");
        // The build happens inside the event, so its cost lands in the timed part of the scene
        // benchmark. The template has to be set before the event is raised, because it is
        // dereferenced here.
        GameManager::Events().LevelSceneLoaded.Add(this, "bench", [this] {
            ++raised;
            content = Instantiate(*GameManager::LevelTemplate(), container->transform());
        });
    }
    ~Game() {
        // Unsubscribes with the owner and key used in the constructor while the engine still
        // exists; the settings store is reset only once the engine is gone.
        GameManager::Events().LevelSceneLoaded.Remove(this, "bench");
        engine.reset();
        SettingsStore::Install(nullptr);
    }
    // Nulling the pointer lets the caller's null check tell a fresh build from the previous one.
    // Both callers pause the timer around this, so the two frames are not measured.
    void Clear() {
        if (content != nullptr) Object::Destroy(content->gameObject());
        content = nullptr;
        engine->TickFrames(2);
    }
};

void BM_LoadLargestLevelScene(benchmark::State& state) {
    const int level = LargestLevel();
    const std::string name = ClassicLevels::SceneName(level);
    Game game;
    std::size_t objects = 0;
    for (auto _ : state) {
        // `raised` is never reset, so each iteration compares with its own snapshot: starting from
        // 2, the wait ends at 3 or after ten frames.
        const int before = game.raised;
        SceneManager::LoadScene(name, LoadSceneMode::Additive);
        for (int i = 0; i < 10 && game.raised == before; ++i) game.engine->TickFrames(1);
        if (game.raised == before || game.content == nullptr) {
            state.SkipWithError("the level scene did not hand its template over");
            break;
        }
        state.PauseTiming();
        // Has to come before Clear(), which nulls `content`. The counter reports the last
        // iteration's number.
        objects = game.content->gameObject()->GetComponentsInChildren<Transform>(true).size();
        game.Clear();
        state.ResumeTiming();
    }
    state.SetLabel(name);
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadLargestLevelScene)->Unit(benchmark::kMillisecond);

// The content build alone, from a template already made.
void BM_InstantiateLargestLevelContent(benchmark::State& state) {
    const int level = LargestLevel();
    Game game;
    auto loaded = LevelLayoutLoader::Load(level);
    if (!loaded) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    // The template is made once, outside the loop, which leaves only Instantiate in the timed
    // part.
    auto tmpl = LevelContent::MakeTemplate(std::make_shared<const LevelLayout>(std::move(loaded).value()));
    for (auto _ : state) {
        // Kept in `game.content` so that Clear() can destroy it; the event handler takes no part
        // here.
        game.content = Instantiate(*tmpl, game.container->transform());
        state.PauseTiming();
        game.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateLargestLevelContent)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrel
BENCHMARK_MAIN();
