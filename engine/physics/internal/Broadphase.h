#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/ColliderRegistry.h"
#include "engine/physics/internal/SpatialGrid.h"

namespace kestrel::physics {

// Finds the colliders near an area: the grid holds the colliders that rarely move, and the
// few movers are visited always. A grid collider that left its cells (a projectile, a range
// that follows its owner) becomes a stray, visited always as well, until the grid is rebuilt:
// when the lists change or the strays grow too many. A collider moved between syncs is still
// found while it stays within its old cells.
class Broadphase {
public:
    explicit Broadphase(ColliderRegistry& registry) : registry_(registry) {}
    Broadphase(const Broadphase&) = delete;
    Broadphase& operator=(const Broadphase&) = delete;

    float cellSize() const { return grid_.cellSize(); }
    void SetCellSize(float value);
    // The grid no longer matches: rebuild it at the next sync.
    void Invalidate() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    void RebuildIfDirty() {
        if (dirty_) Rebuild();
    }
    // A collider's shape changed: it strays when it left its cells.
    void NoteRefreshed(Collider* c) {
        if (!c->inGrid_ || c->stray_ || dirty_) return;
        if (!c->valid_) {
            if (c->gridX1_ >= c->gridX0_) Stray(c);
            return;
        }
        const auto r = grid_.RangeOf(c->aabb_);
        if (r.x0 != c->gridX0_ || r.z0 != c->gridZ0_ || r.x1 != c->gridX1_ || r.z1 != c->gridZ1_) Stray(c);
    }

    // Every collider that may touch `area`, each once; callers test the bounds themselves.
    template <class Visit>
    void VisitNear(const Aabb& area, Visit&& visit);

    // For a pass over many areas while no collider moves (the trigger pass after a step, when
    // every bound is fresh): the movers and strays go into small grids of their own, so each
    // area visits only those near it instead of all of them.
    void IndexMovers();
    // As VisitNear, after IndexMovers; with `triggersOnly`, the movers and strays that are not
    // triggers are passed over (the main grid's colliders are all visited still).
    template <class Visit>
    void VisitNearIndexed(const Aabb& area, Visit&& visit, bool triggersOnly);
    // Solid colliders near `self` that a controller move may run into.
    void GatherSolidsFor(const Collider& self, const Aabb& area, std::vector<Collider*>& out);

private:
    void Stray(Collider* c);
    void Rebuild();
    std::uint32_t NextStamp();

    ColliderRegistry& registry_;
    SpatialGrid grid_;
    std::vector<Collider*> strays_;
    // What IndexMovers made: every mover and stray, and the triggers among them.
    SpatialGrid moving_;
    SpatialGrid movingTriggers_;
    std::uint32_t stamp_ = 0;
    bool dirty_ = true;
};

template <class Visit>
void Broadphase::VisitNear(const Aabb& area, Visit&& visit) {
    const std::uint32_t stamp = NextStamp();
    auto once = [&](Collider* c) {
        if (c->stamp_ == stamp) return;
        c->stamp_ = stamp;
        visit(c);
    };
    grid_.Query(area, once);
    for (Collider* m : registry_.movers()) once(m);
    for (Collider* s : strays_) once(s);
}

template <class Visit>
void Broadphase::VisitNearIndexed(const Aabb& area, Visit&& visit, bool triggersOnly) {
    const std::uint32_t stamp = NextStamp();
    auto once = [&](Collider* c) {
        if (c->stamp_ == stamp) return;
        c->stamp_ = stamp;
        visit(c);
    };
    grid_.Query(area, once);
    (triggersOnly ? movingTriggers_ : moving_).Query(area, once);
}

}  // namespace kestrel::physics
