/*
 * Ranks spawn point indices by distance from the player and draws among the leading ones, and
 * turns a wave or stage number into the enemies' shot delay.
 */
#include "game/behaviours/modes/events/ArenaSpawns.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Random.h"

namespace kestrel {

std::vector<std::size_t> ArenaSpawns::FarthestFirst(const std::vector<Vec3>& points, Vec3 player) {
    std::vector<std::size_t> order(points.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return glm::distance(points[a], player) > glm::distance(points[b], player);
    });
    return order;
}

std::size_t ArenaSpawns::Pick(const std::vector<Vec3>& points, Vec3 player, Rng& rng) {
    if (points.empty()) return points.size();
    const std::vector<std::size_t> order = FarthestFirst(points, player);
    const int drawn = std::min(kFarthestDrawn, static_cast<int>(order.size()));
    // Range leaves out its upper bound, so the index stays inside the list: with four points drawn
    // is 4 and the result is 0 to 3.
    return order[static_cast<std::size_t>(rng.Range(0, drawn))];
}

float ArenaSpawns::ShotDelay(int waveOrStage) {
    return static_cast<float>(std::clamp(waveOrStage, 1, 5) - 1) * 0.1f + 1.0f;
}

}  // namespace kestrel
