#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/WorldShape.h"

namespace kestrel {
class Collider;
class Rigidbody;
}  // namespace kestrel

namespace kestrel::physics {

class Broadphase;
class ColliderRegistry;

// Puts resting bodies to sleep and wakes them again. The awake dynamic bodies that touch each
// other in a step form islands; an island whose bodies have all stayed nearly still (they moved
// and turned only a little in each step) for a quiet time falls asleep as one, so a stack
// sleeps together, and a sleeping body costs no integration and no contacts. A body touching
// something that moves by itself (a controller, a moving kinematic body) stays awake.
//
// Waking spreads the same way: a body woken by game code or by a contact wakes the sleepers
// touching it, and so on, so the stack wakes together. Something solid that moves, appears or
// leaves beside sleepers wakes them too, so nothing is left hanging or pushed through; a
// controller is the exception, as it stops at its skin and never pushes a body.
class SleepIslands {
public:
    // A body moving slower than these is nearly still (metres and radians per second)...
    static constexpr float kLinearSpeed = 0.12f;
    static constexpr float kAngularSpeed = 0.2f;
    // ...and falls asleep after this long so, with its island.
    static constexpr float kQuietTime = 0.5f;
    // Sleepers this close to a waking body or a moving collider wake with it.
    static constexpr float kTouchMargin = 0.05f;

    SleepIslands(ColliderRegistry& registry, Broadphase& broadphase) : registry_(registry), broadphase_(broadphase) {}
    SleepIslands(const SleepIslands&) = delete;
    SleepIslands& operator=(const SleepIslands&) = delete;

    // Before the sync's wake-up: a collider's bounds as the sync found them. When a solid
    // collider that the solver does not move changed place since the last sync, the sleepers
    // at its old and new place wake; a sleeping body moved by game code wakes itself.
    void NoteSynced(Collider& c);
    // The solver moved the collider's body: what the next sync sees is the solver's doing.
    static void NoteSolverMoved(Collider& c);
    // A solid collider leaves the world: what rested on it or beside it wakes.
    void NoteVacated(const Collider& c);
    // Wakes the sleepers around the noted places and next to the bodies woken since the last
    // call (spreading through everything they touch); true when any body woke.
    bool WakePending();

    // The registry's lists changed: size the buffers for them.
    void Reserve(std::size_t bodyCount);

    // A step's islands: the awake bodies the solver moves, numbered from 0 in the order added.
    void BeginStep() { bodies_.clear(); }
    void Add(Rigidbody* body);
    // The two bodies touched in the step.
    void Link(std::uint32_t a, std::uint32_t b) { parent_[Root(a)] = Root(b); }
    // The body touches something that moves by itself and must not fall asleep.
    void Hold(std::uint32_t a) { held_[a] = 1; }
    // How fast the body moved and turned over the step (what it travelled over the step's time:
    // a resting stack keeps some velocity that its contacts take away again at every step).
    void NoteMotion(std::uint32_t a, float speed, float turnRate);
    // After the step: the quiet islands fall asleep.
    void FallAsleep(float dt);

private:
    std::uint32_t Root(std::uint32_t a);
    // Wakes the body (the one it is welded to); true when it was asleep.
    bool Wake(Rigidbody* body);
    void WakeTouching(const Aabb& area);
    // Welded bodies sleep and wake with the body that carries them.
    void MatchWelded();

    ColliderRegistry& registry_;
    Broadphase& broadphase_;

    std::vector<Aabb> vacated_;
    std::vector<Rigidbody*> waking_;
    std::vector<Rigidbody*> bodies_;
    std::vector<std::uint32_t> parent_;
    std::vector<std::uint8_t> held_;
    std::vector<std::uint8_t> still_;
    std::vector<float> islandQuiet_;
};

}  // namespace kestrel::physics
