#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace kestrel {

class Rng;

// Where the events arena brings a new enemy and how fast the enemies there shoot.
class ArenaSpawns {
public:
    // How many of the farthest spawn points the draw chooses from.
    static constexpr int kFarthestDrawn = 6;

    // Spawn point indices ordered by distance to the player, farthest first (ties keep their
    // order).
    static std::vector<std::size_t> FarthestFirst(const std::vector<Vec3>& points, Vec3 player);
    // One of the six farthest points, drawn uniformly (of all of them when there are fewer).
    // Returns points.size() for an arena without spawn points.
    static std::size_t Pick(const std::vector<Vec3>& points, Vec3 player, Rng& rng);
    // The least time between two shots of the enemies at a spot, by wave or stage:
    // 1.0 s in the first, 0.1 s more each, 1.4 s from the fifth on.
    static float ShotDelay(int waveOrStage);
};

}  // namespace kestrel
