// One Tick of a running classic level: the largest level's content shown, the level started and
// the character running with the joystick held forward, the whole main scene around it.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/driver/Driver.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/content/GameContent.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"

namespace kestrel {
namespace {

struct RunningLevel {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Driver> driver;
    GameBehaviour* game = nullptr;

    explicit RunningLevel(int level) {
        SettingsStore::Install(nullptr);
        Clock::Install(std::make_shared<FakeClock>(DateTime::FromCalendar(2026, 3, 1, 10, 0, 0), 0));
        engine = std::make_unique<Engine>(7);
        driver = std::make_unique<Driver>(*engine);
        Screen::SetSize(1080, 1920);
        GameContent::Register(*engine);
        SettingsStore::Current().SetInt("CurrentLevel", level);
        GameContent::Boot();
        driver->AdvanceUntil([] { return GameManager::IsGameStarted(); }, 60.0);
        driver->AdvanceFrames(10);
        GameObject* controller = GameObject::Find("LevelController");
        game = controller != nullptr ? controller->GetComponent<GameBehaviour>() : nullptr;
        if (game == nullptr || game->levelContent() == nullptr) return;
        // As when the fifth item is dressed: the walk-out shows the level and starts it.
        GameManager::Events().RaiseSuitEngaged();
        driver->AdvanceUntil([this] { return game->levelStarted(); }, 10.0);
        driver->HoldJoystick(Vec2(0.0f, 1.0f), 0.5);
    }
    ~RunningLevel() {
        driver.reset();
        engine.reset();
        Clock::Install(nullptr);
        SettingsStore::Install(nullptr);
    }
};

void BM_RunningLevelTick(benchmark::State& state) {
    RunningLevel level(static_cast<int>(state.range(0)));
    if (level.game == nullptr || level.game->levelContent() == nullptr || !level.game->levelStarted()) {
        state.SkipWithError("the level did not load or start");
        return;
    }
    const Vec3 from = level.game->Character()->transform()->position();
    for (auto _ : state) level.engine->Tick(1.0f / 60.0f);
    // How far the character ran while measured: a check that the level really was running.
    state.counters["metres_run"] = glm::distance(from, level.game->Character()->transform()->position());
}
// A fixed count keeps the character on the course (about 30 s of running).
BENCHMARK(BM_RunningLevelTick)->Arg(82)->Arg(1)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrel

BENCHMARK_MAIN();
