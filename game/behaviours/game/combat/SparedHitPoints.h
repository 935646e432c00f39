#pragma once

#include <span>

#include "game/configs/GameMode.h"

namespace kestrel {

// The hit-counter values at which a unit of damage costs no suit piece. Early levels and the
// events modes forgive more often than later classic levels; PvP forgives nothing.
class SparedHitPoints {
public:
    // The table for the player's current level in `mode`: the first of level 1 to 5, level 6
    // to 15 or any events mode, and Battle from level 16 on. Empty in PvP.
    static std::span<const int> For(int currentLevel, GameMode mode);
    static bool Contains(std::span<const int> table, int hitPoints);
};

// While a character dashes in the events modes only every k-th hit gets through, k falling
// from 7 in the first wave (or stage) to 1 from the seventh on.
int HitsPerDamageWhileAttacking(int survivalWave);

}  // namespace kestrel
