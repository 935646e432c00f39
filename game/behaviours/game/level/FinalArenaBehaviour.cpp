/*
 * Moves both doors outward along their local x by tween and, from the same call, starts a timer
 * that switches them off.
 */
#include "game/behaviours/game/level/FinalArenaBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace kestrel {

void FinalArenaBehaviour::OpenDoors() {
    if (GameObject* left = leftDoor.Get()) {
        Transform* t = left->transform();
        Tweens::LocalMoveX(t, t->localPosition().x - kDoorSlide, kDoorSeconds);
    }
    if (GameObject* right = rightDoor.Get()) {
        Transform* t = right->transform();
        Tweens::LocalMoveX(t, t->localPosition().x + kDoorSlide, kDoorSeconds);
    }
    // 0.55 s is just longer than the 0.5 s slide, so the doors are not cut off in mid-move.
    Tweens::DelayedCall(this, kDoorsGoneDelay, [this] {
        if (GameObject* left = leftDoor.Get()) left->SetActive(false);
        if (GameObject* right = rightDoor.Get()) right->SetActive(false);
    });
}

}  // namespace kestrel
