/*
 * Keeps the grid and the strays in step with the colliders, so that a visit finds those around an
 * area. Rebuild stores each grid member's cells; NoteRefreshed later compares against them and
 * calls Stray for a collider that left. Setting dirty_ defers the work to the next RebuildIfDirty.
 */
#include "engine/physics/internal/Broadphase.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace kestrel::physics {

void Broadphase::SetCellSize(float value) {
    if (!std::isfinite(value) || value <= 0.0f) return;
    grid_.SetCellSize(value);
    dirty_ = true;
}

void Broadphase::Stray(Collider* c) {
    // Past a point, one rebuild is cheaper than visiting every stray at every query.
    if (strays_.size() >= 16 + registry_.gridMembers().size() / 8) {
        // With 80 grid members the limit is 16 + 80 / 8 = 26 strays; one more only asks for the
        // rebuild.
        dirty_ = true;
        return;
    }
    c->stray_ = true;
    strays_.push_back(c);
}

void Broadphase::Rebuild() {
    grid_.Clear();
    strays_.clear();
    strays_.reserve(16 + registry_.gridMembers().size() / 8);
    for (Collider* c : registry_.gridMembers()) {
        c->stray_ = false;
        if (!c->valid_) {
            // An empty range, last cell before first, marks a collider in no cell: NoteRefreshed
            // makes it stray once its shape becomes valid.
            c->gridX0_ = c->gridZ0_ = 0;
            c->gridX1_ = c->gridZ1_ = -1;
            continue;
        }
        const auto r = grid_.RangeOf(c->aabb_);
        c->gridX0_ = r.x0;
        c->gridZ0_ = r.z0;
        c->gridX1_ = r.x1;
        c->gridZ1_ = r.z1;
        grid_.Insert(c, r);
    }
    grid_.Build();
    dirty_ = false;
}

void Broadphase::IndexMovers() {
    moving_.SetCellSize(grid_.cellSize());
    movingTriggers_.SetCellSize(grid_.cellSize());
    moving_.Clear();
    movingTriggers_.Clear();
    auto add = [&](Collider* c) {
        // An unusable shape touches nothing.
        if (!c->valid_) return;
        const auto r = moving_.RangeOf(c->aabb_);
        moving_.Insert(c, r);
        if (c->isTrigger_) movingTriggers_.Insert(c, r);
    };
    for (Collider* m : registry_.movers()) add(m);
    for (Collider* s : strays_) add(s);
    moving_.Build();
    movingTriggers_.Build();
}

std::uint32_t Broadphase::NextStamp() {
    // After the counter wraps, an old stamp could equal a new one and hide its collider, so all
    // are reset and 0 is skipped.
    if (++stamp_ == 0) {
        for (Collider* c : registry_.colliders()) c->stamp_ = 0;
        stamp_ = 1;
    }
    return stamp_;
}

void Broadphase::GatherSolidsFor(const Collider& self, const Aabb& area, std::vector<Collider*>& out) {
    out.clear();
    const GameObject* own = self.gameObject();
    VisitNear(area, [&](Collider* c) {
        if (c == &self) return;
        // A collider that turns stray here was found through the grid; its stamp keeps the later
        // loop over strays_ from visiting it twice.
        if (c->Refresh()) NoteRefreshed(c);
        if (!c->valid_ || c->isTrigger_ || !c->aabb_.Overlaps(area)) return;
        if (registry_.IsIgnored(&self, c)) return;
        // The controller's own object and its children move with it.
        for (const GameObject* go = c->gameObject(); go != nullptr; go = go->parent()) {
            if (go == own) return;
        }
        out.push_back(c);
    });
}

}  // namespace kestrel::physics
