/*
 * Buckets colliders by hashed ground cell in two phases. Insert only queues a collider with its
 * cell range, or puts it in the large list; Build then counting-sorts the queue into one flat
 * array, where start_[b] to start_[b + 1] bounds bucket b. After Clear, queries see the large list
 * alone until Build runs again.
 */
#include "engine/physics/internal/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace kestrel::physics {

namespace {
// Keeps cell indices well inside int range whatever the coordinates.
int CellIndex(float v, float inverseCell) {
    const float c = std::floor(v * inverseCell);
    // The negated test also catches NaN, whose cast to int would be undefined.
    if (!(c > -1e6f)) return -1000000;
    if (!(c < 1e6f)) return 1000000;
    return static_cast<int>(c);
}
}  // namespace

void SpatialGrid::SetCellSize(float size) {
    if (!std::isfinite(size) || size <= 0.0f) return;
    cellSize_ = size;
    inverseCell_ = 1.0f / size;
}

SpatialGrid::CellRange SpatialGrid::RangeOf(const Aabb& box) const {
    return {CellIndex(box.min.x, inverseCell_), CellIndex(box.min.z, inverseCell_), CellIndex(box.max.x, inverseCell_),
            CellIndex(box.max.z, inverseCell_)};
}

void SpatialGrid::Clear() {
    pending_.clear();
    large_.clear();
    entries_.clear();
    built_ = false;
}

void SpatialGrid::Insert(Collider* collider, const CellRange& range) {
    if (CellCount(range) > kMaxCellsPerEntry) {
        large_.push_back(collider);
        return;
    }
    pending_.push_back({collider, range});
}

void SpatialGrid::Build() {
    std::size_t total = 0;
    for (const Pending& p : pending_) total += static_cast<std::size_t>(CellCount(p.range));
    // A power of two lets mask_ stand in for a modulo; 100 entries give 256 buckets.
    std::uint32_t buckets = 64;
    while (buckets < 2 * total && buckets < (1u << 20)) buckets <<= 1;
    mask_ = buckets - 1;
    start_.assign(buckets + 1, 0);
    for (const Pending& p : pending_) {
        for (int x = p.range.x0; x <= p.range.x1; ++x) {
            // Counting one slot up makes the running sum below yield each bucket's start.
            for (int z = p.range.z0; z <= p.range.z1; ++z) ++start_[Bucket(x, z) + 1];
        }
    }
    for (std::uint32_t b = 0; b < buckets; ++b) start_[b + 1] += start_[b];
    entries_.resize(total);
    // Fill with a moving cursor per bucket, then restore the starts.
    for (const Pending& p : pending_) {
        for (int x = p.range.x0; x <= p.range.x1; ++x) {
            for (int z = p.range.z0; z <= p.range.z1; ++z) entries_[start_[Bucket(x, z)]++] = p.collider;
        }
    }
    // Each cursor now stands at its bucket's end, which is the next one's start: starts 0, 2, 2, 5
    // have become 2, 2, 5, 5.
    for (std::uint32_t b = buckets; b > 0; --b) start_[b] = start_[b - 1];
    start_[0] = 0;
    built_ = true;
}

}  // namespace kestrel::physics
