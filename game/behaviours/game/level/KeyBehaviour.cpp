/*
 * Sets the key turning about its own Y axis at Start.
 */
#include "game/behaviours/game/level/KeyBehaviour.h"

#include "game/behaviours/game/level/LevelSpin.h"

namespace kestrel {

void KeyBehaviour::Start() { LevelSpin::AboutLocalY(transform(), kSpinSeconds); }

}  // namespace kestrel
