#pragma once

#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/Broadphase.h"
#include "engine/physics/internal/ColliderRegistry.h"
#include "engine/physics/internal/ContactEvents.h"
#include "engine/physics/internal/ControllerMove.h"
#include "engine/physics/internal/SceneQueries.h"
#include "engine/physics/internal/SleepIslands.h"
#include "engine/physics/internal/Solver.h"

namespace kestrel {

// What the world is made of; PhysicsWorld runs them in order.
struct PhysicsWorld::Parts {
    explicit Parts(PhysicsWorld& world)
        : registry(world),
          broadphase(registry),
          queries(registry, broadphase),
          events(world, registry, broadphase),
          islands(registry, broadphase),
          solver(registry, broadphase, events, islands) {}

    physics::ColliderRegistry registry;
    physics::Broadphase broadphase;
    physics::SceneQueries queries;
    physics::ContactEvents events;
    physics::SleepIslands islands;
    physics::Solver solver;
    // Reused by every controller move, so moves do not allocate.
    physics::ControllerScratch controllerScratch;
};

}  // namespace kestrel
