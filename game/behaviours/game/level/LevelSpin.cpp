/*
 * Starts linear, endlessly looping rotation tweens on a given transform; a null transform is
 * ignored.
 */
#include "game/behaviours/game/level/LevelSpin.h"

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace kestrel {

void LevelSpin::AboutLocalY(Transform* transform, float seconds) {
    if (transform == nullptr) return;
    // The 360 degrees are added to the current pose; as an absolute target they would equal a zero
    // start.
    Tweens::LocalRotate(transform, Vec3(0.0f, 360.0f, 0.0f), seconds, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
}

void LevelSpin::AboutWorldAxes(Transform* transform, const Vec3& degrees, float seconds) {
    if (transform == nullptr) return;
    // For a seamless loop `degrees` should bring the object back to a matching pose.
    Tweens::Rotate(transform, degrees, seconds, RotateMode::WorldAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
}

}  // namespace kestrel
