/*
 * Starts one linear tween that carries the water piece 8 units along x in 60 seconds.
 */
#include "game/behaviours/game/scenery/BgWaterBehaviour.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace kestrel {

void BgWaterBehaviour::Start() {
    Transform* t = transform();
    Tweens::MoveX(t, t->position().x + kDriftDistance, kDriftSeconds).SetEase(Ease::Linear);
}

}  // namespace kestrel
