// One physics step of a level-sized scene: 400 static colliders, 60 character controllers
// walking about, 40 dynamic bodies tumbling and 100 trigger volumes; and the heap allocations
// such a steady-state step makes. Goal (release): one step within 0.5 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

KESTREL_COUNT_ALLOCATIONS()

namespace kestrel {
namespace {

// In seconds, so 50 steps make one simulated second.
constexpr float kStep = 0.02f;

// A 40 m wide, 200 m long track.
struct LevelScene {
    // Must stay declared above `world`, whose initialiser uses it: members are initialised in
    // declaration order.
    Engine engine{1};
    PhysicsWorld& world = engine.Module<PhysicsWorld>();
    std::vector<CharacterController*> walkers;
    std::vector<Vec3> headings;
    std::vector<Rigidbody*> bodies;
    // The fixed seed makes runs of one build draw the same layout. Adding or reordering draws in
    // the constructor moves everything placed afterwards, so timings are then no longer
    // comparable.
    std::mt19937 rng{5};
    int frame = 0;

    LevelScene() {
        // Positions stay inside the track: the borders' inner faces are at x = -20 and 20, and the
        // floor runs from z = 0 to 200.
        std::uniform_real_distribution<float> x(-19.0f, 19.0f);
        std::uniform_real_distribution<float> z(1.0f, 199.0f);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        auto place = [&](const char* name, const Vec3& p) {
            GameObject* go = GameObject::Create(name);
            go->transform()->SetPosition(p);
            return go;
        };
        // Static: the floor in ten pieces, side borders, then walls, pillars and props.
        for (int i = 0; i < 10; ++i) {
            // Centres at z = 10, 30 and so on to 190 with a length of 20 leave no gaps, and a
            // height of 1 centred at -0.5 puts the walking surface at y = 0.
            place("floor", Vec3(0, -0.5f, 10.0f + 20.0f * i))->AddComponent<BoxCollider>()->SetSize(Vec3(40, 1, 20));
        }
        for (const float side : {-20.5f, 20.5f}) {
            place("border", Vec3(side, 1, 100))->AddComponent<BoxCollider>()->SetSize(Vec3(1, 2, 200));
        }
        // Starts at 12 because ten floor pieces and two borders already exist, which brings the
        // static colliders to exactly 400.
        for (int i = 12; i < 400; ++i) {
            GameObject* go = place("prop", Vec3(x(rng), 0.5f, z(rng)));
            switch (i % 3) {
                case 0: {
                    auto* box = go->AddComponent<BoxCollider>();
                    box->SetSize(Vec3(0.5f + 2.0f * unit(rng), 1.0f, 0.5f + 2.0f * unit(rng)));
                    go->transform()->SetEulerAngles(Vec3(0, 360.0f * unit(rng), 0));
                    break;
                }
                case 1: go->AddComponent<SphereCollider>()->SetRadius(0.3f + 0.5f * unit(rng)); break;
                default: go->AddComponent<CapsuleCollider>()->SetRadius(0.3f); break;
            }
        }
        for (int i = 0; i < 100; ++i) {
            auto* trigger = place("coin", Vec3(x(rng), 0.6f, z(rng)))->AddComponent<SphereCollider>();
            trigger->SetRadius(0.4f);
            trigger->SetIsTrigger(true);
        }
        for (int i = 0; i < 60; ++i) {
            walkers.push_back(place("walker", Vec3(x(rng), 1.1f, z(rng)))->AddComponent<CharacterController>());
            // Each component lies between -0.5 and 0.5, so after the 0.25 factor in MoveWalkers()
            // a walker covers at most 0.125 m a frame along each axis.
            headings.push_back(Vec3(unit(rng) - 0.5f, 0, unit(rng) - 0.5f));
        }
        for (int i = 0; i < 40; ++i) {
            // Dropped from heights between 1 and 4 m, half boxes and half spheres, and left to
            // settle during the warm-up frames below.
            GameObject* go = place("block", Vec3(x(rng), 1.0f + 3.0f * unit(rng), z(rng)));
            if (i % 2 == 0) {
                go->AddComponent<BoxCollider>()->SetMaterial(PhysicsMaterial{0.6f, 0.4f});
            } else {
                go->AddComponent<SphereCollider>()->SetMaterial(PhysicsMaterial{0.3f, 0.6f});
            }
            bodies.push_back(go->AddComponent<Rigidbody>());
        }
        // Let everything land and the buffers reach their working size.
        for (int i = 0; i < 200; ++i) Frame();
    }

    void MoveWalkers() {
        // A turn maps (x, z) to (z, -x), a quarter circle. The offset of 7 per walker spreads the
        // turns over different frames: walker 0 turns at frames 0 and 90, walker 1 at frame 83.
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            // Turn now and then, as players and bots do.
            if ((frame + static_cast<int>(i) * 7) % 90 == 0) headings[i] = Vec3(headings[i].z, 0, -headings[i].x);
            walkers[i]->Move(headings[i] * 0.25f);
            // The grounded state is read after the horizontal move, so a walker makes one or two
            // moves a frame depending on whether it touches the ground.
            if (!walkers[i]->isGrounded()) walkers[i]->Move(Vec3(0, -0.02f, 0));
        }
        // Kick a block every few steps so some bodies are always flying.
        if (frame % 5 == 0) {
            // Goes through the 40 bodies in turn, each kicked once in 200 frames: body 0 at frame
            // 0, body 1 at frame 5, body 0 again at frame 200. The 200 warm-up frames thus kick
            // every body once.
            Rigidbody* b = bodies[static_cast<std::size_t>(frame / 5) % bodies.size()];
            b->SetVelocity(Vec3(4, 6, 3));
            b->SetAngularVelocity(Vec3(1, 3, 2));
        }
        // Advanced here and not in Frame(), so turns and kicks also go on in the benchmark that
        // calls MoveWalkers() directly.
        ++frame;
    }

    void Frame() {
        MoveWalkers();
        world.Step(kStep);
    }
};

void CountAllocations(benchmark::State& state, std::size_t allocations, std::int64_t steps) {
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocations) /
                                                           static_cast<double>(steps));
    // Judged on the total, not the average: a single allocation in 1000 steps shows as 0.001 and
    // still fails the run.
    if (allocations != 0) state.SkipWithError("a steady-state physics step allocated memory");
}

void BM_PhysicsStep(benchmark::State& state) {
    // Built before the loop, so the setup and its 200 warm-up frames are not timed.
    LevelScene scene;
    std::size_t allocations = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.MoveWalkers();
        state.ResumeTiming();
        // The counter is a running total, so the difference around Step() is taken. Allocations
        // made by MoveWalkers() fall outside it and do not count against the step.
        const std::size_t before = bench::AllocationCount().load();
        scene.world.Step(kStep);
        allocations += bench::AllocationCount().load() - before;
        ++steps;
    }
    CountAllocations(state, allocations, steps);
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The controllers' 60 moves and the step together, as a frame with one fixed step runs them.
void BM_PhysicsMovesAndStep(benchmark::State& state) {
    LevelScene scene;
    std::size_t allocations = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        const std::size_t before = bench::AllocationCount().load();
        // Here the moves are inside both the timing and the counted span, so an allocation in a
        // controller move fails this benchmark but not the one above.
        scene.Frame();
        allocations += bench::AllocationCount().load() - before;
        ++steps;
    }
    CountAllocations(state, allocations, steps);
}
BENCHMARK(BM_PhysicsMovesAndStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrel

BENCHMARK_MAIN();
