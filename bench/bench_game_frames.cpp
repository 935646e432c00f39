// Real frames of the game, measured one Tick at a time with the heap allocations each makes:
// a classic level run to its finish by the autopilot's steering with a finger held on the
// joystick (the main scene's whole UI around it), the lobby waiting for a player, the boss
// fight tapped through, and the result screen counting up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/driver/Driver.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/LevelPilot.h"
#include "game/behaviours/GameBehaviour.h"
#include "game/behaviours/game/CharacterBehaviour.h"
#include "game/behaviours/game/level/BossRobotBehaviour.h"
#include "game/behaviours/game/level/CharacterRobotBehaviour.h"
#include "game/content/GameContent.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameManager.h"

KESTREL_COUNT_ALLOCATIONS()

namespace kestrel {
namespace {

using bench::Game;
using bench::kFrame;

// Times single ticks and counts what they allocate.
struct FrameMeter {
    // Only the ticks a benchmark reports print their allocations under KESTREL_TRACE_ALLOCATIONS.
    bool traced = true;
    double seconds = 0.0;
    std::size_t allocations = 0;
    std::int64_t ticks = 0;
    std::int64_t allocatingTicks = 0;
    std::size_t awakeBodies = 0;

    std::size_t lastMade = 0;
    double lastSeconds = 0.0;

    void Tick(Engine& engine) {
        if (auto* fake = dynamic_cast<FakeClock*>(&Clock::Current())) fake->Advance(TimeSpan::FromSeconds(kFrame));
        const std::size_t before = bench::AllocationCount().load();
        bench::TraceAllocations() = traced && bench::TraceRequested();
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(kFrame);
        const auto end = std::chrono::steady_clock::now();
        bench::TraceAllocations() = false;
        const std::size_t made = bench::AllocationCount().load() - before;
        lastMade = made;
        lastSeconds = std::chrono::duration<double>(end - start).count();
        seconds += lastSeconds;
        allocations += made;
        allocatingTicks += made != 0 ? 1 : 0;
        awakeBodies += engine.Module<PhysicsWorld>().awakeBodyCount();
        ++ticks;
    }
    // Hands the tick just measured to `other` (a tick that belongs to another part of the game).
    void MoveLastTickTo(FrameMeter& other) {
        seconds -= lastSeconds;
        allocations -= lastMade;
        allocatingTicks -= lastMade != 0 ? 1 : 0;
        --ticks;
        other.seconds += lastSeconds;
        other.allocations += lastMade;
        other.allocatingTicks += lastMade != 0 ? 1 : 0;
        ++other.ticks;
    }
    // The benchmark's time is the mean tick.
    void Report(benchmark::State& state) const {
        const double n = ticks > 0 ? static_cast<double>(ticks) : 1.0;
        state.SetIterationTime(seconds / n);
        state.counters["ticks"] = static_cast<double>(ticks);
        state.counters["allocs_per_tick"] = static_cast<double>(allocations) / n;
        state.counters["allocating_ticks"] = static_cast<double>(allocatingTicks);
        state.counters["awake_bodies"] = static_cast<double>(awakeBodies) / n;
    }
};

// A classic level from its start to the finish line.
void BM_RunningLevelFrames(benchmark::State& state) {
    for (auto _ : state) {
        Game g(static_cast<int>(state.range(0)));
        if (!g.StartLevel() || g.character() == nullptr) {
            state.SkipWithError("the level did not load or start");
            return;
        }
        LevelPilot pilot;
        pilot.Survey(*g.game);
        // A second of running first: the start of the level settles (first pools and buffers).
        FrameMeter warmup{false}, meter;
        for (int i = 0; i < 60; ++i) {
            g.Steer(pilot.Decide(*g.character()));
            warmup.Tick(*g.engine);
        }
        const Vec3 from = g.character()->transform()->position();
        const float finishZ = g.game->finishLinePosition().z;
        for (int i = 0; i < 60 * 120; ++i) {
            CharacterBehaviour* c = g.character();
            if (c == nullptr || c->IsDead() || c->levelCompleted()) break;
            g.Steer(pilot.Decide(*c));
            meter.Tick(*g.engine);
        }
        meter.Report(state);
        const CharacterBehaviour* c = g.character();
        state.counters["metres_run"] = c ? glm::distance(from, c->transform()->position()) : 0.0;
        state.counters["metres_to_finish"] = c ? finishZ - c->transform()->position().z : 0.0;
        state.counters["finished"] = c && c->levelCompleted() ? 1.0 : 0.0;
    }
}
BENCHMARK(BM_RunningLevelFrames)->Arg(82)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The lobby, ten seconds of it with nobody touching it.
void BM_LobbyFrames(benchmark::State& state) {
    for (auto _ : state) {
        Game g(1);
        if (g.game == nullptr) {
            state.SkipWithError("the lobby did not load");
            return;
        }
        FrameMeter warmup{false}, meter;
        for (int i = 0; i < 180; ++i) warmup.Tick(*g.engine);
        for (int i = 0; i < 600; ++i) meter.Tick(*g.engine);
        meter.Report(state);
    }
}
BENCHMARK(BM_LobbyFrames)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The boss fight of the first level (the robot one piece short of complete), from the finish line through
// the unloading, the arena's start and the fight, the robot striking whenever it stands ready; the tick
// of the boss's fall is reported on its own (fall_tick_*); then five seconds of the result screen once it
// has settled.
void BM_BossFightFrames(benchmark::State& state) {
    for (auto _ : state) {
        Game g(1, 0.9f);
        if (!g.StartLevel() || g.character() == nullptr) {
            state.SkipWithError("the level did not load or start");
            return;
        }
        LevelPilot pilot;
        pilot.Survey(*g.game);
        FrameMeter run{false}, fight, fall, warmup{false}, result;
        for (int i = 0; i < 60 * 120; ++i) {
            CharacterBehaviour* c = g.character();
            if (c == nullptr || c->IsDead() || c->levelCompleted()) break;
            g.Steer(pilot.Decide(*c));
            run.Tick(*g.engine);
        }
        g.Lift();
        if (g.character() == nullptr || !g.character()->levelCompleted()) {
            state.SkipWithError("the character did not reach the finish");
            return;
        }
        CharacterRobotBehaviour* robot = nullptr;
        BossRobotBehaviour* boss = nullptr;
        for (int i = 0; i < 60 * 30 && (robot == nullptr || boss == nullptr); ++i) {
            run.Tick(*g.engine);
            GameObject* content = g.game->levelContent();
            robot = content ? content->GetComponentInChildren<CharacterRobotBehaviour>() : nullptr;
            boss = content ? content->GetComponentInChildren<BossRobotBehaviour>() : nullptr;
        }
        if (robot == nullptr || boss == nullptr) {
            state.SkipWithError("no boss fight");
            return;
        }
        for (int i = 0; i < 60 * 120 && !robot->IsDead && !boss->IsDead; ++i) {
            const Animator* animator = robot->GetAnimator();
            if (g.fingerDown || (animator != nullptr && animator->IsInState("IdleFight"))) g.Tap();
            fight.Tick(*g.engine);
            // The blow that fells the boss also books the won level (the profile, the missions'
            // progress), as the result of a classic level is booked after its run: counted apart.
            if (boss->IsDead) fight.MoveLastTickTo(fall);
        }
        g.Lift();
        fight.Report(state);
        state.counters["boss_down"] = boss->IsDead ? 1.0 : 0.0;
        state.counters["fall_tick_us"] = fall.seconds * 1e6;
        state.counters["fall_tick_allocs"] = static_cast<double>(fall.allocations);
        // Until the result screen shows, and a second more while it settles.
        const Autopilot watcher(*g.driver);
        for (int i = 0; i < 60 * 20 && !watcher.AtResult(); ++i) warmup.Tick(*g.engine);
        if (!watcher.AtResult()) {
            state.SkipWithError("no result screen");
            return;
        }
        for (int i = 0; i < 60; ++i) warmup.Tick(*g.engine);
        for (int i = 0; i < 300; ++i) result.Tick(*g.engine);
        state.counters["result_us_per_tick"] = result.seconds * 1e6 / static_cast<double>(result.ticks);
        state.counters["result_allocs_per_tick"] = static_cast<double>(result.allocations) /
                                                   static_cast<double>(result.ticks);
    }
}
BENCHMARK(BM_BossFightFrames)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Headless autoplay from a fresh profile: the autopilot plays the first ten levels, lobby,
// dressing, run, fight and result screens, as `kestrel --autoplay 10` does.
void BM_Autoplay(benchmark::State& state) {
    for (auto _ : state) {
        Game g(1);
        Autopilot autopilot(*g.driver);
        const int firstFrame = Time::frameCount();
        const auto start = std::chrono::steady_clock::now();
        int won = 0;
        for (int n = 0; n < 10; ++n) {
            if (!autopilot.PlayUntilResult()) {
                state.SkipWithError("the autopilot stalled");
                return;
            }
            won += autopilot.games().back().won ? 1 : 0;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const int ticks = Time::frameCount() - firstFrame;
        state.SetIterationTime(seconds / ticks);
        state.counters["ticks"] = ticks;
        state.counters["ticks_per_second"] = ticks / seconds;
        state.counters["won"] = won;
    }
}
BENCHMARK(BM_Autoplay)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrel

BENCHMARK_MAIN();
