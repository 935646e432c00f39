#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/WorldShape.h"

namespace kestrel {
class Collider;
}

namespace kestrel::physics {

// A uniform grid over the ground plane (x and z) for the colliders that rarely move. Built in
// one pass from the colliders' bounds; a collider spanning too many cells goes into a short
// list that every query visits. Queries may report a collider more than once and may report
// colliders whose bounds miss the query box: callers filter.
class SpatialGrid {
public:
    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        bool operator==(const CellRange&) const = default;
    };

    float cellSize() const { return cellSize_; }
    // Sizes that are not positive and finite are ignored.
    void SetCellSize(float size);
    CellRange RangeOf(const Aabb& box) const;

    void Clear();
    void Insert(Collider* collider, const CellRange& range);
    void Build();

    template <class Visit>
    void Query(const Aabb& box, Visit&& visit) const;

private:
    static constexpr long kMaxCellsPerEntry = 64;
    static constexpr long kMaxCellsPerQuery = 4096;

    static long CellCount(const CellRange& r) {
        return static_cast<long>(r.x1 - r.x0 + 1) * static_cast<long>(r.z1 - r.z0 + 1);
    }
    std::uint32_t Bucket(int x, int z) const {
        const std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
        return h & mask_;
    }

    struct Pending {
        Collider* collider;
        CellRange range;
    };

    float cellSize_ = 4.0f;
    float inverseCell_ = 0.25f;
    std::vector<Pending> pending_;
    std::vector<Collider*> large_;
    std::vector<std::uint32_t> start_;
    std::vector<Collider*> entries_;
    std::uint32_t mask_ = 0;
    bool built_ = false;
};

template <class Visit>
void SpatialGrid::Query(const Aabb& box, Visit&& visit) const {
    for (Collider* c : large_) visit(c);
    if (!built_) return;
    const CellRange r = RangeOf(box);
    if (CellCount(r) > kMaxCellsPerQuery) {
        for (const Pending& p : pending_) {
            if (CellCount(p.range) <= kMaxCellsPerEntry) visit(p.collider);
        }
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x) {
        for (int z = r.z0; z <= r.z1; ++z) {
            const std::uint32_t b = Bucket(x, z);
            for (std::uint32_t i = start_[b]; i < start_[b + 1]; ++i) visit(entries_[i]);
        }
    }
}

}  // namespace kestrel::physics
