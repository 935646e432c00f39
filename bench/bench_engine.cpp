// One engine Tick of a scene with 5,000 active behaviours doing trivial work and 2,000
// running tweens, and the heap allocations such a steady-state Tick makes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

KESTREL_COUNT_ALLOCATIONS()

namespace kestrel {
namespace {

class Spinner : public Behaviour {
public:
    float angle = 0;
    void Update() override { angle += Time::deltaTime() * 90.0f; }
};

struct Scene5000 {
    Engine engine{1};
    Scene5000() {
        for (int i = 0; i < 5000; ++i) {
            GameObject* go = GameObject::Create("b");
            go->AddComponent<Spinner>();
            if (i < 2000) {
                // Endless loops, so no tween is created or ends while measuring.
                Tweens::Move(go->transform(), Vec3(i * 0.01f, 1, 2), 1.0f + (i % 7) * 0.1f)
                    .SetLoops(-1, LoopType::Yoyo);
            }
        }
        engine.TickFrames(3);
    }
};

void BM_EngineTick(benchmark::State& state) {
    Scene5000 scene;
    std::size_t allocations = 0;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const std::size_t before = bench::AllocationCount().load();
        scene.engine.Tick(1.0f / 60.0f);
        allocations += bench::AllocationCount().load() - before;
        ++ticks;
    }
    state.counters["allocs_per_tick"] = benchmark::Counter(static_cast<double>(allocations) /
                                                           static_cast<double>(ticks));
    if (allocations != 0) state.SkipWithError("a steady-state tick allocated memory");
}
BENCHMARK(BM_EngineTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrel

BENCHMARK_MAIN();
