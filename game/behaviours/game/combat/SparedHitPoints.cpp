/*
 * Chooses a table of forgiving hit-counter values from the mode and level and looks counter values
 * up in it. A separate formula gives the number of hits per unit of damage during a dash.
 */
#include "game/behaviours/game/combat/SparedHitPoints.h"
#include "game/behaviours/modes/GameModeRules.h"

#include <algorithm>
#include <array>

namespace kestrel {
namespace {

constexpr std::array kFirstLevels = {97, 95, 93, 91, 89, 88, 86, 85, 84, 82, 81, 80, 79, 77, 76, 75, 73, 72, 71,
                                     70, 69, 68, 67, 66, 65, 63, 62, 61, 60, 59, 57, 56, 55, 54, 53, 52, 50};
constexpr std::array kEarlyLevelsAndEvents = {97, 95, 93, 91, 89, 88, 86, 85, 84, 82, 81, 80, 79, 77, 76, 75,
                                              72, 71, 69, 68, 67, 66, 65, 63, 62, 61, 59, 57, 56, 54, 53};
constexpr std::array kLaterLevels = {97, 94, 91, 88, 85, 82, 80, 78, 76, 72};

}  // namespace

// The spans view static arrays, so they stay valid after the call. The order of the tests matters:
// an event at level 3 still gets the first table.
std::span<const int> SparedHitPoints::For(int currentLevel, GameMode mode) {
    const GameModeRules& rules = RulesOf(mode);
    if (!rules.sparesHits) return {};
    if (currentLevel <= 5) return kFirstLevels;
    if (currentLevel <= 15 || rules.IsEvent()) return kEarlyLevelsAndEvents;
    return kLaterLevels;
}

bool SparedHitPoints::Contains(std::span<const int> table, int hitPoints) {
    return std::find(table.begin(), table.end(), hitPoints) != table.end();
}

// Wave 5 gives 8 - 5 = 3; wave 9 gives -1, raised to 1, so the result is never zero.
int HitsPerDamageWhileAttacking(int survivalWave) { return std::clamp(8 - survivalWave, 1, 7); }

}  // namespace kestrel
