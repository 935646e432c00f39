/*
 * Starts the spin once and leaves the turning to LevelSpin.
 */
#include "game/behaviours/game/level/WrenchBehaviour.h"

#include "game/behaviours/game/level/LevelSpin.h"

namespace kestrel {

void WrenchBehaviour::Start() { LevelSpin::AboutLocalY(transform(), kSpinSeconds); }

}  // namespace kestrel
