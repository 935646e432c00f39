/*
 * Passes whatever enters to TrapBehaviour's static Hurt, keeping no state itself.
 */
#include "game/behaviours/game/level/HazardBehaviour.h"

#include "game/behaviours/game/level/TrapBehaviour.h"

namespace kestrel {

void HazardBehaviour::OnTriggerEnter(Collider* other) { TrapBehaviour::Hurt(other); }

}  // namespace kestrel
